// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/core/Date.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace platform {

// One typed value as the store keeps it.
using StoredValue = std::variant<bool, qint64, double, QString, QByteArray, Date>;

// Given the current value of a key (none when absent), returns the value to
// store (none removes the key). It runs while the store is locked against
// every other thread and process, so it must be quick and must not use the
// same store. It normally runs once; if the database refuses the step for a
// moment it runs again with the then-current value, and only the result of
// its last run is stored (nothing, when the store gives up waiting). An
// exception from it leaves the value unchanged and propagates.
using ValueChange = std::function<std::optional<StoredValue>(const std::optional<StoredValue>&)>;

// A change of one key that may wait for the file, even past this run: named,
// so that the next start of either program can run it too. Its kind turns the
// key's value at the time of writing and the change's argument into the value
// to store (none removes the key); like a ValueChange it must be quick.
using ChangeKind
    = std::function<std::optional<StoredValue>(const std::optional<StoredValue>& current, const QByteArray& argument)>;
// The kinds of change a store can run again from its journal, by name.
using ChangeKinds = QHash<QString, ChangeKind>;
struct KeptChange {
    QString kind;
    QByteArray argument;
    // The kind's function over the argument.
    ValueChange run;

    static KeptChange of(const QString& kind, const ChangeKind& function, const QByteArray& argument);
};

// What became of a change: in the file, nothing to change, kept to be written
// later, or dropped.
enum class ChangeOutcome { Written, Unchanged, Kept, Dropped };

// Where the values live: a database shared by both programs, or this process's
// memory when that cannot be opened.
class KeyValueBackend {
public:
    virtual ~KeyValueBackend() = default;
    virtual std::optional<StoredValue> read(const QString& key) = 0;
    virtual void write(const QString& key, const StoredValue& value) = 0;
    virtual void remove(const QString& key) = 0;
    // Read, change and write one key as a single step that no other process or
    // thread can interleave with.
    virtual void update(const QString& key, const ValueChange& change) = 0;
    // See UserDefaults::transact.
    virtual bool transact(const std::function<void()>& work)
    {
        work();
        return true;
    }
    // Runs `change` over the key's value as `update` does; when another
    // program holds the file's lock past the short write wait, keeps it to be
    // run (once) when the file takes the kept changes.
    virtual ChangeOutcome updateOrKeep(const QString& key, const KeptChange& change)
    {
        bool changed = false;
        update(key, [&](const std::optional<StoredValue>& current) {
            auto next = change.run(current);
            changed = next != current;
            return next;
        });
        return changed ? ChangeOutcome::Written : ChangeOutcome::Unchanged;
    }
    // Writes the changes kept for another program's lock, waiting a while for
    // it, or else leaves them in a journal beside the file for the next start.
    // False when some of them are lost (a journal that cannot be written).
    virtual bool writeOrJournalKeptChanges() { return true; }
    // Called, on the thread that wrote them, when kept changes reach the file.
    virtual void setOnKeptChangesWritten(std::function<void()> onWritten) { static_cast<void>(onWritten); }
    virtual bool isShared() const = 0;
    // Why changes are not reaching the file just now; none while they are.
    virtual std::optional<QString> persistenceProblem() const { return std::nullopt; }
    // Called, on the thread that made the change, when a problem appears
    // where there was none.
    virtual void setOnPersistenceProblem(std::function<void(const QString& reason)> onProblem)
    {
        static_cast<void>(onProblem);
    }
};

// Why the changes of this run may be lost: the file and what is wrong with it.
struct PersistenceProblem {
    QString path;
    QString reason;
};

