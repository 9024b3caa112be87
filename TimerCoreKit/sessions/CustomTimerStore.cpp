// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/sessions/CustomTimerStore.h"

#include "TimerCoreKit/json/JsonRecordList.h"
#include "TimerCoreKit/sessions/DisplayText.h"
#include "TimerCoreKit/sessions/ListMoves.h"
#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The copy gets a fresh timer id, a fresh id for every phase and the current time, so it shares no
// id with its source. The name gains " Copy" and is then cut to nameMaxLength characters, so a
// name already at the limit keeps its text and loses the suffix.
CustomTimer copyOf(const CustomTimer& source, platform::Date now)
{
    CustomTimer copy = source;
    copy.id = QUuid::createUuid();
    copy.name = timercore::leadingCharacters(source.name + " Copy"_L1, CustomTimer::nameMaxLength);
    for (auto& phase : copy.phases)
        phase.id = QUuid::createUuid();
    copy.createdAt = now;
    return copy;
}

} // namespace

// Loading runs in the constructor, so the list is filled before any caller reads it.
CustomTimerStore::CustomTimerStore(platform::UserDefaults& defaults, platform::Clock now, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_now(std::move(now))
{
    load();
}

// Returns a copy of the first timer with this id, or no value.
std::optional<CustomTimer> CustomTimerStore::timer(const QUuid& id) const
{
    const auto it = std::find_if(m_timers.cbegin(), m_timers.cend(), [&id](const auto& t) { return t.id == id; });
    if (it == m_timers.cend())
        return std::nullopt;
    return *it;
}

// Each edit builds a new list, replaces the current one through setTimers and then saves. Saving
// runs even when setTimers found the list unchanged.
void CustomTimerStore::add(const CustomTimer& timer)
{
    auto timers = m_timers;
    timers.append(timer);
    setTimers(std::move(timers));
    save();
}

// An id that is not in the store is ignored, and nothing is saved.
void CustomTimerStore::update(const CustomTimer& timer)
{
    const auto it
        = std::find_if(m_timers.cbegin(), m_timers.cend(), [&timer](const auto& t) { return t.id == timer.id; });
    if (it == m_timers.cend())
        return;
    auto timers = m_timers;
    timers[std::distance(m_timers.cbegin(), it)] = timer;
    setTimers(std::move(timers));
    save();
}

// Removes every timer with this id. An unknown id leaves the list equal, so no signal is sent, but
// the list is still saved.
void CustomTimerStore::remove(const QUuid& id)
{
    auto timers = m_timers;
    timers.removeIf([&id](const auto& t) { return t.id == id; });
    setTimers(std::move(timers));
    save();
}

// Goes through add, so the copy lands at the end of the list and is saved.
void CustomTimerStore::duplicate(const QUuid& id)
{
    const auto source = timer(id);
    if (!source)
        return;
    add(copyOf(*source, m_now()));
}

void CustomTimerStore::move(const QList<qsizetype>& offsets, qsizetype destination)
{
    auto timers = m_timers;
    timercore::moveItems(timers, offsets, destination);
    setTimers(std::move(timers));
    save();
}

// Missing data keeps the empty list. Data that does not decode also gives an empty list, but the
// stored bytes stay as they are until the next save overwrites them.
void CustomTimerStore::load()
{
    const auto data = m_defaults.data(SharedDefaultsKeys::customTimers);
    if (!data)
        return;
    m_timers = json::recordsFromJsonData<CustomTimer>(*data).value_or(QList<CustomTimer>{});
}

void CustomTimerStore::save() const
{
    // A list that cannot be encoded leaves the stored one in place.
    if (const auto data = json::recordsToJsonData(m_timers))
        m_defaults.setData(SharedDefaultsKeys::customTimers, *data);
}

// Compares whole lists, so timersChanged fires only when something differs.
void CustomTimerStore::setTimers(QList<CustomTimer> timers)
{
    if (timers == m_timers)
        return;
    m_timers = std::move(timers);
    Q_EMIT timersChanged();
}
