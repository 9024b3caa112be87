// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/store/UserDefaults.h"

#include "PlatformKit/core/SaturatingCast.h"
#include "PlatformKit/store/MemoryBackend.h"
#include "PlatformKit/store/SqliteBackend.h"

#include <QCoreApplication>
#include <QList>
#include <QLocale>
#include <QTimer>

#include <cmath>
#include <mutex>
#include <type_traits>
#include <utility>

namespace platform {
namespace {

// Merges the lambdas below into one visitor for std::visit, each alternative going to the lambda
// that takes it; the deduction guide lets it be built from a braced list.
template <typename... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <typename... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// The number a string spells, in the C locale, ignoring surrounding blanks:
// a whole number exactly, anything else through double.
std::optional<std::variant<qint64, double>> parseNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QLocale c = QLocale::c();
    // With group separators refused, "1,000" fails outright rather than reading as 1000.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const qint64 whole = c.toLongLong(trimmed, &ok);
    if (ok)
        return whole;
    const double real = c.toDouble(trimmed, &ok);
    if (ok)
        return real;
    return std::nullopt;
}

} // namespace

// The argument is kept beside the kind, and also bound into the function, so the change can be
// applied now and rebuilt later from kind and argument.
KeptChange KeptChange::of(const QString& kind, const ChangeKind& function, const QByteArray& argument)
{
    return {kind, argument,
            [function, argument](const std::optional<StoredValue>& current) { return function(current, argument); }};
}

// Who hears of kept changes reaching the file. Shared with the backend's
// callback, which may outlive nothing but is cleared before the store goes.
struct UserDefaults::Observers {
    // Guards `list` and `unheard`. notify calls observers only after releasing it, so an observer
    // may add another observer without blocking on this non-recursive mutex.
    std::mutex mutex;
    // Weak pointers: an observer is called only while the caller keeps the token that
    // observeKeptChangesWritten returned, and expired entries are pruned when one is added.
    QList<std::weak_ptr<std::function<void()>>> list;
    // Changes reached the file before anyone listened (a journal applied at
    // opening): the observers added before the event loop next runs hear it.
    bool unheard = false;

    void notify()
    {
        QList<std::shared_ptr<std::function<void()>>> alive;
        {
            const std::lock_guard lock(mutex);
            // Set only when the list is empty; a list holding only expired entries neither sets it
            // nor calls anyone.
            if (list.isEmpty())
                unheard = true;
            for (const auto& weak : std::as_const(list)) {
                if (auto observer = weak.lock())
                    alive.append(std::move(observer));
            }
        }
        for (const auto& observer : std::as_const(alive))
            (*observer)();
    }
};

// No backend means a private in-memory one. The backend's callback captures the shared observers,
// not `this`.
UserDefaults::UserDefaults(std::unique_ptr<KeyValueBackend> backend)
    : m_backend(std::move(backend))
    , m_observers(std::make_shared<Observers>())
{
    if (!m_backend)
        m_backend = std::make_unique<detail::MemoryBackend>();
    m_backend->setOnKeptChangesWritten([observers = m_observers] { observers->notify(); });
}

UserDefaults::UserDefaults(std::unique_ptr<KeyValueBackend> backend, QString path,
                           std::optional<QString> fallbackReason)
    : UserDefaults(std::move(backend))
{
    m_path = std::move(path);
    m_fallbackReason = std::move(fallbackReason);
}

UserDefaults::~UserDefaults()
{
    // Drops the backend's callback, and with it the backend's reference to the observers, before
    // the members go, so no notify runs from a store being torn down.
    m_backend->setOnKeptChangesWritten({});
}

