// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/engine/TimerEngine.h"

#include "TimerCoreKit/engine/RestoreBounds.h"

#include <QThread>
#include <QtGlobal>

#include <algorithm>

namespace {
// Counted in ticks, not seconds: with a debug interval of 0.1 s, a save happens every 0.5 s.
constexpr int ticksPerSave = 5;
constexpr int ticksPerWidgetRefresh = 30;
// Seconds between ticks unless an enabled debug provider supplies its own interval.
constexpr double defaultTickInterval = 1.0;
} // namespace

template <typename Body>
void TimerEngine::operation(Body body)
{
    // Nested operations publish once. For example, resume calling start raises the depth from 1 to
    // 2, the inner end brings it back to 1 without publishing, and only the outer end, at 0,
    // publishes.
    ++m_operationDepth;
    body();
    if (--m_operationDepth == 0)
        m_state->publish();
}

TimerEngine::TimerEngine(TimerPersistence persistence, std::shared_ptr<CountdownTicker> ticker,
                         platform::Clock dateProvider, platform::ElapsedClock elapsedClock,
                         std::shared_ptr<DebugTickProvider> debugTickProvider)
    : m_persistence(persistence)
    , m_dateProvider(std::move(dateProvider))
    , m_elapsedClock(std::move(elapsedClock))
    , m_ticker(std::move(ticker))
    , m_debugTickProvider(std::move(debugTickProvider))
{
    Q_ASSERT_X(m_ticker, "TimerEngine", "a ticker is required");
    // A change kept for another program's lock reaches the file later: the
    // widget is to read it again then, not only when it was made.
    m_keptChangesWritten = m_persistence.defaults().observeKeptChangesWritten(
        [this, elsewhere = m_handOff.bind([this] { refreshWidget(); }), thread = QThread::currentThread()] {
            // The store may call this observer on any thread. Only on the creating thread is the
            // widget refreshed directly; otherwise the call goes through the callable bound on
            // m_handOff.
            if (QThread::currentThread() == thread)
                refreshWidget();
            else
                elsewhere();
        });
    // Loaded before restoring, because the preset lookup that supplies the fallback duration
    // depends on the custom duration.
    m_customDuration = m_persistence.loadCustomDuration();

    if (const auto restored = m_persistence.restore()) {
        const auto bounded = timercore::withinRestoreBounds(
            *restored, TimerPresetLibrary::preset(restored->selectedPresetID, m_customDuration).duration);
        // Any bounded number that differs from the stored one marks the snapshot as mended. A
        // stored NaN always counts, since NaN never compares equal to itself.
        const bool mended = !(bounded.duration == restored->duration && bounded.remaining == restored->remaining
                              && bounded.elapsed == restored->elapsed);
        m_state = std::make_unique<TimerState>(bounded);
        // Nobody can listen yet; published all the same, so the next
        // operation announces only its own change.
        operation([this, mended] {
            // reconcileRestoredState saves on its own when it acts. Otherwise a save happens only
            // when bounds changed something, so an intact idle state is not rewritten.
            if (!reconcileRestoredState() && mended)
                save();
        });
    } else {
        // With nothing stored, the default snapshot is sized to its preset and saved at once. This
        // branch is not wrapped in operation, so nothing is published here.
        auto snapshot = TimerStateSnapshot::defaultSnapshot();
        const auto preset = TimerPresetLibrary::preset(snapshot.selectedPresetID, m_customDuration);
        snapshot.duration = preset.duration;
        snapshot.remaining = preset.duration;
        m_state = std::make_unique<TimerState>(snapshot);
        save();
    }

    if (m_debugTickProvider) {
        // A change of the debug tick settings restarts a running ticker so that the new interval
        // takes effect.
        m_debugConnection = QObject::connect(m_debugTickProvider.get(), &DebugTickProvider::changed,
                                             [this] { restartTickerIfRunning(); });
    }
}

TimerEngine::~TimerEngine()
{
    // Disconnects first so that the provider's signal can no longer reach this engine while it is
    // torn down.
    QObject::disconnect(m_debugConnection);
    m_ticker->stop();
}

QList<TimerPreset> TimerEngine::presets() const
{
    return TimerPresetLibrary::presets(m_customDuration);
}

bool TimerEngine::reconcileRestoredState()
{
    auto& state = *m_state;
    if (state.mode() != TimerMode::Running)
        return false;

    if (state.direction() == TimerDirection::Countdown) {
        // A running countdown with no end date cannot be resumed from a date, so it returns to
        // idle with its full duration.
        if (!state.endDate()) {
            state.setMode(TimerMode::Idle);
            state.setRemaining(state.duration());
        } else {
            // An end further away than the whole duration was set by another
            // clock: the countdown has at most its duration left.
            const double left = std::min(secondsUntil(*state.endDate()), state.duration());
            if (left <= 0) {
                state.setMode(TimerMode::Completed);
                state.setRemaining(0);
            } else {
                state.setRemaining(left);
                state.setMode(TimerMode::Paused);
            }
            state.setEndDate(std::nullopt);
        }
    } else {
        // A start in the future adds nothing rather than taking time away.
        if (const auto startDate = state.startDate())
            state.setElapsed(state.elapsed() + std::max(0.0, m_dateProvider().secondsSince(*startDate)));
        // The count-up keeps what it had counted plus the wall-clock time since its start, and
        // comes back paused.
        state.setMode(TimerMode::Paused);
        state.setStartDate(std::nullopt);
    }
    save();
    return true;
}

