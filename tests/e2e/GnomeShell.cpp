// SPDX-License-Identifier: GPL-3.0-or-later
#include "GnomeShell.h"

#include "support/WaitUntil.h"

#include <QDBusMessage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <chrono>
#include <iostream>

using namespace std::chrono_literals;
using platform::test::waitUntil;

namespace {

// Qt keeps named connections in a process-wide registry, so every GnomeShell uses this one name:
// connectToBus with a name already connected returns that existing connection, and the destructor
// disconnects it by name for every holder at once.
const QString connectionName = QStringLiteral("gnome48-session");

// Turns text into a JavaScript string literal with its quotes and escapes: a one-element JSON
// array such as ["a\"b"] loses its brackets, leaving "a\"b". This lets a title with quotes or
// backslashes go into a script without ending the literal early.
QString quoted(const QString& text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// The AppIndicator extension, whichever name the distribution gives it.
const QString indicatorExtension
    = QStringLiteral("[...Main.extensionManager._extensions.keys()].find(uuid => uuid.includes('appindicator'))");

} // namespace

// Reads NUL-separated NAME=value entries and splits each at its first '=', so "A=b=c" gives A with
// value "b=c". An entry with no '=' or a leading '=' is skipped, as is the empty piece after a
// trailing NUL. If the variable is unset or the file won't open, the environment stays empty.
QProcessEnvironment gnomeSessionEnvironment()
{
    QProcessEnvironment environment;
    QFile file(qEnvironmentVariable("KELVANE_GNOME48_SESSION"));
    if (!file.open(QIODevice::ReadOnly))
        return environment;
    for (const QByteArray& entry : file.readAll().split('\0')) {
        const qsizetype equals = entry.indexOf('=');
        if (equals > 0)
            environment.insert(QString::fromLocal8Bit(entry.left(equals)),
                               QString::fromLocal8Bit(entry.mid(equals + 1)));
    }
    return environment;
}

// If the address can't be reached, the connection is left unconnected, and every call through it
// then fails and reads as none, false or empty.
GnomeShell::GnomeShell(const QString& busAddress)
    : m_bus(QDBusConnection::connectToBus(busAddress, connectionName))
{
}

GnomeShell::~GnomeShell()
{
    QDBusConnection::disconnectFromBus(connectionName);
}

// The shell's Eval answers with two arguments: a success flag and a string. That string is the
// result on success and the error text otherwise. The call blocks for up to 10000 ms. On failure
// it logs the D-Bus error for a failed call, or the shell's own error text for a thrown script,
// and returns none.
std::optional<QString> GnomeShell::eval(const QString& script) const
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                                         QStringLiteral("org.gnome.Shell"), QStringLiteral("Eval"));
    call << script;
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2
        || !reply.arguments().at(0).toBool()) {
        std::cerr << "the shell's Eval: " << reply.errorMessage().toStdString()
                  << (reply.arguments().size() == 2 ? reply.arguments().at(1).toString().toStdString() : "") << "\n";
        return std::nullopt;
    }
    return reply.arguments().at(1).toString();
}

// A failed eval gives a null value, and text that doesn't parse gives an undefined one. Wrapping
// each text in brackets lets a bare string, number or boolean parse as a one-element array.
// Example: for an expression worth true, the shell returns "true" with quotes; the outer parse of
// ["true"] yields the text true, and the inner parse of [true] yields the boolean.
QJsonValue GnomeShell::json(const QString& expression) const
{
    const auto text = eval(QStringLiteral("JSON.stringify(%1)").arg(expression));
    if (!text)
        return {};
    // The shell returns the string JSON.stringify made, itself as JSON.
    const QJsonDocument outer = QJsonDocument::fromJson("[" + text->toUtf8() + "]");
    const QJsonDocument inner = QJsonDocument::fromJson("[" + outer.array().at(0).toString().toUtf8() + "]");
    return inner.array().at(0);
}

// The two false arguments turn off the cursor and the flash. The reply is ignored, and the result
// is whatever image the file at path holds afterwards, null if it can't be read.
QImage GnomeShell::screenshot(const QString& path) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell/Screenshot"),
        QStringLiteral("org.gnome.Shell.Screenshot"), QStringLiteral("Screenshot"));
    call << false << false << path;
    m_bus.call(call, QDBus::Block, 10000);
    return QImage(path);
}

// The devices are kept on globalThis so that later Eval scripts in click, key and chord can find
// them. Until this has run, those scripts throw and return false. The backend comes from the
// stage's context when it has one, otherwise from Clutter's default. The trailing true gives the
// script a value to return.
bool GnomeShell::makeInput() const
{
    return eval(QStringLiteral(
                    "const seat = (global.stage.context?.get_backend() ?? imports.gi.Clutter.get_default_backend())"
                    ".get_default_seat();"
                    "globalThis.kelvanePointer = seat.create_virtual_device("
                    "imports.gi.Clutter.InputDeviceType.POINTER_DEVICE);"
                    "globalThis.kelvaneKeys = seat.create_virtual_device("
                    "imports.gi.Clutter.InputDeviceType.KEYBOARD_DEVICE); true"))
        .has_value();
}

