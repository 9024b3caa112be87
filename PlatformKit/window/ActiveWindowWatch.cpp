// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/window/ActiveWindowWatch.h"

#include "PlatformKit/core/Logging.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Lets the unique_ptr close the watch's own X connection with xcb_disconnect.
struct Disconnect {
    void operator()(xcb_connection_t* xcb) const { xcb_disconnect(xcb); }
};

constexpr char activeWindowName[] = "_NET_ACTIVE_WINDOW";

} // namespace

// The watch's private X connection, apart from Qt's, with the atom, callback and socket notifier
// that live as long as it.
struct ActiveWindowWatch::Connection {
    std::unique_ptr<xcb_connection_t, Disconnect> xcb;
    xcb_atom_t activeWindow = XCB_ATOM_NONE;
    std::function<void()> onChanged;
    std::unique_ptr<QSocketNotifier> notifier;
};

// Connects to displayName, or to $DISPLAY when it is empty, and selects property changes on that
// screen's root. It returns null when connecting, finding the screen or interning the atom fails,
// and the deleter then closes the connection.
std::unique_ptr<ActiveWindowWatch> ActiveWindowWatch::connect(const QByteArray& displayName,
                                                              std::function<void()> onChanged)
{
    auto connection = std::make_unique<Connection>();
    int screenNumber = 0;
    connection->xcb.reset(xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber));
    xcb_connection_t* xcb = connection->xcb.get();
    if (xcb_connection_has_error(xcb))
        return nullptr;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(xcb));
    // The screen number xcb_connect parsed from the display name picks the root, e.g. screen 1
    // needs one step.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem <= 0)
        return nullptr;
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        xcb, xcb_intern_atom(xcb, 0, static_cast<std::uint16_t>(std::strlen(activeWindowName)), activeWindowName),
        nullptr);
    if (!atom)
        return nullptr;
    connection->activeWindow = atom->atom;
    std::free(atom);
    // Other clients select the root's property changes too; each selection is
    // the client's own.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // The window manager keeps _NET_ACTIVE_WINDOW on the root, so this root selection is what
    // brings PropertyNotify events for it.
    xcb_change_window_attributes(xcb, screens.data->root, XCB_CW_EVENT_MASK, &mask);
    // Sends the selection now, since nothing else would flush it before the watch waits on the
    // socket.
    xcb_flush(xcb);
    connection->onChanged = std::move(onChanged);
    std::unique_ptr<ActiveWindowWatch> watch(new ActiveWindowWatch(std::move(connection)));
    return watch;
}

ActiveWindowWatch::ActiveWindowWatch(std::unique_ptr<Connection> connection)
    : m_connection(std::move(connection))
{
    m_connection->notifier
        = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection->xcb.get()), QSocketNotifier::Read);
    QObject::connect(m_connection->notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    // Events xcb has already read into its queue do not make the socket readable again, so the
    // queue is drained once at the start.
    readEvents();
}

ActiveWindowWatch::~ActiveWindowWatch() = default;

// Drains every queued event, so several active-window changes in one batch make a single callback.
void ActiveWindowWatch::readEvents()
{
    bool changed = false;
    xcb_connection_t* xcb = m_connection->xcb.get();
    while (xcb_generic_event_t* event = xcb_poll_for_event(xcb)) {
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
            && reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == m_connection->activeWindow)
            changed = true;
        std::free(event);
    }
    // Last: the callback may end the watch.
    if (changed && m_connection->onChanged)
        m_connection->onChanged();
}

std::unique_ptr<ActiveWindowWatch> watchActiveWindowChanges(std::function<void()> onChanged)
{
    // An empty name means the default display from $DISPLAY.
    auto watch = ActiveWindowWatch::connect({}, std::move(onChanged));
    if (!watch)
        qCWarning(lcInput) << "no clicks on Wayland windows heard: the X server cannot be reached";
    return watch;
}

} // namespace platform
