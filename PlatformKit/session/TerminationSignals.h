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
// and exiting normally, rather than being cut off mid-step. One at a time per
// process; destroying it gives the signals back their earlier handling.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    static constexpr std::array<int, 3> signalNumbers{SIGTERM, SIGINT, SIGHUP};

private:
    void deliver();

    std::function<void()> m_onSignal;
    // The handler writes into the first, the event loop reads the second.
    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    std::array<struct sigaction, signalNumbers.size()> m_earlier{};
};

} // namespace platform
