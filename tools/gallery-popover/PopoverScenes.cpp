// SPDX-License-Identifier: GPL-3.0-or-later
#include "PopoverScenes.h"

#include "Kelvane/commands/CustomDurationPrompt.h"
#include "Kelvane/commands/TimerCommandPerformer.h"
#include "Kelvane/model/AppModel.h"
#include "Kelvane/model/AppWindows.h"
#include "Kelvane/popover/CustomTimerRow.h"
#include "Kelvane/popover/PopoverFrame.h"

#include "TimerCoreKit/audio/SoundPlaying.h"

#include "PlatformKit/dbus/NullCrossProcessNotifier.h"
#include "PlatformKit/store/UserDefaults.h"

#include <QApplication>
#include <QEnterEvent>

#include <functional>
#include <memory>

namespace {

// Time stands still in the gallery: nothing ticks and no pause ends.
class StillTicker final : public CountdownTicker {
public:
    // Both calls ignore their arguments, so the countdown never fires a tick on its own. The
    // engine sees time pass only when a scene moves `Model::elapsed` and then makes the engine
    // act.
    void start(double, std::function<void()>) override { }
    void stop() override { }
};

// One-shot timers that the model and the command performer create are never scheduled. `isPending`
// answers false, so no delayed action is ever waiting.
class StillTimer final : public platform::OneShotTimer {
public:
    void start(double, std::function<void()>) override { }
    void cancel() override { }
    bool isPending() const override { return false; }
};

// Every completion sound request is dropped.
class Silence final : public SoundPlaying {
public:
    void play(CompletionSound) override { }
};

// The objects the popover shows, on a store in memory.
struct Model {
    // This must be declared before `app`, because members are built in declaration order and `app`
    // takes `defaults.get()` while it is being built.
    std::unique_ptr<platform::UserDefaults> defaults = platform::UserDefaults::inMemory();
    // This is the monotonic clock in seconds that the model reads through `monotonicSeconds`. It
    // starts at 100, and scenes move it forward by hand, directly or through `runFor`.
    double elapsed = 100;
    Silence silence;
    platform::NullCrossProcessNotifier notifier;
    // The wall clock is pinned at 7.5e8 seconds after the reference date. The monotonic clock
    // lambda reads `elapsed` through the captured `this`, so the Model must stay where it was
    // built.
    AppModel app{AppModel::Parts{
        .defaults = defaults.get(),
        .ticker = std::make_shared<StillTicker>(),
        .makeOneShotTimer = [] { return std::make_unique<StillTimer>(); },
        .clock = [] { return platform::Date::fromSecondsSinceReferenceDate(7.5e8); },
        .monotonicSeconds = [this] { return elapsed; },
        .sessionSounds = &silence,
        .onWidgetRefresh = [] {},
    }};
    NullSettingsWindow settingsWindow;
    NullCustomDurationPrompt prompt;
    // The performer takes references to `app`, the store, the notifier, the settings window and
    // the prompt, so all of them are declared above it and built first.
    TimerCommandPerformer commands{app, *defaults, notifier, settingsWindow, prompt, std::make_unique<StillTimer>()};
    // These are shorthand references into the parts `app` owns, so scenes can reach the engine,
    // the stores and the settings directly.
    TimerEngine& engine = app.engine();
    CustomTimerStore& store = app.customTimers();
    PomodoroSession& pomodoro = app.pomodoro();
    CustomTimerSession& custom = app.customSession();
    AppSettings& settings = app.settings();

    // The store is seeded with two custom timers. The custom-timer scene activates whichever one
    // `store.timers()` lists first.
    Model()
    {
        store.add(timer(QStringLiteral("Deep Work"),
                        {{QUuid(), QStringLiteral("Focus"), 3000, 2}, {QUuid(), QStringLiteral("Rest"), 600, 3}}, 3));
        store.add(timer(QStringLiteral("Tea"), {{QUuid(), QStringLiteral("Steep"), 240, 5}}, 1));
    }

    // The new timer starts with no phases and a fixed creation date of 7e8 seconds. Each phase is
    // taken by value and given a fresh id, so the caller's list is left unchanged and the id it
    // passed is never used.
    static CustomTimer timer(const QString& name, const QList<CustomTimerPhase>& phases, int rounds)
    {
        CustomTimer made{QUuid::createUuid(), name, {}, rounds, platform::Date::fromSecondsSinceReferenceDate(7e8)};
        for (CustomTimerPhase phase : phases) {
            phase.id = QUuid::createUuid();
            made.phases.append(phase);
        }
        return made;
    }