// The arguments fill the placeholders in number order, not text order: x to %1, y to %2, button to
// %3 and count to %4. With count 2, two press/release pairs follow one motion, making a double
// click. If the shell's double-click time can't be read, 400 ms is used, and waiting more than 10
// s for it to pass returns false without sending.
bool GnomeShell::click(QPoint at, int button, int count) const
{
    if (m_lastClick.isValid()) {
        const int doubleClick
            = json(QStringLiteral("imports.gi.Clutter.Settings.get_default().double_click_time")).toInt(400);
        if (!waitUntil([&] { return m_lastClick.elapsed() > doubleClick; }, 10s))
            return false;
    }
    const bool sent = eval(QStringLiteral("const now = () => imports.gi.GLib.get_monotonic_time();"
                                          "kelvanePointer.notify_absolute_motion(now(), %1, %2);"
                                          "for (let i = 0; i < %4; i++) {"
                                          "  kelvanePointer.notify_button(now(), %3, 1);"
                                          "  kelvanePointer.notify_button(now(), %3, 0);"
                                          "} true")
                               .arg(at.x())
                               .arg(at.y())
                               .arg(button)
                               .arg(count))
                          .has_value();
    // The timer restarts even when sending failed, so the next click still waits a full
    // double-click time from this one.
    m_lastClick.start();
    return sent;
}

// Sends a press (1) and then a release (0) of the keyval on the virtual keyboard made by
// makeInput.
bool GnomeShell::key(uint keyval) const
{
    return eval(QStringLiteral("const now = () => imports.gi.GLib.get_monotonic_time();"
                               "kelvaneKeys.notify_keyval(now(), %1, 1);"
                               "kelvaneKeys.notify_keyval(now(), %1, 0); true")
                    .arg(keyval))
        .has_value();
}

// Modifiers are pressed in the given order and released in reverse, because release prepends. With
// {Ctrl, Shift}, the keys go down Ctrl, Shift, then the key goes down and up, then Shift and Ctrl
// come up. With no modifiers it acts like key.
bool GnomeShell::chord(const QList<uint>& modifiers, uint keyval) const
{
    QStringList press;
    QStringList release;
    for (const uint modifier : modifiers) {
        press << QStringLiteral("kelvaneKeys.notify_keyval(now(), %1, 1);").arg(modifier);
        release.prepend(QStringLiteral("kelvaneKeys.notify_keyval(now(), %1, 0);").arg(modifier));
    }
    return eval(QStringLiteral("const now = () => imports.gi.GLib.get_monotonic_time(); %1"
                               "kelvaneKeys.notify_keyval(now(), %2, 1);"
                               "kelvaneKeys.notify_keyval(now(), %2, 0); %3 true")
                    .arg(press.join(QString()))
                    .arg(keyval)
                    .arg(release.join(QString())))
        .has_value();
}

// Keeps only visible statusArea entries whose key starts with 'appindicator-'. Each comes back as
// [key, x, y, w, h] from the actor's transformed (stage) position and size. If the script fails,
// the list is empty.
QList<std::pair<QString, QRect>> GnomeShell::indicators() const
{
    QList<std::pair<QString, QRect>> found;
    const QJsonArray all
        = json(QStringLiteral("Object.entries(Main.panel.statusArea)"
                              ".filter(([key, actor]) => key.startsWith('appindicator-') && actor.visible)"
                              ".map(([key, actor]) => { const [x, y] = actor.get_transformed_position();"
                              " const [w, h] = actor.get_transformed_size(); return [key, x, y, w, h]; })"))
              .toArray();
    for (const QJsonValue& value : all) {
        const QJsonArray item = value.toArray();
        found.append({item.at(0).toString(),
                      QRect(item.at(1).toInt(), item.at(2).toInt(), item.at(3).toInt(), item.at(4).toInt())});
    }
    return found;
}

// Returns none unless exactly one icon is found and its area has a non-zero width and height.
std::optional<std::pair<QString, QRect>> GnomeShell::indicator() const
{
    const auto found = indicators();
    if (found.size() != 1 || found.first().second.isEmpty())
        return std::nullopt;
    return found.first();
}

// The key goes unescaped inside single quotes, so it must be a statusArea key such as indicators()
// gives. An unknown key throws, and the result reads as false.
bool GnomeShell::menuOpen(const QString& key) const
{
    return json(QStringLiteral("Main.panel.statusArea['%1'].menu.isOpen").arg(key)).toBool();
}

// Keeps visible items with non-empty label text, pairing each label with the item's sensitive
// flag. A missing menu gives an empty list.
QList<std::pair<QString, bool>> GnomeShell::menuEntries(const QString& key) const
{
    QList<std::pair<QString, bool>> entries;
    const QJsonArray items = json(QStringLiteral("Main.panel.statusArea['%1'].menu._getMenuItems()"
                                                 ".filter(i => i.visible && i.label?.text)"
                                                 ".map(i => [i.label.text, i.sensitive])")
                                      .arg(key))
                                 .toArray();
    for (const QJsonValue& item : items)
        entries.append({item.toArray().at(0).toString(), item.toArray().at(1).toBool()});
    return entries;
}