double TimerEngine::effectiveStartDuration() const
{
    if (m_state->mode() == TimerMode::Paused)
        return std::max(m_state->remaining(), 1.0);
    return m_state->duration();
}

void TimerEngine::start()
{
    operation([this] {
        auto& state = *m_state;
        if (state.mode() == TimerMode::Running)
            return;

        if (state.direction() == TimerDirection::Countdown) {
            const double duration = effectiveStartDuration();
            state.setRemaining(duration);
            // The run is anchored on the elapsed clock for ticking, and the end date is set on the
            // wall clock for readers of the store.
            anchorRun(duration);
            state.setEndDate(m_dateProvider() + duration);
            state.setMode(TimerMode::Running);
        } else {
            startCountUp();
        }
        startTicker();
        save();
        refreshWidget();
    });
}

void TimerEngine::startCountUp()
{
    anchorRun(m_state->elapsed());
    m_state->setStartDate(m_dateProvider());
    m_state->setMode(TimerMode::Running);
}

void TimerEngine::pause()
{
    operation([this] {
        auto& state = *m_state;
        if (state.mode() != TimerMode::Running)
            return;

        if (state.direction() == TimerDirection::Countdown) {
            // Its end may have passed before the completing tick: a countdown
            // paused at 0 could never be resumed, so it completes instead.
            const auto left = countdownLeftOrComplete();
            // completeCountdown has already stopped the ticker, saved and refreshed the widget, so
            // there is nothing left to pause.
            if (!left)
                return;
            state.setRemaining(*left);
            state.setMode(TimerMode::Paused);
            state.setEndDate(std::nullopt);
        } else {
            pauseCountUp();
        }
        m_ticker->stop();
        save();
        refreshWidget();
    });
}

std::optional<double> TimerEngine::countdownLeftOrComplete()
{
    if (!m_state->endDate())
        return std::nullopt;
    const double left = runningRemaining();
    if (left <= 0) {
        completeCountdown();
        return std::nullopt;
    }
    return left;
}

void TimerEngine::pauseCountUp()
{
    auto& state = *m_state;
    // This must run before the start date is cleared, because updateElapsed does nothing without a
    // start date.
    updateElapsed();
    state.setStartDate(std::nullopt);
    state.setMode(TimerMode::Paused);
}

void TimerEngine::resume()
{
    operation([this] {
        auto& state = *m_state;
        if (state.mode() != TimerMode::Paused)
            return;

        if (state.direction() == TimerDirection::Countdown) {
            // A countdown resumes through start, a nested operation that picks up the remaining
            // time via effectiveStartDuration; with nothing left, resume does nothing.
            if (state.remaining() > 0)
                start();
            return;
        }
        resumeCountUp();
    });
}

void TimerEngine::resumeCountUp()
{
    startCountUp();
    startTicker();
    save();
    refreshWidget();
}

void TimerEngine::reset()
{
    operation([this] {
        auto& state = *m_state;
        m_ticker->stop();
        state.setMode(TimerMode::Idle);
        // Runs in any mode; only the fields of the current direction are reset, and the other
        // direction's fields stay as they are.
        if (state.direction() == TimerDirection::Countdown) {
            state.setRemaining(state.duration());
            state.setEndDate(std::nullopt);
        } else {
            state.setElapsed(0);
            state.setStartDate(std::nullopt);
        }
        save();
        refreshWidget();
    });
}

void TimerEngine::selectPreset(const QString& id)
{
    operation([this, &id] {
        auto& state = *m_state;
        m_ticker->stop();
        // The stored id is the one the lookup returns, not the requested id, and the direction
        // stays as it is.
        const auto preset = TimerPresetLibrary::preset(id, m_customDuration);
        state.setDuration(preset.duration);
        state.setRemaining(preset.duration);
        state.setMode(TimerMode::Idle);
        state.setEndDate(std::nullopt);
        state.setSelectedPresetID(preset.id);
        save();
        refreshWidget();
    });
}

bool TimerEngine::applyExternalPresetSelection(const QString& id)
{
    // Returns true only when selectPreset actually ran.
    if (m_state->mode() != TimerMode::Idle)
        return false;
    if (m_state->selectedPresetID() == id)
        return false;
    selectPreset(id);
    return true;
}