    // The clock moves forward first. The pause and resume that follow then make the engine act at
    // the later time, which is the only way elapsed time counts while the ticker stays still.
    // Example: in the running scene, a start at 100 followed by `runFor(754)` leaves the clock at
    // 854.
    void runFor(double seconds)
    {
        elapsed += seconds;
        engine.pause();
        engine.resume();
    }
};

// `whileOpen` acts on the open popover (a choice, the pointer on a row).
QImage picture(Model& model, const std::function<void(Model&, PopoverFrame&)>& whileOpen)
{
    // The frame is built over the same app and command performer that the scene prepared, so it
    // shows the state `prepare` left behind.
    PopoverFrame frame(PopoverModel::of(model.app, model.commands));
    PopoverContent content;
    // All the content callbacks are empty, so buttons in the picture do nothing if they are
    // triggered.
    content.customMinutes = 15;
    content.onOpenSettings = [] {};
    content.onToggleFloatingDisplay = [] {};
    content.onQuit = [] {};
    content.onCheckForUpdates = [] {};
    frame.setContent(content);
    // The frame is anchored to a 22×22 rect at x 100. `processEvents` lets layout and painting
    // finish before anything looks at the child widgets or grabs pixels.
    frame.show(QRect(100, 0, 22, 22));
    QApplication::processEvents();
    // `whileOpen` runs only after the frame is shown, because it works on live child widgets. The
    // second `processEvents` repaints whatever it changed before the grab.
    if (whileOpen) {
        whileOpen(model, frame);
        QApplication::processEvents();
    }
    // The frame is grabbed before `close`, while it is still on screen.
    const QImage image = frame.grab().toImage();
    frame.close();
    return image;
}

// `prepare` runs on a fresh Model before the popover opens. `whileOpen` is optional and left empty
// by most scenes.
struct Scene {
    const char* name;
    std::function<void(Model&)> prepare;
    std::function<void(Model&, PopoverFrame&)> whileOpen = {};
};

const Scene scenes[] = {
    {"idle", [](Model&) {}},
    {"running",
     [](Model& m) {
         // The clock goes from 100 to 854 while the engine runs.
         m.engine.selectPreset(QStringLiteral("preset.classic-25"));
         m.engine.start();
         m.runFor(754);
     }},
    {"paused",
     [](Model& m) {
         // The engine is started and paused at the same clock reading, with the default preset.
         m.engine.start();
         m.engine.pause();
     }},
    {"completed",
     [](Model& m) {
         m.engine.selectPreset(QStringLiteral("preset.quick-10"));
         m.engine.start();
         // The clock is bumped 601 seconds straight, without `runFor`. The pause alone makes the
         // engine act on the jump, and no resume follows.
         m.elapsed += 601;
         m.engine.pause();
     }},
    {"stopwatch",
     [](Model& m) {
         m.engine.switchDirection(TimerDirection::CountUp);
         m.engine.start();
     }},
    {"pomodoro, short break",
     [](Model& m) {
         // `skipPhase` moves the session on from the phase that `start` entered.
         m.pomodoro.start();
         m.pomodoro.skipPhase();
     }},
    {"custom timer running",
     [](Model& m) {
         m.custom.activate(m.store.timers().first());
         m.custom.start();
     }},
    {"custom preset chosen, floating display on, pointer on a timer",
     [](Model& m) { m.settings.setFloatingDisplayEnabled(true); },
     [](Model& m, PopoverFrame& frame) {
         // The custom preset is chosen while the popover is open, so the already-built view has to
         // follow the change.
         m.engine.selectPreset(TimerPresetLibrary::Constants::customPresetID);
         // `findChild` returns the first `CustomTimerRow` it finds. The enter event then makes
         // that row behave as if the pointer were over it.
         QWidget* row = frame.contentView()->findChild<CustomTimerRow*>();
         QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
         QApplication::sendEvent(row, &enter);
     }},
};

PopoverSheet sheetFor(const QString& appearance, const QPalette& palette)
{
    // The palette is set application-wide before any frame exists, so every picture on this sheet
    // uses it.
    QApplication::setPalette(palette);
    GallerySheet sheet(QStringLiteral("Popover, %1").arg(appearance), 4);
    for (const Scene& scene : scenes) {
        // Each scene gets a brand-new Model, so state from one scene never carries into the next.
        Model model;
        scene.prepare(model);
        sheet.add(QString::fromLatin1(scene.name), picture(model, scene.whileOpen));
    }
    return {QStringLiteral("popover-%1.png").arg(appearance), std::move(sheet)};
}

} // namespace

QPalette lightPopoverPalette()
{
    // `QPalette(QColor)` derives a whole palette from that one button colour, and the lines that
    // follow override the roles the popover uses.
    QPalette palette(QColor(236, 236, 236));
    palette.setColor(QPalette::Window, QColor(242, 242, 242));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(28, 28, 30));
    palette.setColor(QPalette::Text, QColor(28, 28, 30));
    palette.setColor(QPalette::ButtonText, QColor(28, 28, 30));
    palette.setColor(QPalette::Highlight, QColor(0, 122, 255));
    return palette;
}

QPalette darkPopoverPalette()
{
    QPalette palette(QColor(60, 60, 62));
    palette.setColor(QPalette::Window, QColor(40, 40, 42));
    palette.setColor(QPalette::Base, QColor(30, 30, 32));
    palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
    palette.setColor(QPalette::Text, QColor(235, 235, 235));
    palette.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    palette.setColor(QPalette::PlaceholderText, QColor(235, 235, 235, 110));
    palette.setColor(QPalette::Highlight, QColor(10, 132, 255));
    return palette;
}

// The light sheet is built first. Its palette stays set until the dark sheet replaces it.
std::vector<PopoverSheet> popoverSheets()
{
    std::vector<PopoverSheet> sheets;
    sheets.push_back(sheetFor(QStringLiteral("light"), lightPopoverPalette()));
    sheets.push_back(sheetFor(QStringLiteral("dark"), darkPopoverPalette()));
    return sheets;
}