// indicatorExtension picks the first loaded extension whose uuid contains 'appindicator'. Whatever
// the enable or disable call returns comes back as JSON, and a throw or a non-boolean result reads
// as false.
bool GnomeShell::setIndicatorsEnabled(bool enabled) const
{
    return json(QStringLiteral("Main.extensionManager.%1(%2)")
                    .arg(enabled ? QStringLiteral("enableExtension") : QStringLiteral("disableExtension"),
                         indicatorExtension))
        .toBool();
}

// Locking pushes the 'unlock-dialog' session mode and unlocking pops the top mode, so calls should
// pair: true, then false.
bool GnomeShell::setLocked(bool locked) const
{
    return eval(QStringLiteral("Main.sessionMode.%1('unlock-dialog'); true")
                    .arg(locked ? QStringLiteral("pushMode") : QStringLiteral("popMode")))
        .has_value();
}

// Looks at every window actor's window and keeps those of this pid that are not minimized.
QStringList GnomeShell::windowTitles(qint64 pid) const
{
    QStringList titles;
    const QJsonArray windows
        = json(QStringLiteral("global.get_window_actors().map(a => a.meta_window)"
                              ".filter(w => w.get_pid() === %1 && !w.minimized).map(w => w.get_title())")
                   .arg(pid))
              .toArray();
    for (const QJsonValue& title : windows)
        titles << title.toString();
    return titles;
}

// Each window comes back as a ten-element array in the same order as Window's fields, which the
// aggregate initialization below relies on.
QList<GnomeShell::Window> GnomeShell::windows(qint64 pid) const
{
    QList<Window> found;
    const QJsonArray all
        = json(QStringLiteral("global.get_window_actors().map(a => a.meta_window)"
                              ".filter(w => w.get_pid() === %1 && !w.minimized).map(w => { const r ="
                              " w.get_frame_rect(); return [w.get_title(), r.x, r.y, r.width, r.height,"
                              " w.is_above(), w.get_layer() < 2, w.is_on_all_workspaces(),"
                              " w.is_skip_taskbar(), w.decorated]; })")
                   .arg(pid))
              .toArray();
    for (const QJsonValue& value : all) {
        const QJsonArray w = value.toArray();
        found.append({w.at(0).toString(), QRect(w.at(1).toInt(), w.at(2).toInt(), w.at(3).toInt(), w.at(4).toInt()),
                      w.at(5).toBool(), w.at(6).toBool(), w.at(7).toBool(), w.at(8).toBool(), w.at(9).toBool()});
    }
    return found;
}

// Matches windows of any process by exact title and takes the first. If none match, or the answer
// is not four numbers, the frame is a null QRect. A null or zero-size frame gives none.
std::optional<QRect> GnomeShell::frameOf(const QString& title) const
{
    const QJsonArray r = json(QStringLiteral("global.get_window_actors().map(a => a.meta_window)"
                                             ".filter(w => w.get_title() === %1).map(w => { const r ="
                                             " w.get_frame_rect(); return [r.x, r.y, r.width, r.height]; })[0]")
                                  .arg(quoted(title)))
                             .toArray();
    const QRect frame
        = r.size() == 4 ? QRect(r.at(0).toInt(), r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt()) : QRect();
    if (frame.isEmpty())
        return std::nullopt;
    return frame;
}

qint64 GnomeShell::focusedPid() const
{
    return static_cast<qint64>(json(QStringLiteral("global.display.focus_window?.get_pid() ?? 0")).toDouble());
}

// Picks the reactive actor at the point and climbs its parents to the first one with a
// meta_window, a window actor. If no ancestor has one, as for the bar or the desktop, the result
// is 0.
qint64 GnomeShell::pidAt(QPoint point) const
{
    return static_cast<qint64>(json(QStringLiteral("(() => { let a = global.stage.get_actor_at_pos("
                                                   "imports.gi.Clutter.PickMode.REACTIVE, %1, %2);"
                                                   " while (a && !a.meta_window) a = a.get_parent();"
                                                   " return a ? a.meta_window.get_pid() : 0; })()")
                                        .arg(point.x())
                                        .arg(point.y()))
                                   .toDouble());
}

// Lists titles in the order the display's NORMAL tab list gives its windows.
QStringList GnomeShell::overviewWindows() const
{
    QStringList titles;
    for (const QJsonValue& title :
         json(QStringLiteral("global.display.get_tab_list(imports.gi.Meta.TabList.NORMAL, null)"
                             ".map(w => w.get_title())"))
             .toArray())
        titles << title.toString();
    return titles;
}

// Reads the title of each source the message tray holds, and gives an empty list if the call
// fails.
QStringList GnomeShell::notificationTitles() const
{
    QStringList titles;
    for (const QJsonValue& title : json(QStringLiteral("Main.messageTray.getSources().map(s => s.title)")).toArray())
        titles << title.toString();
    return titles;
}
