// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

// A connection of its own to an X server that hears XInput 2 raw events on
// the root window, without taking them from the window they go to. It works
// whatever Qt draws on. The key and the pointer watches share it.
class X11RawInput {
public:
    // Null when the display cannot be reached or lacks XInput 2. Raw events
    // of `rawEventMask` (XCB_INPUT_XI_EVENT_MASK_RAW_…) are heard from the
    // master devices, each press once. Under XInput 2.0 (`minorVersion` 0)
    // none is heard while another client holds a grab; from 2.1 on, all are.
    // An empty display name means $DISPLAY.
    static std::unique_ptr<X11RawInput> connect(const QByteArray& displayName, int minorVersion,
                                                std::uint32_t rawEventMask);
    ~X11RawInput();
    X11RawInput(const X11RawInput&) = delete;
    X11RawInput& operator=(const X11RawInput&) = delete;

    xcb_connection_t* connection() const { return m_xcb.get(); }

    // From now on, hands every event of the connection to `onEvent` on the
    // calling thread's event loop, those already queued first.
    void listen(std::function<void(const xcb_generic_event_t&)> onEvent);

    // The XInput event type (XCB_INPUT_RAW_…) of one of this connection's
    // raw events; 0 for any other event.
    std::uint16_t rawEventType(const xcb_generic_event_t& event) const;

private:
    struct Disconnect {
        void operator()(xcb_connection_t* xcb) const { xcb_disconnect(xcb); }
    };

    X11RawInput() = default;
    bool open(const QByteArray& displayName, int minorVersion, std::uint32_t rawEventMask);
    void readEvents();

    std::unique_ptr<xcb_connection_t, Disconnect> m_xcb;
    std::uint8_t m_xinputOpcode = 0;
    std::function<void(const xcb_generic_event_t&)> m_onEvent;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace platform
