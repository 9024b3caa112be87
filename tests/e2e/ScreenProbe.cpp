// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenProbe.h"

#include "support/WaitUntil.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

std::optional<int> field(const QString& text, const QString& name)
{
    // Reads the integer after "name:" at the start of any line, leading spaces allowed, the way
    // xwininfo prints its fields; "  Width: 260" gives 260. The name is escaped so its spaces
    // match literally, and the first matching line wins. A missing field gives nullopt.
    const QRegularExpression pattern(QStringLiteral("^\\s*%1:\\s*(-?\\d+)").arg(QRegularExpression::escape(name)),
                                     QRegularExpression::MultilineOption);
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

} // namespace

QStringList ScreenProbe::search(const QStringList& arguments) const
{
    const auto output = m_desktop.run(QStringLiteral("xdotool"), QStringList{QStringLiteral("search")} + arguments);
    // Each non-empty output line is one window id. A failed run gives an empty list, the same as
    // finding no window.
    return output ? output->split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
}

QStringList ScreenProbe::waitForWindows(const QStringList& arguments, std::chrono::milliseconds timeout) const
{
    QStringList found;
    // The assignment inside the predicate keeps the last search, so the ids are returned as soon
    // as any turn up, and an empty list after the timeout.
    platform::test::waitUntil([&] { return !(found = search(arguments)).isEmpty(); }, timeout);
    return found;
}

std::optional<WindowState> ScreenProbe::state(const QString& window) const
{
    const auto output = m_desktop.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    if (!output)
        return std::nullopt;
    const auto x = field(*output, QStringLiteral("Absolute upper-left X"));
    const auto y = field(*output, QStringLiteral("Absolute upper-left Y"));
    const auto width = field(*output, QStringLiteral("Width"));
    const auto height = field(*output, QStringLiteral("Height"));
    // A window that vanished, or output lacking any of the four fields, yields no state rather
    // than a partial rectangle.
    if (!x || !y || !width || !height)
        return std::nullopt;
    return WindowState{QRect(*x, *y, *width, *height), output->contains(QStringLiteral("IsViewable"))};
}

std::optional<QString> ScreenProbe::parent(const QString& window) const
{
    const auto output
        = m_desktop.run(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"), window});
    if (!output)
        return std::nullopt;
    static const QRegularExpression pattern(QStringLiteral("Parent window id: (0x[0-9a-fA-F]+)"));
    const auto match = pattern.match(*output);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    // The hex id is turned into a decimal string so that isInside can compare it with ids from
    // search. An id of zero means there is no parent and ends the walk.
    const qulonglong id = match.captured(1).toULongLong(&ok, 16);
    if (!ok || id == 0)
        return std::nullopt;
    return QString::number(id);
}

bool ScreenProbe::isInside(const QString& window, const QStringList& ancestors) const
{
    // Windows nest a few levels deep at most; the bound guards a broken reply.
    std::optional<QString> current = parent(window);
    // Walks up one parent per turn until an ancestor matches, the chain ends, or 16 levels have
    // been checked.
    for (int depth = 0; current && depth < 16; ++depth) {
        if (ancestors.contains(*current))
            return true;
        current = parent(*current);
    }
    return false;
}

QStringList ScreenProbe::programWindows(const QString& hostClass) const
{
    // With no host class, every visible window of class name exactly "kelvane" counts. Otherwise
    // only those nested somewhere under a window of that class count.
    const QStringList hosts = hostClass.isEmpty() ? QStringList() : search({QStringLiteral("--class"), hostClass});
    QStringList found;
    for (const QString& window :
         search({QStringLiteral("--onlyvisible"), QStringLiteral("--classname"), QStringLiteral("^kelvane$")})) {
        if (hostClass.isEmpty() || isInside(window, hosts))
            found << window;
    }
    return found;
}

QImage ScreenProbe::capture(const QString& window, const QString& file) const
{
    // A failed capture gives a null image, which waitForDrawn never counts as steady.
    if (!m_desktop.run(QStringLiteral("import"), {QStringLiteral("-window"), window, file}))
        return {};
    return QImage(file);
}

bool ScreenProbe::click(const QRect& area, int button) const
{
    const QPoint middle = area.center();
    // A synchronous move to where the pointer already is waits for a motion
    // that never comes: the move is left out then.
    QStringList arguments;
    // An unreadable pointer gives an empty optional, which compares unequal, so the move is then
    // made.
    if (pointer() != middle)
        arguments << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(middle.x())
                  << QString::number(middle.y());
    arguments << QStringLiteral("click") << QString::number(button);
    return m_desktop.run(QStringLiteral("xdotool"), arguments).has_value();
}

bool ScreenProbe::clickUntil(QPoint point, const std::function<bool()>& done, std::chrono::milliseconds timeout,
                             const QString& window) const
{
    // At most two clicks. If a window is named and it is no longer viewable after a missed click,
    // it is not clicked again. The call instead waits twice the timeout for done and returns that
    // result.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A 1×1 rectangle has its center at its own corner, so the click lands exactly on `point`.
        if (!click(QRect(point, QSize(1, 1)), 1))
            return false;
        if (platform::test::waitUntil(done, timeout))
            return true;
        if (!window.isEmpty()) {
            const auto shown = state(window);
            if (!shown || !shown->viewable)
                return platform::test::waitUntil(done, 2 * timeout);
        }
    }
    return false;
}

