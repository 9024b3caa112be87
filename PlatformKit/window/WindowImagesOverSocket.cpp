// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/window/WindowImagesOverSocket.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {
namespace {

// Read by Qt's X11 platform plugin when it connects.
constexpr auto noSharedMemory = "QT_XCB_NO_MITSHM";

} // namespace

WindowImagesOverSocket::WindowImagesOverSocket()
{
    if (qEnvironmentVariableIsSet(noSharedMemory))
        return;
    m_set = qputenv(noSharedMemory, "1");
}

WindowImagesOverSocket::~WindowImagesOverSocket()
{
    if (m_set)
        qunsetenv(noSharedMemory);
}

} // namespace platform
