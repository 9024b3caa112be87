// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/sessions/CustomTimerSession.h"

#include "TimerCoreKit/engine/TimerEngine.h"
#include "TimerCoreKit/json/UuidText.h"
#include "TimerCoreKit/sessions/CustomTimerStore.h"
#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include <algorithm>

// Restoring is the last step of the constructor, after every member it uses is set. A remembered
// timer is therefore active again before the object is handed back.
CustomTimerSession::CustomTimerSession(TimerEngine& engine, SoundPlaying& soundPlayer, const CustomTimerStore& store,
                                       platform::UserDefaults& defaults, PhaseDelayFactory makePhaseDelay,
                                       QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_soundPlayer(soundPlayer)
    , m_defaults(defaults)
    , m_makePhaseDelay(std::move(makePhaseDelay))
{
    // activate calls m_makePhaseDelay once for each new sequencer, so an empty factory would fail
    // at the first activation.
    Q_ASSERT_X(m_makePhaseDelay, "CustomTimerSession", "a phase delay factory is required");
    restoreActiveTimer(store);
}

CustomTimerSession::~CustomTimerSession() = default;

// Any failing step leaves no timer active: no stored id, text that is not a UUID, or an id the
// store no longer holds.
void CustomTimerSession::restoreActiveTimer(const CustomTimerStore& store)
{
    const auto text = m_defaults.string(SharedDefaultsKeys::customTimerActiveID);
    if (!text)
        return;
    const auto id = timercore::uuidFromText(*text);
    if (!id)
        return;
    // A timer deleted meanwhile leaves its id stored; reset() clears it.
    if (const auto timer = store.timer(*id))
        activate(*timer, Origin::Restore);
}

void CustomTimerSession::activate(const CustomTimer& timer)
{
    activate(timer, Origin::User);
}

// Used both for user choices and for the restore at construction. origin decides whether the
// stored cycle state is kept.
void CustomTimerSession::activate(const CustomTimer& timer, Origin origin)
{
    // The previous sequencer is retired before the new one is built, because both use the same
    // shared defaults keys.
    retireSession();

    m_activeTimer = timer;
    Q_EMIT activeTimerChanged();

    // The record keeps whatever was stored, but a run never repeats more
    // rounds than the editor allows: a damaged count must not size the
    // phase sequence.
    const int rounds = CustomTimer::roundsRange.clamp(timer.rounds);
    // The new sequencer is parented to this object and restores its state from the two customTimer
    // keys. Ping is passed as the phase-end sound and Hero as the sound for the end of the whole
    // run, in the same argument order PomodoroSession uses.
    auto* session = new PhasedSession(m_engine, timer.makePhaseSequence(), rounds, m_soundPlayer, CompletionSound::Ping,
                                      CompletionSound::Hero, m_defaults, SharedDefaultsKeys::customTimerActive,
                                      SharedDefaultsKeys::customTimerPhaseIndex, m_makePhaseDelay(), this);
    // The two cycle keys name no timer. Only the remembered timer may take up
    // the cycle they describe; any other choice starts from the beginning.
    if (origin == Origin::User && session->isActive())
        session->rewind();
    m_session = session;

    // Copies the new sequencer's state at once, then keeps it in step through the two connections.
    // retireSession disconnects them when this sequencer is replaced.
    setActive(session->isActive());
    setCurrentPhaseIndex(session->currentPhaseIndex());
    connect(session, &PhasedSession::isActiveChanged, this, [this, session] { setActive(session->isActive()); });
    connect(session, &PhasedSession::currentPhaseIndexChanged, this,
            [this, session] { setCurrentPhaseIndex(session->currentPhaseIndex()); });

    // Stored so that restoreActiveTimer finds this timer the next time a session is constructed.
    persistActiveTimerID(timer.id);
}

// m_session is cleared before the reset, so no call on this object reaches the old sequencer while
// it winds down. deleteLater frees it once control returns to the event loop.
void CustomTimerSession::retireSession()
{
    if (!m_session)
        return;
    PhasedSession* old = m_session;
    m_session = nullptr;
    // Ended first, so the shared keys read inactive at phase 0 before the next
    // sequencer restores from them.
    old->reset();
    old->disconnect(this);
    old->deleteLater();
}

void CustomTimerSession::start()
{
    if (m_session)
        m_session->start();
}

// Pause and resume call the engine directly, while start goes through the sequencer. All three do
// nothing before a timer is chosen.
void CustomTimerSession::pause()
{
    if (m_session)
        m_engine.pause();
}

void CustomTimerSession::resume()
{
    if (m_session)
        m_engine.start();
}

// Skipping needs a running cycle; an idle sequencer is left alone.
void CustomTimerSession::skipPhase()
{
    if (m_session && m_session->isActive())
        m_session->skipPhase();
}

void CustomTimerSession::previewCurrentPhase()
{
    if (m_session)
        m_session->previewCurrentPhase();
}

// An active run is reset and an inactive one only rewound, so either way the sequencer ends at the
// start of its cycle. The local state is then forced to inactive at phase 0. The stored id is
// rewritten from m_activeTimer, or removed when no timer was chosen.
void CustomTimerSession::reset()
{
    if (m_session) {
        if (m_session->isActive())
            m_session->reset();
        else
            m_session->rewind();
    }
    setActive(false);
    setCurrentPhaseIndex(0);
    persistActiveTimerID(m_activeTimer ? std::optional(m_activeTimer->id) : std::nullopt);
}

std::optional<Phase> CustomTimerSession::currentPhase() const
{
    if (!m_session)
        return std::nullopt;
    return m_session->currentPhase();
}

// With no timer chosen, the round and the total both read 1 and the phase sequence is empty.
int CustomTimerSession::currentRound() const
{
    return m_session ? m_session->currentRound() : 1;
}

int CustomTimerSession::totalRounds() const
{
    return m_session ? m_session->totalRounds() : 1;
}

QList<Phase> CustomTimerSession::phaseSequence() const
{
    return m_session ? m_session->phaseSequence() : QList<Phase>{};
}

// Writes the id in the upper-case form that uuidFromText accepts back. No id removes the key.
void CustomTimerSession::persistActiveTimerID(const std::optional<QUuid>& id)
{
    if (id)
        m_defaults.setString(SharedDefaultsKeys::customTimerActiveID, timercore::uuidText(*id));
    else
        m_defaults.remove(SharedDefaultsKeys::customTimerActiveID);
}

// Both setters emit only on a real change, so a repeated value from the sequencer sends no second
// signal.
void CustomTimerSession::setActive(bool active)
{
    if (m_isActive == active)
        return;
    m_isActive = active;
    Q_EMIT isActiveChanged();
}

void CustomTimerSession::setCurrentPhaseIndex(int index)
{
    if (m_currentPhaseIndex == index)
        return;
    m_currentPhaseIndex = index;
    Q_EMIT currentPhaseIndexChanged();
}
