// SPDX-License-Identifier: GPL-3.0-or-later
// e2e-enqueue <store> <command>...
// Queues widget commands in the shared store at <store> and announces them on
// the session bus. A command is a name of one without a payload (toggle,
// start, pause, reset...) or its JSON object. One command is queued as the
// widget queues it; several are appended in one step and announced once, as a
// burst of clicks that a drain finds together. Writes the time of queueing
// first, in milliseconds since the epoch.
// e2e-enqueue --stay <store> <command>
// Queues one command as a running widget does: writes the time of queueing,
// then how long the queueing held the caller up (ms), then runs until the
// command is in the file, if another program's lock kept it, and exits.
#include "TimerCoreKit/commands/TimerCommandQueue.h"
#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include "PlatformKit/dbus/DBusNotifier.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>

namespace {

std::optional<TimerCommand> commandFrom(const QString& argument)
{
    if (argument.startsWith(QLatin1Char('{')))
        return TimerCommand::fromJson(QJsonDocument::fromJson(argument.toUtf8()).object());
    return TimerCommand::fromJson({{QStringLiteral("type"), argument}});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool stay = argc > 1 && qstrcmp(argv[1], "--stay") == 0;
    if (stay) {
        --argc;
        ++argv;
    }
    if (argc < 3 || (stay && argc != 3)) {
        std::fprintf(stderr, "usage: %s <store> <command>...\n", argv[0]);
        return 2;
    }
    QList<TimerCommand> commands;
    for (int i = 2; i < argc; ++i) {
        const auto command = commandFrom(QString::fromLocal8Bit(argv[i]));
        if (!command) {
            std::fprintf(stderr, "unknown command %s\n", argv[i]);
            return 2;
        }
        commands.append(*command);
    }
    const auto defaults = platform::UserDefaults::openFile(QString::fromLocal8Bit(argv[1]));
    if (!defaults->isShared())
        return 3;
    platform::DBusNotifier notifier;
    const TimerCommandQueue queue(*defaults, notifier);
    std::printf("%lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    std::fflush(stdout);
    if (commands.size() == 1) {
        bool written = false;
        const auto observation = defaults->observeKeptChangesWritten([&] {
            written = true;
            QCoreApplication::quit();
        });
        QElapsedTimer held;
        held.start();
        const auto outcome = queue.enqueue(commands.first());
        std::printf("%lld\n", static_cast<long long>(held.elapsed()));
        std::fflush(stdout);
        if (stay && outcome == platform::ChangeOutcome::Kept && !written)
            QCoreApplication::exec();
        return 0;
    }
    defaults->update(SharedDefaultsKeys::commandQueue, [&](const std::optional<platform::StoredValue>& stored) {
        const auto* data = stored ? std::get_if<QByteArray>(&*stored) : nullptr;
        QList<TimerCommand> all
            = data ? TimerCommandQueue::decode(*data).value_or(QList<TimerCommand>()) : QList<TimerCommand>();
        all.append(commands);
        return std::optional<platform::StoredValue>(TimerCommandQueue::encode(all).value_or(QByteArray()));
    });
    notifier.post(TimerCommandQueue::queuedNotificationName);
    return 0;
}
