// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/input/X11RawInput.h"

#include <QSocketNotifier>

#include <xcb/xinput.h>

#include <cstdlib>

namespace platform {

namespace {

// xcb hands out replies, errors and events allocated with malloc, so each is released with free.
struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

} // namespace

std::unique_ptr<X11RawInput> X11RawInput::connect(const QByteArray& displayName, int minorVersion,
                                                  std::uint32_t rawEventMask)
{
    // The constructor is private, so the object is made here and kept only if open succeeds; on
    // failure the unique_ptr disconnects it.
    std::unique_ptr<X11RawInput> input(new X11RawInput);
    if (!input->open(displayName, minorVersion, rawEventMask))
        return nullptr;
    return input;
}

X11RawInput::~X11RawInput() = default;

bool X11RawInput::open(const QByteArray& displayName, int minorVersion, std::uint32_t rawEventMask)
{
    int screenNumber = 0;
    // A null name makes xcb use $DISPLAY; screenNumber receives the screen the display names, e.g.
    // 1 for ":0.1".
    m_xcb.reset(xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber));
    xcb_connection_t* xcb = m_xcb.get();
    // xcb_connect returns a connection object even when it fails, so the error state is what tells
    // failure.
    if (xcb_connection_has_error(xcb))
        return false;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(xcb));
    // Steps to the chosen screen to find its root window, e.g. one step for screen 1; a number
    // past the last screen fails.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem <= 0)
        return false;

    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(xcb, &xcb_input_id);
    if (!extension || !extension->present)
        return false;
    // Kept for rawEventType, which tells XInput's generic events from other extensions' by this
    // opcode.
    m_xinputOpcode = extension->major_opcode;
    // Raw events need XInput 2 announced by this client.
    const Reply<xcb_input_xi_query_version_reply_t> version(xcb_input_xi_query_version_reply(
        xcb, xcb_input_xi_query_version(xcb, 2, static_cast<std::uint16_t>(minorVersion)), nullptr));
    // The server answers with the version it will speak, which is never above the one asked for;
    // anything below 2 has no raw events.
    if (!version || version->major_version < 2)
        return false;
    // Master devices only: each press then arrives once, not again for the
    // physical device behind it.
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } raw{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, rawEventMask};
    // The request is checked, so a selection the server refuses makes connect return null rather
    // than a connection that hears nothing.
    const Reply<xcb_generic_error_t> error(
        xcb_request_check(xcb, xcb_input_xi_select_events_checked(xcb, screens.data->root, 1, &raw.head)));
    return !error;
}

void X11RawInput::listen(std::function<void(const xcb_generic_event_t&)> onEvent)
{
    m_onEvent = std::move(onEvent);
    xcb_connection_t* xcb = m_xcb.get();
    // Sends the pending requests before waiting on the socket, so the selection reaches the
    // server.
    xcb_flush(xcb);
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(xcb), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    // Events read while setting up wait in the queue, unannounced by the socket.
    readEvents();
}

void X11RawInput::readEvents()
{
    xcb_connection_t* xcb = m_xcb.get();
    // xcb_poll_for_event never blocks and returns null once the queue is empty; each event is
    // freed after the handler returns.
    while (xcb_generic_event_t* event = xcb_poll_for_event(xcb)) {
        const Reply<xcb_generic_event_t> owned(event);
        m_onEvent(*event);
    }
    // A server that went away leaves nothing to hear.
    if (xcb_connection_has_error(xcb))
        m_notifier->setEnabled(false);
}

std::uint16_t X11RawInput::rawEventType(const xcb_generic_event_t& event) const
{
    // The top bit marks events sent by another client, so it is cleared before comparing.
    if ((event.response_type & 0x7f) != XCB_GE_GENERIC)
        return 0;
    const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
    // A generic event of another extension carries a different opcode and yields 0.
    return generic.extension == m_xinputOpcode ? generic.event_type : 0;
}

} // namespace platform