// A typed key-value store. Getters convert between numeric kinds the way a
// settings store is expected to: an absent or unconvertible value reads as
// false, 0 or none. Safe to use from any thread.
//
// The getters, value by value:
//   boolValue   true for bool true, a non-zero integer or double (not NaN),
//               and the strings "true", "yes" and "1" in any case.
//   integer     an integer; a double truncated towards zero, saturating at the
//               limits (NaN reads 0); bool 0 or 1; a string that is a number
//               in C-locale notation (blanks around it allowed): whole numbers
//               exactly, others truncated like doubles.
//   doubleValue a double; an integer; bool 0 or 1; a numeric string as above.
//   string      a string; an integer's or double's shortest decimal text
//               ("42", "0.1", "1e+300", "inf"); none for bool, data and dates.
//   data, date  only a value stored as data, or as a date.
// `object` and `setObject` give back and store a value exactly as it is.
//
// A read that the shared database refuses for a moment (the other program is
// writing) waits and tries again; it never reads as absent while it waits. The
// wait is bounded (about two seconds in all), so no call hangs on another
// program's long transaction: past it a read reads as absent, with a warning,
// as after a failure of the file. A change waits only a moment for the other
// program's write lock: past that it is kept in this process's memory, read
// back from there, and written as soon as the lock is free (also at exit).
// Kept for long, that is a persistence problem. An update has to read the
// file's value first: it waits like a read, and is dropped past the wait; one
// made by `updateOrKeep` is kept like a change and run when it is written.
// Changes still kept when the program ends (the lock outlasts the quit) are
// left in a journal beside the file, which the next start of either program
// applies first.
//
// A store file removed or replaced while open is noticed at the next call: the
// store then uses the file at the path, making it when missing, with this
// process's values written into it.
//
// A file that can be read but not written (a read-only file or folder) is read
// as it is, nothing made beside it, and changes are kept in this process's
// memory over its values. A change that the file cannot take (a full disk) is
// kept in memory too and written with the next change. Either way the values
// read are this process's own, and `persistenceProblem()` says why they may
// not last.
class UserDefaults {
public:
    // A null backend is replaced by a new memory one.
    explicit UserDefaults(std::unique_ptr<KeyValueBackend> backend);
    // A store that belongs to the file at `path`; `fallbackReason` says why it
    // has had to fall back to `backend` in memory instead.
    UserDefaults(std::unique_ptr<KeyValueBackend> backend, QString path, std::optional<QString> fallbackReason);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The SQLite database at `path`, created (with its parent directories)
    // when missing. A file that cannot be opened or is not a healthy database
    // of this store is left untouched, and the store falls back to this
    // process's memory: one map for the whole process, shared by every
    // `openFile` store that fell back.
    // `kinds` are the changes its journal may hold (see updateOrKeep).
    static std::unique_ptr<UserDefaults> openFile(const QString& path, const ChangeKinds& kinds = {});
    // A new, empty store of its own in memory (for tests and fakes).
    static std::unique_ptr<UserDefaults> inMemory();

    std::optional<StoredValue> object(const QString& key) const;
    bool boolValue(const QString& key) const;
    qint64 integer(const QString& key) const;
    double doubleValue(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    // Only a value stored as a date reads as one.
    std::optional<Date> date(const QString& key) const;

    void setObject(const QString& key, const StoredValue& value);
    void setBool(const QString& key, bool value);
    void setInteger(const QString& key, qint64 value);
    void setDouble(const QString& key, double value);
    void setString(const QString& key, const QString& value);
    void setData(const QString& key, const QByteArray& value);
    void setDate(const QString& key, Date value);
    void remove(const QString& key);

    // Reads, changes and writes `key` as one step (see ValueChange): two
    // processes updating the same key at once never lose each other's change.
    void update(const QString& key, const ValueChange& change);
    // As `update`, but a change the file cannot take within the short write
    // wait (another program holds its lock) is kept, read back over the file's
    // value, and run once when the kept changes are written: by the store's
    // retry, at quit, or from the journal by the next start.
    ChangeOutcome updateOrKeep(const QString& key, const KeptChange& change);

    // Writes the changes kept for another program's lock, waiting for it up
    // to the access deadline; past it leaves them in the journal beside the
    // file (said once in a warning). Called at quit, while the program's
    // objects still live (the store does so itself on the application's
    // aboutToQuit); false when some change could not be kept either way.
    bool writeOrJournalKeptChanges();
    // Calls `onWritten` (on the thread that wrote them) whenever changes kept
    // for the file reach it later: by the retry, at quit, or from a journal
    // applied at opening (then once, soon after this call). Lasts as long as
    // the returned handle.
    [[nodiscard]] std::shared_ptr<void> observeKeptChangesWritten(std::function<void()> onWritten);

    // Runs `work`, and writes every change it makes to this store as one
    // transaction of the file: a process killed meanwhile leaves the file with
    // all of them or none. Reads within see the changes. Returns false, and
    // runs nothing, when another program holds the file's write lock just now
    // (the caller tries again later). Other threads' calls wait for `work`;
    // a call of `transact` within `work` joins the open transaction. An
    // exception from `work` undoes its changes in the file and propagates. A
    // store in memory, or one that keeps its changes in memory, just runs it.
    bool transact(const std::function<void()>& work);

    // False when this store fell back to process memory.
    bool isShared() const;

    // Why this run's changes may not reach the store's file: it could not be
    // opened, it is read-only, or a write has failed and waits for the next;
    // none otherwise (and always for a store in memory by choice).
    std::optional<PersistenceProblem> persistenceProblem() const;
    // Called when a problem appears after the store was opened, on the thread
    // whose change met it; one that was there at opening is for the caller to
    // ask `persistenceProblem()`. An empty function stops the calls.
    void setOnPersistenceProblem(std::function<void(const PersistenceProblem&)> onProblem);

private:
    struct Observers;

    std::unique_ptr<KeyValueBackend> m_backend;
    std::shared_ptr<Observers> m_observers;
    QString m_path;
    std::optional<QString> m_fallbackReason;
};

} // namespace platform
