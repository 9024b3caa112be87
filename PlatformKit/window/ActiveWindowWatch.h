// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

namespace platform {

// Hears the X server's active window change for as long as it lives: the
// window manager writes it on the root window whenever the focus moves, to a
// Wayland window too, which is the one sign an X client on a Wayland session
// has of a click on one.
class ActiveWindowWatch {
public:
    ~ActiveWindowWatch();
    ActiveWindowWatch(const ActiveWindowWatch&) = delete;
    ActiveWindowWatch& operator=(const ActiveWindowWatch&) = delete;

    // Null when the display cannot be reached. An empty display name means
    // $DISPLAY. `onChanged` is called on the calling thread's event loop.
    static std::unique_ptr<ActiveWindowWatch> connect(const QByteArray& displayName, std::function<void()> onChanged);

private:
    struct Connection;
    explicit ActiveWindowWatch(std::unique_ptr<Connection> connection);
    void readEvents();

    std::unique_ptr<Connection> m_connection;
};

// The watch on $DISPLAY; null, and said so, where it cannot be had.
std::unique_ptr<ActiveWindowWatch> watchActiveWindowChanges(std::function<void()> onChanged);

} // namespace platform
