// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Kelvane/commands/CustomDurationPrompt.h"
#include "Kelvane/commands/TimerCommandPerformer.h"
#include "Kelvane/model/AppModel.h"
#include "Kelvane/model/AppWindows.h"

#include "support/FakeClock.h"
#include "support/FakeTicker.h"
#include "support/ManualOneShotTimer.h"
#include "support/RecordingNotifier.h"

#include "TimerCoreKit/audio/SoundPlaying.h"
#include "TimerCoreKit/commands/TimerCommandQueue.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace rig {

struct Prompt final : CustomDurationPrompt {
    // Answers at once with `answer`, unless held open until `finish`.
    void ask(int currentMinutes, Answer reply) override
    {
        asked.push_back(currentMinutes);
        if (holdOpen)
            pending = std::move(reply);
        else
            reply(answer);
    }
    bool isOpen() const override { return static_cast<bool>(pending); }
    void raise() override { ++raises; }
    void finish()
    {
        Answer reply = std::move(pending);
        pending = nullptr;
        reply(answer);
    }
    std::optional<QString> answer;
    std::vector<int> asked;
    bool holdOpen = false;
    Answer pending;
    int raises = 0;
};

struct Settings final : SettingsWindowOpener {
    void showSettings() override { ++shows; }
    int shows = 0;
};

struct Silence final : SoundPlaying {
    void play(CompletionSound) override { }
};

// The clocks, the ticker and the one-shot timers a rig's model runs on, each
// moved on only by the test.
struct Clocks {
    std::unique_ptr<platform::OneShotTimer> makeOneShotTimer()
    {
        auto timer = std::make_unique<ManualOneShotTimer>();
        timers.push_back(timer.get());
        return timer;
    }

    // The pending one-shot timer last started with this delay.
    ManualOneShotTimer* pendingTimer(double delay) const
    {
        for (auto it = timers.rbegin(); it != timers.rend(); ++it) {
            if ((*it)->isPending() && (*it)->delay == delay)
                return *it;
        }
        return nullptr;
    }

    static void deliver() { QCoreApplication::sendPostedEvents(); }

    // Moves both clocks on and delivers one tick of the engine.
    void tickAfter(double seconds)
    {
        clock.advance(seconds);
        monotonic += seconds;
        ticker->fire();
        deliver();
    }

    FakeClock clock;
    double monotonic = 1000;
    std::shared_ptr<FakeTicker> ticker = std::make_shared<FakeTicker>();
    std::vector<ManualOneShotTimer*> timers;
};

} // namespace rig

// The performer over an AppModel of fakes: a store, a clock, a ticker, one-shot
// timers the test fires, a prompt and a settings window that count.
class PerformerRig : public rig::Clocks {
public:
    explicit PerformerRig(std::unique_ptr<platform::UserDefaults> store = platform::UserDefaults::inMemory())
        : defaults(std::move(store))
    {
        build();
    }

    // A new model and performer over the same store, as a relaunch would make.
    void build()
    {
        close();
        m_model = std::make_unique<AppModel>(AppModel::Parts{
            .defaults = defaults.get(),
            .ticker = ticker,
            .makeOneShotTimer = [this] { return makeOneShotTimer(); },
            .clock = clock.provider(),
            .monotonicSeconds = [this] { return monotonic; },
            .sessionSounds = sessionSounds,
            .onWidgetRefresh = [this] { ++widgetRefreshes; },
        });
        m_commands = std::make_unique<TimerCommandPerformer>(*m_model, *defaults, notifier, settingsWindow, prompt,
                                                             makeOneShotTimer());
    }
    // The performer and the model gone, as at the program's end.
    void close()
    {
        m_commands.reset();
        m_model.reset();
        timers.clear();
    }

    AppModel& model() { return *m_model; }
    TimerCommandPerformer& commands() { return *m_commands; }
    TimerEngine& engine() { return model().engine(); }
    TimerMode mode() { return engine().state().mode(); }
    AppSettings& settings() { return model().settings(); }
    TimerCommandQueue queue() { return TimerCommandQueue(*defaults, notifier); }
    void perform(const TimerAction& action) { commands().perform(action); }

    std::unique_ptr<platform::UserDefaults> defaults;
    RecordingNotifier notifier;
    int widgetRefreshes = 0;
    rig::Prompt prompt;
    rig::Settings settingsWindow;
    // Where the next build's sessions play their sounds; silent unless set.
    SoundPlaying* sessionSounds = &m_silence;

private:
    rig::Silence m_silence;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<TimerCommandPerformer> m_commands;
};

// Puts the rig's timer in `mode` the way a user would.
template <typename Rig>
void bringTo(Rig& rig, TimerMode mode)
{
    switch (mode) {
    case TimerMode::Idle:
        break;
    case TimerMode::Running:
        rig.engine().start();
        break;
    case TimerMode::Paused:
        rig.engine().start();
        rig.tickAfter(10);
        rig.engine().pause();
        break;
    case TimerMode::Completed:
        rig.engine().start();
        rig.tickAfter(rig.engine().state().remaining());
        break;
    }
    ASSERT_EQ(rig.mode(), mode);
}