bool ScreenProbe::waitForFocus(const QString& window) const
{
    using namespace std::chrono_literals;
    return platform::test::waitUntil(
        [&] {
            const auto focused = m_desktop.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
            // The reply ends in a newline, hence the trim before comparing ids.
            return focused && focused->trimmed() == window;
        },
        5s);
}

std::optional<QRect> ScreenProbe::waitForStill(const QString& window) const
{
    using namespace std::chrono_literals;
    const auto area = [&] {
        const auto now = state(window);
        return now ? now->geometry : QRect();
    };
    // The window counts as still once two readings 100 ms apart match and are non-empty. A missing
    // window reads as an empty rectangle, so it never counts. After 5 s without that, the call
    // returns nullopt.
    QRect last = area();
    std::optional<QRect> still;
    platform::test::pollUntil(
        [&] {
            const QRect now = area();
            if (!now.isEmpty() && now == last)
                still = now;
            last = now;
            return still.has_value();
        },
        100ms, 5s);
    return still;
}

bool ScreenProbe::waitForDrawn(const QString& window) const
{
    using namespace std::chrono_literals;
    const QTemporaryDir directory;
    const QString file = directory.filePath(QStringLiteral("look.png"));
    // Each capture overwrites the same file in a temporary directory that is removed on return.
    // The window counts as drawn once two consecutive captures are identical and not null.
    QImage last = capture(window, file);
    return platform::test::waitUntil(
        [&] {
            const QImage now = capture(window, file);
            const bool same = !now.isNull() && now == last;
            last = now;
            return same;
        },
        10s);
}

bool ScreenProbe::drag(QPoint from, QPoint shift) const
{
    using namespace std::chrono_literals;
    const auto moveTo = [this](QPoint to) {
        // Skips the move when the pointer is already there, for the same reason as in click.
        return pointer() == to
            || m_desktop
                   .run(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(to.x()),
                         QString::number(to.y())})
                   .has_value();
    };
    if (!moveTo(from) || !m_desktop.run(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    // The button stays pressed throughout the drag. Only a failed first move or press returns
    // false before the release.
    platform::test::holdFor(500ms, "the press held for the window manager to take the drag");
    for (int step = 1; step <= 10; ++step) {
        // Ten equal steps. With a shift of (100, 0), step 3 places the pointer 30 px right of
        // `from`. A failed step is not checked.
        moveTo(from + shift * step / 10);
        platform::test::holdFor(100ms, "a hand's pace between steps");
    }
    platform::test::holdFor(200ms, "the pointer rests before the release");
    return m_desktop.run(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")}).has_value();
}

std::optional<QPoint> ScreenProbe::pointer() const
{
    const auto output
        = m_desktop.run(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    if (!output)
        return std::nullopt;
    // getmouselocation --shell prints lines such as "X=412". Both X and Y must be present, or the
    // call gives nullopt.
    static const QRegularExpression x(QStringLiteral("^X=(-?\\d+)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression y(QStringLiteral("^Y=(-?\\d+)$"), QRegularExpression::MultilineOption);
    const auto matchX = x.match(*output);
    const auto matchY = y.match(*output);
    if (!matchX.hasMatch() || !matchY.hasMatch())
        return std::nullopt;
    return QPoint(matchX.captured(1).toInt(), matchY.captured(1).toInt());
}
