// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../system/ReactionsRig.h"

#include "Kelvane/app/TrayProgram.h"

#include <memory>
#include <vector>

// The running program and its status item controller over fakes of everything it is given, each left
// reachable through a plain pointer for the test to drive and read.
namespace rig {

// The fake tray item reports a fixed anchor that tests compare against. Its setters only change
// stored values, so a test must emit the matching change signal itself, as the picture test does
// after setCellPixels.
class StatusItem final : public platform::StatusItem {
public:
    Shape shape() const override { return m_shape; }
    std::optional<int> cellPixels() const override { return m_cellPixels; }
    QRect anchorRect() const override { return QRect(900, 0, 22, 22); }
    std::optional<platform::PanelShade> panelShade() const override { return m_panelShade; }
    // scheme is public so a test can set it before the click hint fires. That is when the
    // controller reads it.
    platform::ClickScheme clickScheme() const override { return scheme; }
    void setShape(Shape shape) { m_shape = shape; }
    void setPanelShade(std::optional<platform::PanelShade> shade) { m_panelShade = shade; }
    void setCellPixels(std::optional<int> pixels) { m_cellPixels = pixels; }
    int imageSends = 0;
    platform::ClickScheme scheme = platform::ClickScheme::Standard;

protected:
    // The images are thrown away, and only the number of sends is counted.
    void showImages(const QList<QImage>&) override { ++imageSends; }
    void showToolTip(const QString&) override { }

private:
    // With no cell size set, the item reports none. The controller then sends several sizes, which
    // the picture test expects to be 16, 22 and 44.
    Shape m_shape = Shape::SquareCell;
    std::optional<int> m_cellPixels;
    std::optional<platform::PanelShade> m_panelShade;
};

// close() also drops the content, so the next show needs a fresh setContent, which bumps builds.
// dropContent clears the content without hiding the popover.
struct Popover final : PopoverHost {
    bool isShown() const override { return shown; }
    bool hasContent() const override { return content.has_value(); }
    void setContent(PopoverContent c) override
    {
        content = std::move(c);
        ++builds;
    }
    void dropContent() override { content.reset(); }
    void show(const QRect& anchor) override
    {
        shown = true;
        lastAnchor = anchor;
    }
    void close() override
    {
        shown = false;
        content.reset();
    }
    bool shown = false;
    std::optional<PopoverContent> content;
    int builds = 0;
    QRect lastAnchor;
};

// onDismiss runs inside dismissHint, so a test can read the program's state at the very moment the
// hint closes.
struct ClickHint final : ClickHintPresenter {
    void showHint(const QRect&, platform::ClickScheme shown) override
    {
        ++shows;
        scheme = shown;
    }
    void moveHint(const QRect& anchor) override { moves.push_back(anchor); }
    void dismissHint() override
    {
        ++dismissals;
        if (onDismiss)
            onDismiss();
    }
    int shows = 0;
    int dismissals = 0;
    std::function<void()> onDismiss;
    std::optional<platform::ClickScheme> scheme;
    std::vector<QRect> moves;
};

// canCheck is read through canCheckForUpdates, and checks counts each checkForUpdates call.
struct Updates final : UpdateController {
    bool canCheckForUpdates() const override { return canCheck; }
    void checkForUpdates() override { ++checks; }
    bool canCheck = true;
    int checks = 0;
};

} // namespace rig

class ControllerRig : public rig::Clocks {
public:
    // prepareStore runs on the in-memory store before build, so the first controller already reads
    // the prepared values.
    explicit ControllerRig(const std::function<void(platform::UserDefaults&)>& prepareStore = {})
        : defaults(platform::UserDefaults::inMemory())
    {
        if (prepareStore)
            prepareStore(*defaults);
        build();
    }
    // Over a store of the test's own, a real file say.
    explicit ControllerRig(std::unique_ptr<platform::UserDefaults> store)
        : defaults(std::move(store))
    {
        build();
    }

    // A new controller over the same store, as a relaunch would make.
    void build()
    {
        // The old program goes first, and the timer list is cleared, so pendingTimer finds only
        // timers made by the program built next.
        program.reset();
        controller = nullptr;
        timers.clear();
        ProgramParts parts;
        parts.defaults = defaults.get();
        parts.notifier = &notifier;
        // The notifications fake shares the rig's event log. posts is re-read from the new fake on
        // every build.
        auto notifications = std::make_unique<rig::Notifications>();
        notifications->events = events;
        posts = notifications->posts;
        parts.notifications = std::move(notifications);
        // The lambda copies the shared counter pointer, so every audio output made by any build
        // counts into the same tickSchedules.
        parts.audioOutput = [schedules = tickSchedules] { return std::make_unique<rig::AudioOutput>(schedules); };
        parts.ticker = ticker;
        parts.makeOneShotTimer = [this] { return makeOneShotTimer(); };
        parts.clock = clock.provider();
        parts.monotonicSeconds = [this] { return monotonic; };
        parts.statusItem = rig::make(statusItem);
        parts.sleepPrevention = rig::make(sleep);
        parts.sounds = rig::make(sounds);
        // This is set after the new sounds fake is made, so it is that fake which writes into the
        // shared event log.
        sounds->events = events;
        parts.focus = rig::make(focus);
        parts.hotkeys = rig::make(hotkeys);
        parts.updates = rig::make(updates);
        parts.settingsWindow = handOver<SettingsWindowOpener, AppModel, SystemManagers>(rig::make(settingsWindow));
        parts.floatingPanel = handOver<FloatingPanelSwitch, AppModel>(rig::make(floatingPanel));
        parts.popover = handOver<PopoverHost, AppModel, TimerCommandPerformer>(rig::make(popover));
        parts.customDurationPrompt = rig::make(prompt);
        parts.clickHint = rig::make(clickHint);
        // Quitting only counts, so a test can check that the popover's quit closure did or did not
        // reach the program.
        parts.quit = [this] { ++quits; };
        program = std::make_unique<TrayProgram>(std::move(parts));
        // The controller pointer is only valid while program lives. build resets it before making
        // a new one.
        controller = &program->tray();
    }

    AppModel& model() { return program->model(); }
    TimerCommandPerformer& commands() { return program->commands(); }
    TimerEngine& engine() { return model().engine(); }
    TimerMode mode() { return engine().state().mode(); }
    AppSettings& settings() { return model().settings(); }
    // Each call makes a queue over the same store and notifier the program was given, so enqueued
    // commands reach its processPendingCommands.
    TimerCommandQueue queue() { return TimerCommandQueue(*defaults, notifier); }

    std::unique_ptr<platform::UserDefaults> defaults;
    RecordingNotifier notifier;
    // This lives on the rig rather than in a build, so the count survives rebuilds.
    std::shared_ptr<int> tickSchedules = std::make_shared<int>(0);
    std::shared_ptr<std::vector<QString>> posts;
    rig::EventLog events = std::make_shared<QStringList>();
    int quits = 0;

    rig::StatusItem* statusItem = nullptr;
    rig::Sleep* sleep = nullptr;
    rig::Sounds* sounds = nullptr;
    rig::Focus* focus = nullptr;
    rig::Hotkeys* hotkeys = nullptr;
    rig::Updates* updates = nullptr;
    rig::Settings* settingsWindow = nullptr;
    rig::FloatingPanel* floatingPanel = nullptr;
    rig::Popover* popover = nullptr;
    rig::Prompt* prompt = nullptr;
    rig::ClickHint* clickHint = nullptr;
    std::unique_ptr<TrayProgram> program;
    StatusItemController* controller = nullptr;
};
