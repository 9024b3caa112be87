// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/sessions/PomodoroSession.h"

#include "TimerCoreKit/engine/TimerEngine.h"
#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include <algorithm>

namespace {

// Runs once per store: a later run must not bring back old values that the
// session has since replaced.
void migrateLegacyKeys(platform::UserDefaults& defaults)
{
    // The flag is set even when no old keys exist, so the check runs at most once per store.
    if (defaults.boolValue(SharedDefaultsKeys::pomodoroKeysMigrated))
        return;
    // The test is whether the old key is present at all, not its value, so a stored false is still
    // carried over along with its phase index.
    if (defaults.object(SharedDefaultsKeys::olderPomodoroActive)) {
        defaults.setBool(SharedDefaultsKeys::pomodoroActive,
                         defaults.boolValue(SharedDefaultsKeys::olderPomodoroActive));
        defaults.setInteger(SharedDefaultsKeys::pomodoroPhaseIndex,
                            defaults.integer(SharedDefaultsKeys::olderPomodoroPhaseIndex));
        // The old keys are removed only after both values have been copied to the new ones.
        defaults.remove(SharedDefaultsKeys::olderPomodoroActive);
        defaults.remove(SharedDefaultsKeys::olderPomodoroPhaseIndex);
    }
    defaults.setBool(SharedDefaultsKeys::pomodoroKeysMigrated, true);
}

// Every kind gets a new random id each time this runs, so phase ids differ between runs. Name,
// length, colour and break flag all come from the kind.
QList<Phase> phasesOf(const QList<PomodoroPhase>& kinds)
{
    QList<Phase> phases;
    for (const auto kind : kinds)
        phases.append(Phase{QUuid::createUuid(), timercore::displayName(kind), timercore::duration(kind),
                            timercore::color(kind), timercore::isBreak(kind)});
    return phases;
}

} // namespace

// m_flatPhaseSequence is built in the initializer list from roundCount, before the body builds the
// sequencer from it. The sequencer is owned through a unique_ptr, so it lives exactly as long as
// this object.
PomodoroSession::PomodoroSession(TimerEngine& engine, const PomodoroSettings& settings, SoundPlaying& soundPlayer,
                                 platform::UserDefaults& defaults, std::unique_ptr<platform::OneShotTimer> phaseDelay,
                                 QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_flatPhaseSequence(timercore::pomodoroSequence(roundCount))
{
    // Migration comes before the sequencer is built, so the sequencer restores from the migrated
    // keys.
    migrateLegacyKeys(defaults);
    // The whole cycle is one round of eight phases, so the stored index names
    // the same phase as the widget's copy of the cycle.
    m_session = std::make_unique<PhasedSession>(engine, phasesOf(m_flatPhaseSequence), 1, soundPlayer,
                                                m_settings.phaseCompletionSound(), m_settings.cycleCompletionSound(),
                                                defaults, SharedDefaultsKeys::pomodoroActive,
                                                SharedDefaultsKeys::pomodoroPhaseIndex, std::move(phaseDelay));
    // The sequencer's signals are forwarded as they are, so this object keeps no copy of its
    // state.
    connect(m_session.get(), &PhasedSession::isActiveChanged, this, &PomodoroSession::isActiveChanged);
    connect(m_session.get(), &PhasedSession::currentPhaseIndexChanged, this,
            &PomodoroSession::currentPhaseIndexChanged);
}

PomodoroSession::~PomodoroSession() = default;

// An index outside the sequence reads as Work.
PomodoroPhase PomodoroSession::currentPhase() const
{
    const int index = currentPhaseIndex();
    if (index < 0 || index >= m_flatPhaseSequence.size())
        return PomodoroPhase::Work;
    return m_flatPhaseSequence.at(index);
}

// Counts work phases up to and including the current one. For example, index 3 (the second break)
// covers Work, ShortBreak, Work, ShortBreak, which gives round 2. Index -1 counts none and reads
// as round 1.
int PomodoroSession::currentRound() const
{
    const auto upTo = std::clamp<qsizetype>(qsizetype(currentPhaseIndex()) + 1, 0, m_flatPhaseSequence.size());
    const auto workPhases
        = std::count(m_flatPhaseSequence.cbegin(), m_flatPhaseSequence.cbegin() + upTo, PomodoroPhase::Work);
    return std::max(static_cast<int>(workPhases), 1);
}

// Every control here delegates to the sequencer, which always exists, unlike in
// CustomTimerSession.
void PomodoroSession::start()
{
    m_session->start();
}

void PomodoroSession::pause()
{
    m_session->pause();
}

void PomodoroSession::resume()
{
    m_session->resume();
}

void PomodoroSession::skipPhase()
{
    m_session->skipPhase();
}

void PomodoroSession::reset()
{
    m_session->reset();
}

void PomodoroSession::previewCurrentPhase()
{
    m_session->previewCurrentPhase();
}