void TimerEngine::switchDirection(TimerDirection direction)
{
    operation([this, direction] {
        auto& state = *m_state;
        // The direction changes only while idle; in any other mode the call is ignored.
        if (state.mode() != TimerMode::Idle)
            return;
        state.setDirection(direction);
        if (direction == TimerDirection::Countdown) {
            state.setRemaining(state.duration());
        } else {
            state.setElapsed(0);
            state.setStartDate(std::nullopt);
        }
        save();
        refreshWidget();
    });
}

void TimerEngine::updateCustomDuration(double seconds)
{
    const auto bounded = TimerPersistence::boundedCustomDuration(seconds);
    // A value that does not pass the bounds check changes nothing.
    if (!bounded)
        return;
    m_customDuration = *bounded;
    m_persistence.saveCustomDuration(*bounded);
    // The new duration is saved before the custom preset is selected again, so the timer picks it
    // up; this also stops a running custom timer and makes it idle.
    if (m_state->selectedPresetID() == QString(TimerPresetConstants::customPresetID))
        selectPreset(TimerPresetConstants::customPresetID);
}

void TimerEngine::loadPhase(double seconds)
{
    operation([this, seconds] {
        auto& state = *m_state;
        // Nothing is saved and no widget refresh is asked for; the state change is still published
        // when the operation ends.
        state.setDuration(seconds);
        state.setRemaining(seconds);
        state.setMode(TimerMode::Idle);
    });
}

void TimerEngine::refreshWidget()
{
    if (m_onWidgetRefresh)
        m_onWidgetRefresh();
}

void TimerEngine::startTicker()
{
    // The counters restart, so the first save comes on the 5th tick after a start, not sooner.
    m_ticksSinceLastSave = 0;
    m_ticksSinceLastWidgetRefresh = 0;
    double interval = defaultTickInterval;
    if (m_debugTickProvider && m_debugTickProvider->isEnabled())
        interval = m_debugTickProvider->interval();
    m_ticker->start(interval, m_handOff.bind([this] { handleTick(); }));
}

void TimerEngine::handleTick()
{
    operation([this] {
        auto& state = *m_state;
        // A stray tick after a stop or a completion stops the ticker again instead of changing the
        // state.
        if (state.mode() != TimerMode::Running) {
            m_ticker->stop();
            return;
        }

        if (state.direction() == TimerDirection::Countdown) {
            if (!state.endDate()) {
                m_ticker->stop();
                return;
            }
            const auto left = countdownLeftOrComplete();
            if (!left)
                return;
            state.setRemaining(*left);
        } else {
            updateElapsed();
        }

        // With the default interval of 1 s, this saves about every 5 s and reloads the widget
        // about every 30 s.
        if (++m_ticksSinceLastSave >= ticksPerSave) {
            save();
            m_ticksSinceLastSave = 0;
        }
        if (++m_ticksSinceLastWidgetRefresh >= ticksPerWidgetRefresh) {
            refreshWidget();
            m_ticksSinceLastWidgetRefresh = 0;
        }
    });
}

void TimerEngine::completeCountdown()
{
    auto& state = *m_state;
    state.setRemaining(0);
    state.setMode(TimerMode::Completed);
    state.setEndDate(std::nullopt);
    m_ticker->stop();
    save();
    refreshWidget();
}

void TimerEngine::updateElapsed()
{
    auto& state = *m_state;
    if (!state.startDate())
        return;
    // The start date only says up to when `elapsed` has counted, on the wall
    // clock, for the next launch.
    state.setElapsed(m_anchorValue + passedSinceAnchor());
    state.setStartDate(m_dateProvider());
}

void TimerEngine::restartTickerIfRunning()
{
    if (m_state->mode() != TimerMode::Running)
        return;
    m_ticker->stop();
    // Stopping and then starting again takes up the current debug interval and resets both tick
    // counters.
    startTicker();
}

double TimerEngine::secondsUntil(platform::Date endDate) const
{
    return std::max(0.0, endDate.secondsSince(m_dateProvider()));
}

void TimerEngine::anchorRun(double value)
{
    m_anchorClockTime = m_elapsedClock();
    m_anchorValue = value;
}

double TimerEngine::passedSinceAnchor() const
{
    // Clamped so that an elapsed clock reading below the anchor never makes the time run
    // backwards.
    return std::max(0.0, m_elapsedClock() - m_anchorClockTime);
}

double TimerEngine::runningRemaining() const
{
    // With an anchor of 300 s, 120 s passed leaves 180, and 400 s passed leaves 0, never a
    // negative value.
    return std::max(0.0, m_anchorValue - passedSinceAnchor());
}

void TimerEngine::save()
{
    auto& state = *m_state;
    // The stored end is the one a reader of the store works from (the widget,
    // the next launch): dated afresh so that it follows a wall-clock step.
    if (state.mode() == TimerMode::Running && state.direction() == TimerDirection::Countdown && state.endDate())
        state.setEndDate(m_dateProvider() + state.remaining());
    m_persistence.save(state.snapshot());
}
