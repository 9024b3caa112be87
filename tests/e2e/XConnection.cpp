// SPDX-License-Identifier: GPL-3.0-or-later
#include "XConnection.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Steps the roots iterator `number` times. It returns null when the display has fewer screens: for
// number 2 on a one-screen display, the first step leaves rem at 0, the loop stops and nullptr
// comes back.
xcb_screen_t* screenOf(xcb_connection_t* connection, int number)
{
    auto it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < number && it.rem > 0; ++i)
        xcb_screen_next(&it);
    return it.rem > 0 ? it.data : nullptr;
}

} // namespace

// xcb_connect stores the display's default screen number in m_screen. The library hands back a
// connection object even when connecting fails, so failure is found later through isConnected and
// not by a null pointer.
XConnection::XConnection(const QString& display)
    : m_connection(xcb_connect(display.toLocal8Bit().constData(), &m_screen))
{
}

// Disconnecting also makes the server destroy every window this connection created and drop any
// selection it owned. Windows made by ownSelection or reserveTop therefore end with this object
// even if destroyWindow is never called.
XConnection::~XConnection()
{
    xcb_disconnect(m_connection);
}

// Beyond a live socket, this also requires the screen named at connect time to exist. That lets
// every method guarded by it dereference screenOf's result without a null check.
bool XConnection::isConnected() const
{
    return m_connection && xcb_connection_has_error(m_connection) == 0 && screenOf(m_connection, m_screen);
}

