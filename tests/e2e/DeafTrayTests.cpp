// SPDX-License-Identifier: GPL-3.0-or-later
// A tray that owns its name and never shows the icon (a hung panel plugin, a
// watcher that never answers) leaves the strip up, and a tray that works
// takes the icon from it once it comes; the welcome card goes along to where
// that tray put the icon.
#include "EndToEndFixture.h"
#include "PanelHosts.h"
#include "XConnection.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>

using namespace std::chrono_literals;
using platform::test::waitUntil;

namespace {

const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");

// A StatusNotifierWatcher that takes the registration and never answers.
class DeafWatcher final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")

public:
    int registrations = 0;

public Q_SLOTS:
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString&)
    {
        ++registrations;
        setDelayedReply(true);
    }
};

class DeafTray : public OnDesktop<TestDesktop::Tray::None> {
protected:
    QStringList moreTools() const override { return {QStringLiteral("trayer")}; }

    // The strip: the program's one viewable window outside a tray, not the card.
    QString waitForStrip(std::chrono::milliseconds timeout = 15s)
    {
        return waitForOwnWindow(
            *m_screen, [](const QRect& area) { return !isClickHint(area); },
            m_screen->search({QStringLiteral("--class"), QStringLiteral("trayer")}), timeout);
    }

    QString display() const { return m_desktop->environment().value(QStringLiteral("DISPLAY")); }
};

TEST_F(DeafTray, AnXEmbedTrayThatNeverEmbedsTheIconLeavesTheStripUntilOneDoes)
{
    ASSERT_TRUE(StoredTimer::markClickHintSeen(m_desktop->storePath()));
    XConnection hung(display());
    const unsigned owner = hung.ownSelection("_NET_SYSTEM_TRAY_S0");
    ASSERT_NE(owner, 0u) << "could not take the tray selection";
    startProgram();
    const QString strip = waitForStrip();
    ASSERT_FALSE(strip.isEmpty()) << "no strip while the tray does not embed the icon";
    const auto placed = m_screen->waitForStill(strip);
    ASSERT_TRUE(placed);
    ASSERT_TRUE(waitForMode(TimerMode::Idle));
    ASSERT_TRUE(m_screen->click(*placed, 3));
    EXPECT_TRUE(waitForMode(TimerMode::Running)) << "the strip beside a hung tray does not take the right click";

    // The hung tray goes and one that works comes: it takes the icon.
    hung.destroyWindow(owner);
    ASSERT_TRUE(m_desktop->startTrayHost()) << m_desktop->failure().toStdString();
    EXPECT_FALSE(waitForProgramWindow(QStringLiteral("trayer")).isEmpty()) << "no icon in the tray that works";
    EXPECT_TRUE(waitForHidden(*m_screen, strip, 10s)) << "the strip stayed beside the icon";
}

TEST_F(DeafTray, AWatcherThatNeverAnswersLeavesTheStripUntilOneLists)
{
    ASSERT_TRUE(StoredTimer::markClickHintSeen(m_desktop->storePath()));
    QDBusConnection bus = m_desktop->bus();
    DeafWatcher deaf;
    ASSERT_TRUE(
        bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &deaf, QDBusConnection::ExportScriptableSlots));
    ASSERT_TRUE(bus.registerService(watcherName));
    startProgram();
    ASSERT_TRUE(waitUntil([&] { return deaf.registrations > 0; }, 15s)) << "the item did not register";
    const QString strip = waitForStrip();
    EXPECT_FALSE(strip.isEmpty()) << "no strip while the watcher does not answer";

    // A watcher that answers takes the name: the item goes to it.
    bus.unregisterService(watcherName);
    bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    ASSERT_TRUE(m_desktop->startNotifierWatcher()) << m_desktop->failure().toStdString();
    EXPECT_TRUE(waitUntil([&] { return itemRegisteredWithWatcher(*m_desktop); }, 15s))
        << "the item did not register with the watcher that answers";
    if (!strip.isEmpty()) {
        EXPECT_TRUE(waitForHidden(*m_screen, strip, 10s)) << "the strip stayed beside the listed item";
    }
}

TEST_F(DeafTray, TheWelcomeCardGoesToTheIconOfATrayThatCameLater)
{
    // A fresh store: the card comes up under the strip.
    startProgram();
    const QString strip = waitForStrip();
    ASSERT_FALSE(strip.isEmpty()) << "no strip without a tray";
    const QString card = waitForOwnWindow(*m_screen, isClickHint, {}, 15s);
    ASSERT_FALSE(card.isEmpty()) << "no welcome card on the first start";

    ASSERT_TRUE(m_desktop->startTrayHost()) << m_desktop->failure().toStdString();
    const QString icon = waitForProgramWindow(QStringLiteral("trayer"));
    ASSERT_FALSE(icon.isEmpty()) << "no icon in the tray started later";
    QRect iconArea;
    QRect cardArea;
    // The card under the icon: across its middle, just below the panel.
    const bool atTheIcon = waitUntil(
        [&] {
            const auto iconState = m_screen->state(icon);
            const auto cardState = m_screen->state(card);
            if (!iconState || !cardState)
                return false;
            iconArea = iconState->geometry;
            cardArea = cardState->geometry;
            return cardState->viewable && cardArea.left() <= iconArea.center().x()
                && cardArea.right() >= iconArea.center().x() && cardArea.top() >= iconArea.bottom()
                && cardArea.top() <= iconArea.bottom() + 40;
        },
        10s);
    EXPECT_TRUE(atTheIcon) << "the card at " << areaText(cardArea).toStdString() << ", the icon at "
                           << areaText(iconArea).toStdString();
}

} // namespace

#include "DeafTrayTests.moc"
