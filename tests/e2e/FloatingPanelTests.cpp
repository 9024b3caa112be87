// SPDX-License-Identifier: GPL-3.0-or-later
// The floating panel on a desktop with a real window manager (openbox): it is
// kept above other windows and on every workspace, never takes the focus,
// moves when dragged but not when tapped, comes back where it was left, and
// is centred when its saved place is on no screen.
#include "EndToEndFixture.h"

#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include "support/DigitContrast.h"

#include <QDir>
#include <QRegularExpression>

using namespace std::chrono_literals;
using platform::test::expectNothingWithin;
using platform::test::holdFor;
using platform::test::waitUntil;

namespace {

namespace Keys = SharedDefaultsKeys;

class FloatingPanel : public OnDesktop<TestDesktop::Tray::NotifierWatcher> {
protected:
    QStringList moreTools() const override
    {
        return {QStringLiteral("xprop"), QStringLiteral("xmessage"), QStringLiteral("import")};
    }

    // Turns the panel on (and places it, when given) in the store the program
    // reads at start. Minutes and seconds make a card wider than the panel's
    // least width, so the card fills the window.
    void prepareStore(std::optional<QPointF> corner = std::nullopt) const
    {
        const auto store = platform::UserDefaults::openFile(m_desktop->storePath());
        store->setBool(Keys::floatingDisplayEnabled.name, true);
        store->setString(Keys::timeFormat.name, QStringLiteral("standard"));
        // The first start's hint is a window of the program's too.
        store->setBool(Keys::hasSeenClickHint.name, true);
        if (corner) {
            store->setDouble(Keys::floatingDisplayX, corner->x());
            store->setDouble(Keys::floatingDisplayY, corner->y());
        }
    }

    std::optional<QPointF> savedCorner() const
    {
        const auto store = platform::UserDefaults::openFile(m_desktop->storePath());
        if (!store->object(Keys::floatingDisplayX))
            return std::nullopt;
        return QPointF(store->doubleValue(Keys::floatingDisplayX), store->doubleValue(Keys::floatingDisplayY));
    }

    // Starts the program and waits for the panel where the window manager put it.
    QString startWithPanel()
    {
        startProgram();
        const QString panel = waitForProgramWindow({});
        if (!panel.isEmpty())
            waitUntil([&] { return waitForStill(panel).has_value(); }, 5s);
        return panel;
    }

    QRect area(const QString& window) const
    {
        const auto state = m_screen->state(window);
        return state ? state->geometry : QRect();
    }

    // The window's area once it stops moving.
    std::optional<QRect> waitForStill(const QString& window) const { return m_screen->waitForStill(window); }

    QString property(const QString& window, const char* name) const
    {
        return m_desktop->run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QString::fromLatin1(name)})
            .value_or(QString());
    }

    // The managed windows from bottom to top, as decimal ids.
    QStringList stacking() const
    {
        const QString list
            = m_desktop
                  ->run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")})
                  .value_or(QString());
        QStringList ids;
        static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
        for (const auto& match : hex.globalMatch(list))
            ids << QString::number(match.captured().toULongLong(nullptr, 16));
        return ids;
    }

    QString activeWindow() const
    {
        return m_desktop->run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")})
            .value_or(QString())
            .trimmed();
    }

    bool xdotool(const QStringList& arguments) const
    {
        return m_desktop->run(QStringLiteral("xdotool"), arguments).has_value();
    }

    bool moveMouse(QPoint to) const
    {
        return xdotool(
            {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(to.x()), QString::number(to.y())});
    }

    // A normal window over the whole screen, raised and focused; its id.
    // `options` go to xmessage first (its colours).
    QString openNormalWindow(const QStringList& options = {})
    {
        m_normal = m_desktop->start(QStringLiteral("xmessage"),
                                    options
                                        + QStringList{QStringLiteral("-geometry"), QStringLiteral("1200x700+20+40"),
                                                      QStringLiteral("A normal window")});
        const QStringList found = m_screen->waitForWindows(
            {QStringLiteral("--onlyvisible"), QStringLiteral("--classname"), QStringLiteral("^xmessage$")}, 10s);
        if (found.isEmpty())
            return {};
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), found.first()});
        xdotool({QStringLiteral("windowraise"), found.first()});
        holdFor(300ms, "the window manager restacks after the raise, which shows only when it goes wrong");
        return found.first();
    }

    std::unique_ptr<DesktopProcess> m_normal;
};