// only_if_exists is 0, so the server creates the atom if no client has interned it yet. A failed
// request yields XCB_ATOM_NONE. Each call is a blocking round trip, and in the shown code it runs
// only after an isConnected check.
unsigned XConnection::atom(const char* name) const
{
    const auto cookie = xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
    const unsigned result = reply ? reply->atom : unsigned{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

bool XConnection::hasSelectionOwner(const char* name) const
{
    if (!isConnected())
        return false;
    const auto cookie = xcb_get_selection_owner(m_connection, atom(name));
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(m_connection, cookie, nullptr);
    // A selection nobody holds reports owner None, so the result is false then, and also when the
    // request fails.
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

bool XConnection::rootHasProperty(const char* name) const
{
    if (!isConnected())
        return false;
    // Only one 32-bit unit of any type is requested. An absent property comes back with type None,
    // so presence is judged by the type and not by how much data arrived.
    const auto cookie = xcb_get_property(m_connection, 0, screenOf(m_connection, m_screen)->root, atom(name),
                                         XCB_GET_PROPERTY_TYPE_ANY, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
    const bool present = reply && reply->type != XCB_ATOM_NONE;
    std::free(reply);
    return present;
}

QSize XConnection::screenSize() const
{
    // Disconnected gives an invalid QSize, with width and height of -1.
    if (!isConnected())
        return {};
    const xcb_screen_t* screen = screenOf(m_connection, m_screen);
    return QSize(screen->width_in_pixels, screen->height_in_pixels);
}

std::optional<QRect> XConnection::workArea() const
{
    if (!isConnected())
        return std::nullopt;
    // The first four CARDINALs of _NET_WORKAREA are x, y, width and height for the first desktop.
    // On a 1920×1080 screen with a 30-high top panel they read 0, 30, 1920, 1050.
    const auto cookie = xcb_get_property(m_connection, 0, screenOf(m_connection, m_screen)->root, atom("_NET_WORKAREA"),
                                         XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
    std::optional<QRect> area;
    // The value length is in bytes, so 16 means four 32-bit values. A missing, shorter or
    // differently formatted property leaves the result empty.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 16) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        area = QRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
    }
    std::free(reply);
    return area;
}

QList<QRect> XConnection::viewableWindowsOf(qint64 pid) const
{
    QList<QRect> areas;
    if (!isConnected())
        return areas;
    // Only the root's direct children are listed. Windows a window manager has reparented into
    // frames sit deeper and are not reached. Geometry x and y are relative to the parent, which
    // here is the root, so they are screen coordinates.
    const auto treeCookie = xcb_query_tree(m_connection, screenOf(m_connection, m_screen)->root);
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, treeCookie, nullptr);
    if (!tree)
        return areas;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const unsigned pidAtom = atom("_NET_WM_PID");
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        const xcb_window_t window = children[i];
        xcb_get_window_attributes_reply_t* attributes
            = xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        xcb_get_geometry_reply_t* geometry
            = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        // Viewable means mapped with every ancestor mapped. Because pidOf returns 0 for a window
        // naming no process, a pid of 0 selects exactly those windows.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && geometry && pidOf(window, pidAtom) == pid)
            areas << QRect(geometry->x, geometry->y, geometry->width, geometry->height);
        std::free(attributes);
        std::free(geometry);
    }
    std::free(tree);
    return areas;
}

// Reads a single 32-bit CARDINAL. It gives 0 when the property is absent, of another format, or
// empty. It has no connection check of its own and relies on its callers' checks.
qint64 XConnection::pidOf(unsigned window, unsigned pidAtom) const
{
    xcb_get_property_reply_t* owner = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    const qint64 pid = owner && owner->format == 32 && xcb_get_property_value_length(owner) >= 4
        ? *static_cast<const uint32_t*>(xcb_get_property_value(owner))
        : 0;
    std::free(owner);
    return pid;
}

qint64 XConnection::focusedPid() const
{
    if (!isConnected())
        return 0;
    // A failed focus request yields None, which skips the climb below and returns 0.
    xcb_get_input_focus_reply_t* focus
        = xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
    xcb_window_t window = focus ? focus->focus : xcb_window_t{XCB_WINDOW_NONE};
    std::free(focus);
    const xcb_window_t root = screenOf(m_connection, m_screen)->root;
    const unsigned pidAtom = atom("_NET_WM_PID");
    // PointerRoot is 1; the focus may lie on a child of the window that names its process.
    while (window > 1 && window != root) {
        // The first window on the way up that names a process decides the result. Focus on a
        // subwindow without _NET_WM_PID climbs to its parent and is asked again.
        if (const qint64 pid = pidOf(window, pidAtom))
            return pid;
        xcb_query_tree_reply_t* tree
            = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        // A failed tree query turns into None, which ends the loop.
        window = tree ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
        std::free(tree);
    }
    return 0;
}

unsigned XConnection::ownSelection(const char* name)
{
    if (!isConnected())
        return 0;
    // The window is a 1×1 input-only window at -1,-1 and is never mapped, so it shows nothing and
    // only holds the selection.
    const xcb_window_t window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screenOf(m_connection, m_screen)->root, -1, -1, 1, 1,
                      0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(m_connection, window, atom(name), XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    // The flush sends the requests, and hasSelectionOwner's blocking reply arrives only after the
    // server has handled them in order. The check therefore sees the new ownership. Returns the
    // window id, or 0.
    return hasSelectionOwner(name) ? window : 0;
}

unsigned XConnection::reserveTop(int height)
{
    if (!isConnected())
        return 0;
    const xcb_screen_t* screen = screenOf(m_connection, m_screen);
    const xcb_window_t window = xcb_generate_id(m_connection);
    const uint32_t background = screen->black_pixel;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, screen->width_in_pixels,
                      uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL,
                      &background);
    // The window type and struts are set before mapping, so the window manager reads them when it
    // takes the window.
    const uint32_t dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &dock);
    // Left, right, top, bottom, then where along each edge.
    const std::array<uint32_t, 12> strut{0, 0, uint32_t(height), 0, 0, 0, 0, 0, 0, screen->width_in_pixels - 1u, 0, 0};
    // With height 30 on a 1920-wide screen the array is 0,0,30,0, 0,0,0,0, 0,1919,0,0, so the top
    // strut spans x 0 to 1919. _NET_WM_STRUT takes only the first four values from the same array.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL,
                        32, uint32_t(strut.size()), strut.data());
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4,
                        strut.data());
    // This returns without waiting for the window manager to shrink the work area.
    xcb_map_window(m_connection, window);
    xcb_flush(m_connection);
    return window;
}

// Passing 0 is a no-op, so the 0 that ownSelection or reserveTop return on failure can be handed
// back directly. The flush makes the destruction take effect now rather than at the next round
// trip.
void XConnection::destroyWindow(unsigned window)
{
    if (!isConnected() || !window)
        return;
    xcb_destroy_window(m_connection, window);
    xcb_flush(m_connection);
}
