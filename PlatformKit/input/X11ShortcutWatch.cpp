// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/input/X11ShortcutWatch.h"

#include "PlatformKit/input/X11RawInput.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>
// xkb.h names a field `explicit`.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>

namespace platform {

namespace {

// Adapts xkbcommon's unref functions to unique_ptr deleters, so each XKB object is unreffed when
// replaced or destroyed.
template <typename T, void (*release)(T*)>
struct Releaser {
    void operator()(T* object) const { release(object); }
};
using XkbContext = std::unique_ptr<xkb_context, Releaser<xkb_context, xkb_context_unref>>;
using XkbKeymap = std::unique_ptr<xkb_keymap, Releaser<xkb_keymap, xkb_keymap_unref>>;
using XkbState = std::unique_ptr<xkb_state, Releaser<xkb_state, xkb_state_unref>>;

// Frees xcb replies and errors, which are malloc'ed.
struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// The head every XKB event shares.
struct XkbEventHead {
    std::uint8_t responseType;
    // Every XKB event arrives with the same response type; this subtype tells NewKeyboardNotify,
    // MapNotify and StateNotify apart.
    std::uint8_t xkbType;
    std::uint16_t sequence;
    xcb_timestamp_t time;
    // Compared with keyboard, so events of other devices are dropped.
    std::uint8_t deviceID;
};

} // namespace

// Holds the connection and the XKB keymap and state that keyPressed reads; handleXkbEvent keeps
// them current.
struct X11ShortcutWatch::Connection {
    std::unique_ptr<X11RawInput> input;
    // Borrowed from input, which owns the connection.
    xcb_connection_t* xcb = nullptr;
    XkbContext context;
    XkbKeymap keymap;
    XkbState state;
    // The core keyboard's XKB device id; -1 until open succeeds.
    std::int32_t keyboard = -1;
    // The first event code of XKB; every XKB event carries it as its response type.
    std::uint8_t xkbEventBase = 0;

