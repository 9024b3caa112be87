// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>

// Another program holding the store's write lock (BEGIN IMMEDIATE) until
// released or destroyed; see StoreLockHolder.cpp.
class HeldLock {
public:
    // Starts the helper on the store's file with the arguments "immediate" and "120". isLocked()
    // is true only if the first line the helper prints within 15 s is exactly "locked"; any other
    // line, or none, leaves it false.
    explicit HeldLock(const QString& path)
    {
        m_process.start(QStringLiteral(E2E_STORE_LOCK_PROGRAM),
                        {path, QStringLiteral("immediate"), QStringLiteral("120")});
        m_process.waitForStarted(10000);
        m_locked = m_process.waitForReadyRead(15000) && m_process.readLine().trimmed() == "locked";
    }
    ~HeldLock() { release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool isLocked() const { return m_locked; }
    void release()
    {
        // A process that has already stopped is left alone, so the destructor's call after an
        // explicit release() does nothing.
        if (m_process.state() == QProcess::NotRunning)
            return;
        // The helper is told "release" and its input is closed. If it does not exit within 10 s it
        // is killed and waited for once more.
        m_process.write("release\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    bool m_locked = false;
};
