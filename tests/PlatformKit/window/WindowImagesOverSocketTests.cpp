// SPDX-License-Identifier: GPL-3.0-or-later
// The shared-memory switch is on only while the application connects: the
// programs it starts later keep Qt's default, and a user's own choice stays.
#include "PlatformKit/window/WindowImagesOverSocket.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr auto variable = "QT_XCB_NO_MITSHM";

TEST(WindowImagesOverSocket, SetWhileItLivesAndTheUsersOwnChoiceKept)
{
    struct Case {
        std::optional<QByteArray> users;
        QByteArray whileAlive;
    };
    for (const Case& c : {Case{std::nullopt, "1"}, Case{QByteArray("0"), "0"}, Case{QByteArray("1"), "1"}}) {
        SCOPED_TRACE(c.users.value_or("(unset)").constData());
        if (c.users)
            qputenv(variable, *c.users);
        else
            qunsetenv(variable);
        {
            const platform::WindowImagesOverSocket imagesOverSocket;
            EXPECT_EQ(qgetenv(variable), c.whileAlive);
        }
        EXPECT_EQ(qEnvironmentVariableIsSet(variable), c.users.has_value());
        EXPECT_EQ(qgetenv(variable), c.users.value_or(QByteArray()));
    }
    qunsetenv(variable);
}

} // namespace
