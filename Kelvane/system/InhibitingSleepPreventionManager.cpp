// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/system/InhibitingSleepPreventionManager.h"

#include "PlatformKit/core/Logging.h"

#include <algorithm>

// Inhibitors are asked in the order given, one at a time: a later one is asked only after the one
// before it has refused.
InhibitingSleepPreventionManager::InhibitingSleepPreventionManager(
    std::vector<std::unique_ptr<platform::SleepInhibitor>> inhibitors)
    : m_inhibitors(std::move(inhibitors))
{
}

// Only a held inhibition is released here; those already in m_releasing go with the vector, and
// their answers are not awaited.
InhibitingSleepPreventionManager::~InhibitingSleepPreventionManager()
{
    // The release goes out now; its answer is not waited for.
    if (m_inhibition)
        m_inhibition->release([](bool) {});
}

bool InhibitingSleepPreventionManager::isActive() const
{
    // A request still unanswered counts only while it is wanted. After release() it does not
    // count, and granted() lets the late grant go at once.
    return m_inhibition != nullptr || (m_asking && m_wanted);
}

void InhibitingSleepPreventionManager::beginPreventingSleep()
{
    m_wanted = true;
    // A second call while holding or asking only marks it wanted again, so the grant that arrives
    // later is kept.
    if (m_inhibition || m_asking)
        return;
    ask(0);
}

bool InhibitingSleepPreventionManager::release()
{
    m_wanted = false;
    if (m_inhibition)
        letGo(std::move(m_inhibition));
    // Always reports success. A refused release is handled later in released().
    return true;
}

void InhibitingSleepPreventionManager::ask(std::size_t inhibitor)
{
    // The chain stops when it runs past the last inhibitor or when nothing is wanted any more. The
    // warning shares m_told with granted(), so it appears at most once and never after any
    // inhibitor has granted.
    if (inhibitor >= m_inhibitors.size() || !m_wanted) {
        m_asking = false;
        if (!m_told && inhibitor >= m_inhibitors.size()) {
            m_told = true;
            qCWarning(lcPower) << "no sleep inhibitor is available; the computer may sleep while a timer runs";
        }
        return;
    }
    m_asking = true;
    qCDebug(lcPower).noquote() << "asking" << m_inhibitors[inhibitor]->name() << "to keep the computer awake";
    // The inhibitors are ours, so no answer arrives once we are gone.
    m_inhibitors[inhibitor]->inhibit(QString::fromLatin1(reason),
                                     [this, inhibitor](std::unique_ptr<platform::SleepInhibition> inhibition) {
                                         granted(inhibitor, std::move(inhibition));
                                     });
}

void InhibitingSleepPreventionManager::granted(std::size_t inhibitor,
                                               std::unique_ptr<platform::SleepInhibition> inhibition)
{
    // A null inhibition is a refusal and moves on to the next inhibitor. With two inhibitors, a
    // refusal from 0 asks 1, and a refusal from 1 calls ask(2), which ends the chain with the
    // warning.
    if (!inhibition) {
        qCDebug(lcPower).noquote() << m_inhibitors[inhibitor]->name() << "did not keep the computer awake";
        ask(inhibitor + 1);
        return;
    }
    m_asking = false;
    if (!m_told) {
        m_told = true;
        qCInfo(lcPower).noquote() << "keeping the computer awake through" << m_inhibitors[inhibitor]->name();
    }
    // The grant is let go at once if release() came while asking, or if one is already held, such
    // as an inhibition that released() put back.
    if (!m_wanted || m_inhibition) {
        letGo(std::move(inhibition));
        return;
    }
    m_inhibition = std::move(inhibition);
}

void InhibitingSleepPreventionManager::letGo(std::unique_ptr<platform::SleepInhibition> inhibition)
{
    // The raw pointer names the inhibition in the callback, because ownership has moved into
    // m_releasing by the time the answer comes.
    platform::SleepInhibition* sent = inhibition.get();
    m_releasing.push_back(std::move(inhibition));
    // Held until the answer, which never arrives once it is gone.
    sent->release([this, sent](bool succeeded) { released(sent, succeeded); });
}

void InhibitingSleepPreventionManager::released(platform::SleepInhibition* inhibition, bool succeeded)
{
    const auto found = std::find_if(m_releasing.begin(), m_releasing.end(),
                                    [inhibition](const auto& releasing) { return releasing.get() == inhibition; });
    // An answer for an inhibition that is not in the list is ignored.
    if (found == m_releasing.end())
        return;
    std::unique_ptr<platform::SleepInhibition> answered = std::move(*found);
    m_releasing.erase(found);
    if (succeeded)
        return;
    qCWarning(lcPower) << "the sleep inhibitor refused to let go; trying again at the next release";
    // Kept for the next release, unless another has been taken meanwhile.
    if (!m_inhibition && !m_asking)
        m_inhibition = std::move(answered);
}
