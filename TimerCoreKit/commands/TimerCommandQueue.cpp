// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/commands/TimerCommandQueue.h"

#include "TimerCoreKit/json/JsonRecordList.h"
#include "TimerCoreKit/store/SharedDefaultsKeys.h"

namespace {

// The queue held in a stored value; empty when absent or unreadable.
QList<TimerCommand> commandsIn(const std::optional<platform::StoredValue>& stored)
{
    if (!stored)
        return {};
    const auto* data = std::get_if<QByteArray>(&*stored);
    if (!data)
        return {};
    return TimerCommandQueue::decode(*data).value_or(QList<TimerCommand>{});
}

// The queue with the encoded command `argument` appended, unless it is full or
// the newest command is the same one.
std::optional<platform::StoredValue> appended(const std::optional<platform::StoredValue>& stored,
                                              const QByteArray& argument)
{
    const auto one = TimerCommandQueue::decode(argument);
    if (!one || one->size() != 1)
        return stored;
    const auto command = one->constFirst();
    auto commands = commandsIn(stored);
    if (commands.size() >= TimerCommandQueue::capacity || (!commands.isEmpty() && commands.last() == command))
        return stored;
    commands.append(command);
    const auto data = TimerCommandQueue::encode(commands);
    if (!data)
        return stored;
    return *data;
}

} // namespace

platform::ChangeKinds TimerCommandQueue::changeKinds()
{
    return {{QString(appendChangeName), appended}};
}

TimerCommandQueue::TimerCommandQueue(platform::UserDefaults& defaults, platform::CrossProcessNotifier& notifier)
    : m_defaults(&defaults)
    , m_notifier(&notifier)
    // An append kept for another program's lock, or one from a journal taken
    // at the start, reaches the file later: the app hears of it then.
    , m_keptWritten(defaults.observeKeptChangesWritten([&notifier] { notifier.post(queuedNotificationName); }))
{
}

std::optional<QList<TimerCommand>> TimerCommandQueue::decode(const QByteArray& data)
{
    return json::recordsFromJsonData<TimerCommand>(data);
}

std::optional<QByteArray> TimerCommandQueue::encode(const QList<TimerCommand>& commands)
{
    return json::recordsToJsonData(commands);
}

platform::ChangeOutcome TimerCommandQueue::enqueue(const TimerCommand& command) const
{
    // The command goes as a queue of one: the stored form, whole.
    const auto json = encode({command});
    if (!command.toJson() || !json)
        return platform::ChangeOutcome::Dropped;
    const auto outcome = m_defaults->updateOrKeep(SharedDefaultsKeys::commandQueue,
                                                  platform::KeptChange::of(QString(appendChangeName), appended, *json));
    if (outcome == platform::ChangeOutcome::Written)
        m_notifier->post(queuedNotificationName);
    return outcome;
}

std::optional<TimerCommand> TimerCommandQueue::dequeue() const
{
    std::optional<TimerCommand> oldest;
    m_defaults->update(SharedDefaultsKeys::commandQueue,
                       [&](const std::optional<platform::StoredValue>& stored) -> std::optional<platform::StoredValue> {
                           oldest.reset();
                           auto commands = commandsIn(stored);
                           if (commands.isEmpty())
                               return stored;
                           oldest = commands.takeFirst();
                           if (commands.isEmpty())
                               return std::nullopt;
                           const auto data = encode(commands);
                           if (!data) {
                               oldest.reset();
                               return stored;
                           }
                           return *data;
                       });
    return oldest;
}

QList<TimerCommand> TimerCommandQueue::takeAll() const
{
    QList<TimerCommand> taken;
    m_defaults->update(SharedDefaultsKeys::commandQueue,
                       [&](const std::optional<platform::StoredValue>& stored) -> std::optional<platform::StoredValue> {
                           taken = commandsIn(stored);
                           if (taken.isEmpty())
                               return stored;
                           // Another process may have written past the capacity; what enqueue
                           // would have refused is dropped here.
                           if (taken.size() > capacity)
                               taken.remove(capacity, taken.size() - capacity);
                           return std::nullopt;
                       });
    return taken;
}

QList<TimerCommand> TimerCommandQueue::pendingCommands() const
{
    return commandsIn(m_defaults->object(SharedDefaultsKeys::commandQueue));
}

void TimerCommandQueue::clearQueue() const
{
    m_defaults->remove(SharedDefaultsKeys::commandQueue);
}
