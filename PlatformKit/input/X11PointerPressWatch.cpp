// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/input/X11PointerPressWatch.h"

#include "PlatformKit/input/X11RawInput.h"

#include <xcb/xinput.h>

namespace platform {

namespace {

// X11 reports the wheel as presses of buttons 4 to 7.
bool isWheel(std::uint32_t button)
{
    // Buttons 4 and 5 are the vertical wheel and 6 and 7 the horizontal one; every other button, 1
    // to 3 and from 8 on, counts as a press.
    return button >= 4 && button <= 7;
}

} // namespace

std::unique_ptr<X11PointerPressWatch> X11PointerPressWatch::connect(const QByteArray& displayName,
                                                                    PointerPressed onPressed)
{
    // Minor version 2 asks for XInput 2.2, so raw presses are still heard while another client
    // grabs the pointer.
    auto input = X11RawInput::connect(displayName, 2, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS);
    if (!input)
        return nullptr;
    return std::unique_ptr<X11PointerPressWatch>(new X11PointerPressWatch(std::move(input), std::move(onPressed)));
}

X11PointerPressWatch::X11PointerPressWatch(std::unique_ptr<X11RawInput> input, PointerPressed onPressed)
    : m_input(std::move(input))
    , m_onPressed(std::move(onPressed))
{
    // listen reads already queued events at once, so m_onPressed must be set before this call, as
    // the initializer list does.
    m_input->listen([this](const xcb_generic_event_t& event) {
        if (m_input->rawEventType(event) != XCB_INPUT_RAW_BUTTON_PRESS)
            return;
        // For a raw button event, detail is the button number.
        if (!isWheel(reinterpret_cast<const xcb_input_raw_button_press_event_t&>(event).detail))
            m_onPressed();
    });
}

X11PointerPressWatch::~X11PointerPressWatch() = default;

} // namespace platform