TEST_F(FloatingPanel, StaysAboveOnEveryWorkspaceWithoutTakingTheFocus)
{
    prepareStore();
    const QString panel = startWithPanel();
    ASSERT_FALSE(panel.isEmpty()) << "no floating panel";
    const QRect shown = area(panel);
    EXPECT_GE(shown.width(), 200);
    EXPECT_GE(shown.height(), 80);

    const QString states = property(panel, "_NET_WM_STATE");
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << states.toStdString();
    // Openbox keeps a window sticky as on desktop 0xFFFFFFFF and lists the
    // state only where it supports it.
    const QString supported
        = m_desktop->run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTED")})
              .value_or(QString());
    if (supported.contains(QStringLiteral("_NET_WM_STATE_STICKY"))) {
        EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_STICKY"))) << states.toStdString();
    }
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << states.toStdString();
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER"))) << states.toStdString();
    const QString desktop = property(panel, "_NET_WM_DESKTOP");
    EXPECT_TRUE(desktop.contains(QStringLiteral("4294967295"))) << desktop.toStdString();

    QDir().mkpath(QStringLiteral(E2E_OUTPUT_DIR));
    m_screen->capture(panel, QStringLiteral(E2E_OUTPUT_DIR "/floating-panel.png"));

    // A normal window raised and focused after it stays under it.
    const QString normal = openNormalWindow();
    ASSERT_FALSE(normal.isEmpty()) << "no normal window";
    EXPECT_EQ(activeWindow(), normal);
    QStringList order = stacking();
    ASSERT_TRUE(order.contains(panel) && order.contains(normal)) << order.join(u' ').toStdString();
    EXPECT_GT(order.indexOf(panel), order.indexOf(normal)) << "the panel went under the normal window";

    // No compositor runs here: the window is cut to the card's rounded
    // shape, so the normal window shows at its corners, not a square of black.
    const QImage screen
        = m_screen->capture(QStringLiteral("root"), QStringLiteral(E2E_OUTPUT_DIR "/floating-over-window.png"));
    ASSERT_FALSE(screen.isNull()) << "import could not capture the screen";
    const QColor behind = screen.pixelColor(shown.left() - 10, shown.top() + 2);
    const auto same = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 30;
    };
    EXPECT_TRUE(same(screen.pixelColor(shown.topLeft()), behind)) << "a square corner shows";
    EXPECT_TRUE(same(screen.pixelColor(shown.bottomRight()), behind)) << "a square corner shows";
    EXPECT_FALSE(same(screen.pixelColor(shown.left() + 4, shown.center().y()), behind)) << "the card does not show";

    // A click on the panel leaves the focus where it was.
    ASSERT_TRUE(m_screen->click(QRect(shown.left() + 10, shown.center().y(), 2, 2), 1));
    expectNothingWithin(500ms, "the panel taking the focus");
    EXPECT_EQ(activeWindow(), normal) << "the panel took the focus";
    order = stacking();
    EXPECT_GT(order.indexOf(panel), order.indexOf(normal));

    // On another workspace it is still shown.
    ASSERT_TRUE(xdotool({QStringLiteral("set_desktop"), QStringLiteral("1")}));
    waitUntil([&] {
        return m_desktop->run(QStringLiteral("xdotool"), {QStringLiteral("get_desktop")}).value_or(QString()).trimmed()
            == QStringLiteral("1");
    });
    ASSERT_EQ(m_desktop->run(QStringLiteral("xdotool"), {QStringLiteral("get_desktop")}).value_or(QString()).trimmed(),
              QStringLiteral("1"));
    const auto state = m_screen->state(panel);
    EXPECT_TRUE(state && state->viewable) << "the panel stayed behind on the first workspace";
}

TEST_F(FloatingPanel, IsDraggedAndComesBackWhereItWasLeft)
{
    prepareStore();
    QString panel = startWithPanel();
    ASSERT_FALSE(panel.isEmpty()) << "no floating panel";
    const QRect before = area(panel);
    const QSize screen = m_desktop->screenSize();
    // Centred on the screen at first.
    EXPECT_NEAR(before.center().x(), screen.width() / 2, 2);

    // Dragged by its background, up and to the left, as a user does: pressed,
    // moved past the drag distance in steps, released. A busy program may
    // handle it all well after the release; only a drag that moved nothing
    // for that long is tried again, since a second drag while the first is
    // still being handled would add to it.
    const QPoint grip(before.left() + 12, before.center().y());
    const QPoint shift(-300, -150);
    const auto moved = [&] { return area(panel).topLeft() != before.topLeft(); };
    for (int attempt = 0; attempt < 3 && !moved(); ++attempt) {
        ASSERT_TRUE(m_screen->drag(grip, shift));
        waitUntil(moved, 10s);
    }
    const std::optional<QRect> dragged = waitForStill(panel);
    ASSERT_TRUE(dragged);
    EXPECT_NEAR(dragged->left(), before.left() + shift.x(), 3);
    EXPECT_NEAR(dragged->top(), before.top() + shift.y(), 3);

    // Turned off with its close button, which shows with the pointer on the card.
    const QPoint closeButton(dragged->right() - 14, dragged->top() + 15);
    const auto gone = [&] { return m_screen->programWindows({}).isEmpty(); };
    for (int attempt = 0; attempt < 3 && !gone(); ++attempt) {
        moveMouse(dragged->center());
        m_screen->waitForDrawn(panel);
        moveMouse(closeButton);
        m_screen->waitForDrawn(panel);
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        waitUntil(gone, 3s);
    }
    EXPECT_TRUE(gone()) << "the panel stayed";
    const auto saved = savedCorner();
    ASSERT_TRUE(saved) << "no position saved";
    EXPECT_NEAR(saved->x(), dragged->left(), 1);
    EXPECT_NEAR(saved->y(), dragged->top(), 1);

    // Turned on again in a new run: where it was left.
    m_program.reset();
    prepareStore();
    panel = startWithPanel();
    ASSERT_FALSE(panel.isEmpty()) << "no floating panel the second time";
    EXPECT_EQ(area(panel).topLeft(), dragged->topLeft());
}

