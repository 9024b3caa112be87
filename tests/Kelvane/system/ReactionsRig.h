// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../commands/PerformerRig.h"

#include "Kelvane/system/FocusGate.h"
#include "Kelvane/system/NullSystemManagers.h"
#include "Kelvane/system/SystemManagers.h"
#include "Kelvane/system/SystemReactions.h"

#include "PlatformKit/audio/AudioOutput.h"
#include "PlatformKit/dbus/DesktopNotifications.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace rig {

// Records each show as true and each hide as false, in call order, so a test can compare the whole
// sequence.
struct FloatingPanel final : FloatingPanelSwitch {
    void showPanel() override { calls.push_back(true); }
    void hidePanel() override { calls.push_back(false); }
    std::vector<bool> calls;
};

// Counts a begin only while not already active, so a repeated begin is not counted twice. release
// counts every attempt, and when releaseSucceeds is false it leaves active set, which lets a test
// watch a failed release being tried again.
struct Sleep final : SleepPreventionManager {
    bool isActive() const override { return active; }
    void beginPreventingSleep() override
    {
        if (active)
            return;
        ++begins;
        active = true;
    }
    bool release() override
    {
        ++releases;
        if (releaseSucceeds)
            active = false;
        return releaseSucceeds;
    }
    bool active = false;
    bool releaseSucceeds = true;
    int begins = 0;
    int releases = 0;
};

// What the completion did, in order, across the fakes that take part.
using EventLog = std::shared_ptr<QStringList>;

// Appends to its own list of played sounds and to the event log. The log starts as a private list,
// but ReactionsRig::build points it at the rig's shared log so the order can be compared across
// fakes.
struct Sounds final : SoundManager {
    void play(CompletionSound sound) override
    {
        played.append(sound);
        events->append(QStringLiteral("sound"));
    }
    QList<CompletionSound> played;
    EventLog events = std::make_shared<QStringList>();
};

// Counts every question in asks, which is mutable because isFocused is const. Tests use the count
// to tell whether the focus state was consulted at all.
struct Focus final : FocusStatusManager {
    bool isFocused() const override
    {
        ++asks;
        return focused;
    }
    bool focused = false;
    mutable int asks = 0;
};

struct Hotkeys final : HotkeyManager {
    void enable() override { calls.push_back(true); }
    void disable() override { calls.push_back(false); }
    // pressToggle and pressReset call the base's toggleTimer and resetTimer, as a press of the
    // global shortcut would.
    void pressToggle() const { toggleTimer(); }
    void pressReset() const { resetTimer(); }
    std::vector<bool> calls;
};

// Grants authorization at once and records each posted identifier. posts is shared so the rig can
// keep reading it after the fake is moved into a NotificationManager. events has no default here;
// build sets it before anything can post.
struct Notifications final : platform::DesktopNotifications {
    void checkAuthorization(Answer answer) override { answer(true); }
    void requestAuthorization(Answer answer) override { answer(true); }
    void post(const platform::DesktopNotification& n, std::function<void()> done) override
    {
        posts->push_back(n.identifier);
        events->append(QStringLiteral("notification"));
        // done is optional, and when it is given it runs synchronously before post returns.
        if (done)
            done();
    }
    std::shared_ptr<std::vector<QString>> posts = std::make_shared<std::vector<QString>>();
    EventLog events;
};

// Every output the factory makes adds to one counter it shares with the rig, so the counter totals
// the scheduled ticks across all outputs.
struct AudioOutput final : platform::AudioOutput {
    explicit AudioOutput(std::shared_ptr<int> schedules)
        : m_schedules(std::move(schedules))
    {
    }
    bool start() override { return true; }
    void stop() override { }
    void schedule(std::shared_ptr<const platform::AudioSamples>) override { ++*m_schedules; }

private:
    std::shared_ptr<int> m_schedules;
};

// Gives ownership to the caller and leaves a non-owning copy in pointer. The copy is valid only
// while the returned owner lives; in ReactionsRig that owner is replaced on each build.
template <typename T>
std::unique_ptr<T> make(T*& pointer)
{
    auto owned = std::make_unique<T>();
    pointer = owned.get();
    return owned;
}

} // namespace rig