std::unique_ptr<UserDefaults> UserDefaults::openFile(const QString& path, const ChangeKinds& kinds)
{
    detail::SqliteOptions options;
    options.changeKinds = kinds;
    auto opened = detail::openSqliteBackend(path, options);
    // The store still works, on the process's in-memory fallback, and keeps the open failure's
    // reason, which persistenceProblem reports ahead of any backend problem.
    if (!opened.ok())
        return std::make_unique<UserDefaults>(detail::MemoryBackend::processFallback(), path, opened.reason());
    auto store = std::make_unique<UserDefaults>(std::move(opened).value(), path, std::nullopt);
    if (auto* app = QCoreApplication::instance()) {
        // At quit the program's objects still live to hear of what is written;
        // the store, a function-local static, is gone only after them.
        QObject::connect(app, &QCoreApplication::aboutToQuit, app,
                         [weak = std::weak_ptr<Observers>(store->m_observers), raw = store.get()] {
                             // The observers live exactly as long as the store (the destructor
                             // drops the backend's copy), so a live weak pointer means `raw` still
                             // points at a store.
                             if (weak.lock())
                                 raw->writeOrJournalKeptChanges();
                         });
    }
    return store;
}

ChangeOutcome UserDefaults::updateOrKeep(const QString& key, const KeptChange& change)
{
    return m_backend->updateOrKeep(key, change);
}

bool UserDefaults::writeOrJournalKeptChanges()
{
    return m_backend->writeOrJournalKeptChanges();
}

std::shared_ptr<void> UserDefaults::observeKeptChangesWritten(std::function<void()> onWritten)
{
    // The returned token is the only strong owner; the list holds a weak pointer.
    auto observer = std::make_shared<std::function<void()>>(std::move(onWritten));
    bool unheard = false;
    {
        const std::lock_guard lock(m_observers->mutex);
        m_observers->list.removeIf([](const auto& weak) { return weak.expired(); });
        m_observers->list.append(observer);
        unheard = m_observers->unheard;
    }
    // A zero-delay timer delivers the missed notice once the event loop runs. `unheard` is cleared
    // only then, so every observer added before that gets its own timer. Without an application
    // object nothing is delivered.
    if (unheard && QCoreApplication::instance()) {
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [observers = std::weak_ptr<Observers>(m_observers), weak = std::weak_ptr(observer)] {
                               if (const auto all = observers.lock()) {
                                   const std::lock_guard lock(all->mutex);
                                   all->unheard = false;
                               }
                               if (const auto still = weak.lock())
                                   (*still)();
                           });
    }
    return observer;
}

std::unique_ptr<UserDefaults> UserDefaults::inMemory()
{
    return std::make_unique<UserDefaults>(std::make_unique<detail::MemoryBackend>());
}

std::optional<StoredValue> UserDefaults::object(const QString& key) const
{
    return m_backend->read(key);
}

bool UserDefaults::boolValue(const QString& key) const
{
    // Missing gives false. A string is true only for "true" or "yes" in any case, or exactly "1",
    // so " 1" and "on" read false; NaN reads false.
    const auto value = object(key);
    if (!value)
        return false;
    return std::visit(Overloaded{
                          [](bool v) { return v; },
                          [](qint64 v) { return v != 0; },
                          [](double v) { return v != 0.0 && !std::isnan(v); },
                          [](const QString& v) {
                              return v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                                  || v.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
                                  || v == QLatin1String("1");
                          },
                          [](const QByteArray&) { return false; },
                          [](Date) { return false; },
                      },
                      *value);
}

qint64 UserDefaults::integer(const QString& key) const
{
    const auto value = object(key);
    if (!value)
        return 0;
    // A missing key gives 0. A double goes through saturatingCast. A string is parsed: "42" gives
    // 42 exactly, "2.5" goes through double; text that is not a number gives 0.
    return std::visit(Overloaded{
                          [](bool v) -> qint64 { return v ? 1 : 0; },
                          [](qint64 v) { return v; },
                          [](double v) { return saturatingCast<qint64>(v); },
                          [](const QString& v) -> qint64 {
                              const auto number = parseNumber(v);
                              if (!number)
                                  return 0;
                              if (const auto* whole = std::get_if<qint64>(&*number))
                                  return *whole;
                              return saturatingCast<qint64>(std::get<double>(*number));
                          },
                          [](const QByteArray&) -> qint64 { return 0; },
                          [](Date) -> qint64 { return 0; },
                      },
                      *value);
}