TEST_F(FloatingPanel, ATapLeavesItWhereItIs)
{
    prepareStore();
    const QString panel = startWithPanel();
    ASSERT_FALSE(panel.isEmpty()) << "no floating panel";
    const QRect before = area(panel);
    const QPoint grip(before.left() + 12, before.center().y());

    // A tap, as a touchpad gives, then the pointer moved away with no button
    // held: the panel stays. A window manager asked to move it after the
    // button came up would make it follow the pointer until the next click,
    // which it does on most taps, not all: a few are tried.
    for (int tap = 0; tap < 3; ++tap) {
        ASSERT_TRUE(m_screen->click(QRect(grip, QSize(1, 1)), 1));
        for (int step = 1; step <= 5; ++step) {
            moveMouse(grip + QPoint(-40, -20) * step);
            holdFor(100ms, "a hand's pace between steps");
        }
        const auto still = waitForStill(panel);
        ASSERT_TRUE(still);
        ASSERT_EQ(still->topLeft(), before.topLeft()) << "tap " << tap + 1 << " left the panel on the pointer";
        moveMouse(grip);
    }
}

// With a compositor (xcompmgr beside openbox) the panel is translucent, and
// in the default colours its card is clear with white digits: the shadow is
// what outlines them.
class FloatingPanelComposited : public FloatingPanel {
protected:
    QStringList moreTools() const override { return FloatingPanel::moreTools() << QStringLiteral("xcompmgr"); }

    // The screen under the panel at `shown` once a window of `color` is
    // behind it, as the compositor shows it.
    QImage overWindowOf(const QColor& color, const QRect& shown)
    {
        const QString name = color.name();
        if (openNormalWindow({QStringLiteral("-bg"), name, QStringLiteral("-fg"), name}).isEmpty())
            return {};
        // Beside the panel, the window's colour: it has been drawn.
        const QPoint beside(shown.left() - 20, shown.center().y());
        const QString file = QStringLiteral(E2E_OUTPUT_DIR "/floating-composited-%1.png").arg(name.mid(1));
        QImage screen;
        waitUntil(
            [&] {
                screen = m_screen->capture(QStringLiteral("root"), file);
                return !screen.isNull() && screen.pixelColor(beside) == color;
            },
            10s);
        return screen.isNull() ? QImage() : screen.copy(shown);
    }
};

TEST_F(FloatingPanelComposited, TheDigitsReadOverAWhiteAGreyAndABlackWindow)
{
    m_desktop->launch(QStringLiteral("xcompmgr"), QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(waitUntil([&] { return m_desktop->hasSelectionOwner("_NET_WM_CM_S0"); }, 10s))
        << "xcompmgr did not take the screen";
    // Idle, so the digits hold still from one window to the next.
    prepareStore();
    const QString panel = startWithPanel();
    ASSERT_FALSE(panel.isEmpty()) << "no floating panel";
    const std::optional<QRect> shown = waitForStill(panel);
    ASSERT_TRUE(shown);
    QDir().mkpath(QStringLiteral(E2E_OUTPUT_DIR));

    const QImage overBlack = overWindowOf(Qt::black, *shown);
    ASSERT_FALSE(overBlack.isNull()) << "no black window under the panel";
    const std::vector<bool> digits = DigitContrast::lit(overBlack);
    ASSERT_GT(std::count(digits.begin(), digits.end(), true), 100) << "no digits over black";
    for (const QColor behind : {QColor(Qt::white), QColor(128, 128, 128), QColor(Qt::black)}) {
        const QImage seen = behind == Qt::black ? overBlack : overWindowOf(behind, *shown);
        ASSERT_FALSE(seen.isNull()) << "no window of " << behind.name().toStdString() << " under the panel";
        const double contrast = DigitContrast::edgeContrast(seen, digits);
        std::cout << "the digits over " << behind.name().toStdString() << ": " << contrast << ":1\n";
        EXPECT_GE(contrast, 4.5) << "the digits do not read over " << behind.name().toStdString();
    }
}

TEST_F(FloatingPanel, ASavedPlaceOnNoScreenIsCentred)
{
    prepareStore(QPointF(5000, 4000));
    const QString panel = startWithPanel();
    ASSERT_FALSE(panel.isEmpty()) << "no floating panel";
    const QRect shown = area(panel);
    const QSize screen = m_desktop->screenSize();
    EXPECT_NEAR(shown.center().x(), screen.width() / 2, 2);
    EXPECT_NEAR(shown.center().y(), screen.height() / 2, 40);
}

} // namespace