// SystemReactions over the performer's rig and fakes of the desktop's
// services, each left reachable through a plain pointer; the sessions play
// their sounds behind the do-not-disturb gate, as in the program.
class ReactionsRig : public PerformerRig {
public:
    // prepareStore runs on the in-memory store before PerformerRig is constructed, so the values
    // it sets are there at the first load.
    explicit ReactionsRig(const std::function<void(platform::UserDefaults&)>& prepareStore = {})
        : PerformerRig(preparedStore(prepareStore))
    {
        build();
    }
    // Closing first makes the reactions go before the base's parts that they hold references to.
    ~ReactionsRig() { close(); }

    // New reactions, model and services over the same store, as a relaunch
    // would make.
    void build()
    {
        // The old reactions are destroyed first. Then the sound player is reset before the gate it
        // refers to, and the gate before the managers whose focus fake it refers to, so no object
        // is left referring to one that is already destroyed.
        close();
        m_sessionSounds.reset();
        m_gate.reset();
        m_managers = SystemManagers{};
        m_managers.sleepPrevention = rig::make(sleep);
        m_managers.sounds = rig::make(sounds);
        // Both the sounds fake and the notifications fake write to the rig's one log, so their
        // relative order is recorded.
        sounds->events = events;
        auto notifications = std::make_unique<rig::Notifications>();
        notifications->events = events;
        // The shared posts list is kept before the fake is moved away and becomes unreachable.
        posts = notifications->posts;
        m_managers.notifications = std::make_unique<NotificationManager>(std::move(notifications));
        m_managers.tickSounds = std::make_unique<TickSoundGenerator>(
            [schedules = tickSchedules] { return std::make_unique<rig::AudioOutput>(schedules); });
        m_managers.focus = rig::make(focus);
        m_managers.updates = std::make_unique<NullUpdateController>();
        m_managers.hotkeys = rig::make(hotkeys);
        m_managers.makeLaunchAtLogin = [] { return std::make_unique<NullLaunchAtLoginManager>(); };
        m_floatingPanel = rig::make(floatingPanel);
        // respectFocusMode is read at each question rather than once, so changing the setting
        // after build takes effect.
        m_gate = std::make_unique<FocusGate>([this] { return settings().respectFocusMode(); }, *m_managers.focus);
        m_sessionSounds = std::make_unique<FocusGatedSoundPlayer>(*m_managers.sounds, *m_gate);
        sessionSounds = m_sessionSounds.get();
        // The model and the commands must exist before SystemReactions is constructed, because it
        // takes both.
        PerformerRig::build();
        m_reactions = std::make_unique<SystemReactions>(model(), m_managers, *m_gate, *m_floatingPanel, commands(),
                                                        [this] { return monotonic; });
    }
    void close()
    {
        // The reactions go before the base closes, so they never see a model that is being torn
        // down.
        m_reactions.reset();
        PerformerRig::close();
    }

    // build never resets this counter, so counts carry across a rebuild.
    std::shared_ptr<int> tickSchedules = std::make_shared<int>(0);
    std::shared_ptr<std::vector<QString>> posts;
    rig::EventLog events = std::make_shared<QStringList>();

    // These point into fakes owned by m_managers and m_floatingPanel. Each build replaces them
    // with fresh fakes whose counters start at zero.
    rig::Sleep* sleep = nullptr;
    rig::Sounds* sounds = nullptr;
    rig::Focus* focus = nullptr;
    rig::Hotkeys* hotkeys = nullptr;
    rig::FloatingPanel* floatingPanel = nullptr;

private:
    static std::unique_ptr<platform::UserDefaults>
    preparedStore(const std::function<void(platform::UserDefaults&)>& prepare)
    {
        auto store = platform::UserDefaults::inMemory();
        if (prepare)
            prepare(*store);
        return store;
    }

    SystemManagers m_managers;
    std::unique_ptr<FloatingPanelSwitch> m_floatingPanel;
    std::unique_ptr<FocusGate> m_gate;
    std::unique_ptr<FocusGatedSoundPlayer> m_sessionSounds;
    std::unique_ptr<SystemReactions> m_reactions;
};
