// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// While one lives, the X11 connection Qt opens sends the windows' pictures
// over its socket instead of through shared memory. Every picture sent
// through shared memory comes back as a completion event that wakes two of
// the program's threads; the programs' windows are small, and a tray icon
// or a widget sends a picture every second. Make one just before the
// application and drop it once the application exists, so programs started
// later keep Qt's default. A setting of the user's own is left alone.
class WindowImagesOverSocket {
public:
    WindowImagesOverSocket();
    ~WindowImagesOverSocket();
    WindowImagesOverSocket(const WindowImagesOverSocket&) = delete;
    WindowImagesOverSocket& operator=(const WindowImagesOverSocket&) = delete;

private:
    bool m_set = false;
};

} // namespace platform