    bool open(const QByteArray& displayName);
    bool loadKeymap();
    bool selectXkbEvents();
    void handleXkbEvent(const xcb_generic_event_t* event);
};

bool X11ShortcutWatch::Connection::open(const QByteArray& displayName)
{
    // XInput 2.0: no key is heard while another client grabs the keyboard,
    // a screen locker's password among them.
    input = X11RawInput::connect(displayName, 0, XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS);
    if (!input)
        return false;
    xcb = input->connection();
    // Checks that the server speaks XKB and fills in xkbEventBase, which the constructor's
    // listener needs to recognise XKB events.
    if (!xkb_x11_setup_xkb_extension(xcb, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &xkbEventBase, nullptr))
        return false;
    keyboard = xkb_x11_get_core_keyboard_device_id(xcb);
    context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    // The order matters: the keyboard id is needed for the keymap, and events are selected only
    // once a keymap and state exist to update; the first failure stops the rest.
    return keyboard >= 0 && context && loadKeymap() && selectXkbEvents();
}

bool X11ShortcutWatch::Connection::loadKeymap()
{
    // The new keymap and state are both built before either replaces the old pair, so a failed
    // reload keeps the previous, matching keymap and state.
    XkbKeymap newKeymap(xkb_x11_keymap_new_from_device(context.get(), xcb, keyboard, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!newKeymap)
        return false;
    XkbState newState(xkb_x11_state_new_from_device(newKeymap.get(), xcb, keyboard));
    if (!newState)
        return false;
    keymap = std::move(newKeymap);
    state = std::move(newState);
    return true;
}

bool X11ShortcutWatch::Connection::selectXkbEvents()
{
    // Selected: the keyboard replaced, its map changed and its modifier or group state changed.
    constexpr std::uint16_t events
        = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    // The map parts whose change sends a MapNotify; the same set is both affected and selected.
    constexpr std::uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS
        | XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS
        | XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    const Reply<xcb_generic_error_t> error(
        xcb_request_check(xcb,
                          xcb_xkb_select_events_checked(xcb, xcb_xkb_device_spec_t(keyboard), events, 0, events,
                                                        mapParts, mapParts, nullptr)));
    return !error;
}

void X11ShortcutWatch::Connection::handleXkbEvent(const xcb_generic_event_t* event)
{
    const auto* head = reinterpret_cast<const XkbEventHead*>(event);
    if (head->deviceID != keyboard)
        return;
    switch (head->xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
        // A failed reload leaves the old keymap and state in place; the result is not used.
        loadKeymap();
        break;
    case XCB_XKB_STATE_NOTIFY: {
        const auto* changed = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
        // Copies the server's base, latched and locked modifiers and groups into the local state,
        // so keyPressed reads what is in effect on the server at that moment.
        xkb_state_update_mask(state.get(), changed->baseMods, changed->latchedMods, changed->lockedMods,
                              xkb_layout_index_t(changed->baseGroup), xkb_layout_index_t(changed->latchedGroup),
                              changed->lockedGroup);
        break;
    }
    default:
        break;
    }
}

std::unique_ptr<X11ShortcutWatch> X11ShortcutWatch::connect(const QByteArray& displayName, QList<Shortcut> shortcuts,
                                                            ShortcutActivated onActivated,
                                                            std::function<bool()> ownWindowsFocused)
{
    auto connection = std::make_unique<Connection>();
    if (!connection->open(displayName))
        return nullptr;
    return std::unique_ptr<X11ShortcutWatch>(new X11ShortcutWatch(
        std::move(connection), std::move(shortcuts), std::move(onActivated), std::move(ownWindowsFocused)));
}

X11ShortcutWatch::X11ShortcutWatch(std::unique_ptr<Connection> connection, QList<Shortcut> shortcuts,
                                   ShortcutActivated onActivated, std::function<bool()> ownWindowsFocused)
    : m_connection(std::move(connection))
    , m_shortcuts(std::move(shortcuts))
    , m_onActivated(std::move(onActivated))
    , m_ownWindowsFocused(std::move(ownWindowsFocused))
{
    // The lambda keeps a reference to the Connection; m_connection owns input, whose notifier
    // makes the calls, so both go away together.
    Connection& open = *m_connection;
    open.input->listen([this, &open](const xcb_generic_event_t& event) {
        // Raw key presses carry the keycode in detail; XKB events are told by their response type;
        // every other event is dropped.
        if (open.input->rawEventType(event) == XCB_INPUT_RAW_KEY_PRESS)
            keyPressed(reinterpret_cast<const xcb_input_raw_key_press_event_t&>(event).detail);
        else if ((event.response_type & 0x7f) == open.xkbEventBase)
            open.handleXkbEvent(&event);
    });
}

X11ShortcutWatch::~X11ShortcutWatch() = default;

void X11ShortcutWatch::keyPressed(std::uint32_t keycode)
{
    // An empty ownWindowsFocused never holds presses back.
    if (m_ownWindowsFocused && m_ownWindowsFocused())
        return;
    xkb_state* state = m_connection->state.get();
    // Effective modifiers combine base, latched and locked ones, turned from the core modifier
    // mask into KeyModifiers.
    const KeyModifiers modifiers = fromCoreModifierMask(xkb_state_serialize_mods(state, XKB_STATE_MODS_EFFECTIVE));
    // The key's first level in the active layout: what it types unmodified.
    const xkb_keysym_t* symbols = nullptr;
    // Level 0 ignores the modifiers for the character: on a US layout, Shift+2 reads as Shift with
    // '2', not '@'.
    const int count = xkb_keymap_key_get_syms_by_level(m_connection->keymap.get(), keycode,
                                                       xkb_state_key_get_layout(state, keycode), 0, &symbols);
    // A key with no symbol at that level, or several, and a keysym without a Unicode value all
    // give character 0.
    const char32_t character = count == 1 ? xkb_keysym_to_utf32(symbols[0]) : 0;
    if (const std::optional<QString> id = matchingShortcut(m_shortcuts, {modifiers, character}))
        m_onActivated(*id);
}

} // namespace platform
