// SPDX-License-Identifier: GPL-3.0-or-later
// The X11 watch on a real X server (Xvfb), with the keys typed by xdotool
// into a window of another program, which must still receive them.
#include "PlatformKit/input/X11ShortcutWatch.h"

#include "RecorderOnXvfb.h"

#include <memory>

using platform::KeyModifier;

namespace {

class X11ShortcutWatchOnXvfb : public RecorderOnXvfb {
protected:
    void SetUp() override
    {
        RecorderOnXvfb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_watch = platform::X11ShortcutWatch::connect(
            m_display,
            {{QStringLiteral("toggle"), {}, KeyModifier::Control | KeyModifier::Shift, U't'},
             {QStringLiteral("reset"), {}, KeyModifier::Control | KeyModifier::Shift, U'r'}},
            [this](const QString& id) { m_activated.append(id); }, [] { return false; });
        ASSERT_NE(m_watch, nullptr) << "no XInput 2 or XKB on " << m_display.constData();
    }

    void TearDown() override
    {
        m_watch.reset();
        RecorderOnXvfb::TearDown();
    }

    // Types `chord` and waits until the focused window has its key `key`.
    void type(const QString& chord, const QByteArray& key)
    {
        actUntilRecorded({QStringLiteral("key"), chord}, "key " + key);
    }

    std::unique_ptr<platform::X11ShortcutWatch> m_watch;
    QList<QString> m_activated;
};

TEST_F(X11ShortcutWatchOnXvfb, ShortcutsAreHeardAndStillReachTheFocusedWindow)
{
    type(QStringLiteral("ctrl+shift+t"), "T");
    EXPECT_EQ(m_activated, QList<QString>{QStringLiteral("toggle")});

    type(QStringLiteral("ctrl+shift+r"), "R");
    EXPECT_EQ(m_activated, (QList<QString>{QStringLiteral("toggle"), QStringLiteral("reset")}));

    // Num Lock on does not matter.
    type(QStringLiteral("Num_Lock"), "NumLock");
    type(QStringLiteral("ctrl+shift+t"), "T");
    EXPECT_EQ(m_activated.size(), 3);
    EXPECT_EQ(m_activated.last(), QStringLiteral("toggle"));
}

TEST_F(X11ShortcutWatchOnXvfb, OtherModifiersDefeatTheShortcut)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ctrl+t", "T"},       {"shift+t", "T"}, {"ctrl+shift+alt+t", "T"}, {"ctrl+shift+super+t", "T"},
        {"ctrl+shift+x", "X"},
    };
    for (const auto& [chord, key] : cases) {
        type(QString::fromLatin1(chord), key);
        EXPECT_TRUE(m_activated.isEmpty()) << chord;
    }

    type(QStringLiteral("Caps_Lock"), "CapsLock");
    type(QStringLiteral("ctrl+shift+t"), "T");
    EXPECT_TRUE(m_activated.isEmpty()) << "with Caps Lock on";
    // And once it is off again, the shortcut works: the state was followed.
    type(QStringLiteral("Caps_Lock"), "CapsLock");
    type(QStringLiteral("ctrl+shift+t"), "T");
    EXPECT_EQ(m_activated, QList<QString>{QStringLiteral("toggle")});
}

TEST_F(X11ShortcutWatchOnXvfb, NothingIsHeardOnceTheWatchIsGone)
{
    m_watch.reset();
    type(QStringLiteral("ctrl+shift+t"), "T");
    EXPECT_TRUE(m_activated.isEmpty());
}

} // namespace