double UserDefaults::doubleValue(const QString& key) const
{
    const auto value = object(key);
    if (!value)
        return 0.0;
    // A whole-number string is parsed exactly and then widened, so "7" gives 7.0. Data, dates and
    // text that is not a number give 0.0.
    return std::visit(Overloaded{
                          [](bool v) { return v ? 1.0 : 0.0; },
                          [](qint64 v) { return static_cast<double>(v); },
                          [](double v) { return v; },
                          [](const QString& v) {
                              const auto number = parseNumber(v);
                              if (!number)
                                  return 0.0;
                              return std::visit([](auto n) { return static_cast<double>(n); }, *number);
                          },
                          [](const QByteArray&) { return 0.0; },
                          [](Date) { return 0.0; },
                      },
                      *value);
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
    const auto value = object(key);
    if (!value)
        return std::nullopt;
    // Only strings and numbers have text. A bool, data or a date gives none, not a rendering of
    // it.
    return std::visit(Overloaded{
                          [](const QString& v) -> std::optional<QString> { return v; },
                          [](qint64 v) -> std::optional<QString> { return QString::number(v); },
                          [](double v) -> std::optional<QString> {
                              // The shortest text that reads back as the same double
                              // (Qt drops the sign of a negative zero).
                              if (v == 0.0 && std::signbit(v))
                                  return QStringLiteral("-0");
                              // FloatingPointShortest gives the fewest digits that parse back to
                              // the same double: 0.1 gives "0.1", not "0.10000000000000001".
                              return QString::number(v, 'g', QLocale::FloatingPointShortest);
                          },
                          [](const auto&) -> std::optional<QString> { return std::nullopt; },
                      },
                      *value);
}

std::optional<QByteArray> UserDefaults::data(const QString& key) const
{
    const auto value = object(key);
    // Data and dates are returned only when stored as exactly that type; nothing is converted into
    // them.
    if (const auto* bytes = value ? std::get_if<QByteArray>(&*value) : nullptr)
        return *bytes;
    return std::nullopt;
}

std::optional<Date> UserDefaults::date(const QString& key) const
{
    const auto value = object(key);
    if (const auto* when = value ? std::get_if<Date>(&*value) : nullptr)
        return *when;
    return std::nullopt;
}

void UserDefaults::setObject(const QString& key, const StoredValue& value)
{
    // Every typed setter comes here, so the backend sees one write path whatever the type.
    m_backend->write(key, value);
}

void UserDefaults::setBool(const QString& key, bool value)
{
    setObject(key, StoredValue(value));
}

void UserDefaults::setInteger(const QString& key, qint64 value)
{
    setObject(key, StoredValue(value));
}

void UserDefaults::setDouble(const QString& key, double value)
{
    setObject(key, StoredValue(value));
}

void UserDefaults::setString(const QString& key, const QString& value)
{
    setObject(key, StoredValue(value));
}

void UserDefaults::setData(const QString& key, const QByteArray& value)
{
    setObject(key, StoredValue(value));
}

void UserDefaults::setDate(const QString& key, Date value)
{
    setObject(key, StoredValue(value));
}

void UserDefaults::remove(const QString& key)
{
    m_backend->remove(key);
}

void UserDefaults::update(const QString& key, const ValueChange& change)
{
    m_backend->update(key, change);
}

bool UserDefaults::transact(const std::function<void()>& work)
{
    return m_backend->transact(work);
}

bool UserDefaults::isShared() const
{
    return m_backend->isShared();
}

std::optional<PersistenceProblem> UserDefaults::persistenceProblem() const
{
    // A failure to open outranks anything the backend reports, since the backend is then only the
    // in-memory fallback.
    if (m_fallbackReason)
        return PersistenceProblem{m_path, *m_fallbackReason};
    if (auto reason = m_backend->persistenceProblem())
        return PersistenceProblem{m_path, *reason};
    return std::nullopt;
}

void UserDefaults::setOnPersistenceProblem(std::function<void(const PersistenceProblem&)> onProblem)
{
    // An empty function clears the backend's callback rather than being wrapped, since calling an
    // empty std::function inside the wrapper would throw std::bad_function_call.
    if (!onProblem) {
        m_backend->setOnPersistenceProblem({});
        return;
    }
    // The path is captured as it stands now, and every problem the backend reports is paired with
    // it.
    m_backend->setOnPersistenceProblem([path = m_path, onProblem = std::move(onProblem)](const QString& reason) {
        onProblem({path, reason});
    });
}

} // namespace platform
