// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <array>
#include <functional>

#include <csignal>

class QSocketNotifier;

namespace platform {

// The signals with which a session or a terminal ends a program (SIGTERM,
// SIGINT, SIGHUP), turned into a call on the event loop of the creating
// thread: the program then ends as after its own Quit, writing what it holds
// and exiting normally, rather than being cut off mid-step. A signal the
// program was started with ignored stays ignored: that is what nohup, and a
// shell starting a job in the background, ask for. One at a time per
// process; destroying it gives the signals back their earlier handling,
// unless it was asked to hold them until the process exits.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    static constexpr std::array<int, 3> signalNumbers{SIGTERM, SIGINT, SIGHUP};

    // From now on the signals stay caught until the process ends, past this
    // object: once the program is quitting, a repeated signal is taken and
    // dropped rather than cutting off the writes of its last steps (the
    // store's, among the static objects' destruction).
    void holdUntilExit() { m_holdsUntilExit = true; }

private:
    void deliver();

    std::function<void()> m_onSignal;
    // The handler writes into the first, the event loop reads the second.
    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    std::array<struct sigaction, signalNumbers.size()> m_earlier{};
    std::array<bool, signalNumbers.size()> m_caught{};
    bool m_holdsUntilExit = false;
};

} // namespace platform
