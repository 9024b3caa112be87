// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A real X server (Xvfb) with a focused window of another program that
// prints the keys and presses it receives; xdotool types and clicks into it.

#include "support/RequiredTools.h"
#include "support/WaitUntil.h"
#include "support/XvfbServer.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>

#include <gtest/gtest.h>

class RecorderOnXvfb : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const auto missing = platform::test::firstMissingTool({"Xvfb", "xdotool"}))
            GTEST_SKIP() << *missing << " is not installed; this test needs a real X server and xdotool";
        m_server = std::make_unique<XvfbServer>();
        ASSERT_FALSE(m_server->display().isEmpty()) << "Xvfb did not start: " << m_server->errors().toStdString();
        m_display = m_server->display();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_recorder.setProcessEnvironment(environment);
        m_recorder.start(QStringLiteral(KELVANE_KEY_RECORDER_HELPER), {});
        ASSERT_TRUE(
            platform::test::waitUntil([&] { return readRecorder().startsWith("ready "); }, std::chrono::seconds(10)))
            << m_recorder.readAllStandardError().toStdString();
        m_window = QString::fromLatin1(m_recorderLines.takeFirst().mid(6));
        // The recorder says it is shown before the server has it viewable,
        // and focusing a window that is not viewable yet fails: map it here
        // and wait until it is.
        xdotool({QStringLiteral("windowmap"), QStringLiteral("--sync"), m_window});
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_window});
    }

    void TearDown() override
    {
        m_recorder.kill();
        m_recorder.waitForFinished();
        m_server.reset();
    }

    // The last line the recorder printed, after reading what is waiting.
    QByteArray readRecorder()
    {
        while (m_recorder.canReadLine())
            m_recorderLines.append(m_recorder.readLine().trimmed());
        return m_recorderLines.isEmpty() ? QByteArray() : m_recorderLines.last();
    }

    void xdotool(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("xdotool"), arguments);
        ASSERT_TRUE(process.waitForFinished(10000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    // Runs xdotool with `arguments` and waits until the recorder prints
    // `line` once more; then a watch has had its chance too: the X server
    // wrote the event to the watch's connection no later than to the
    // recorder's, so one pass of the event loop reads it.
    void actUntilRecorded(const QStringList& arguments, const QByteArray& line)
    {
        readRecorder();
        const qsizetype before = m_recorderLines.count(line);
        xdotool(arguments);
        ASSERT_TRUE(platform::test::waitUntil([&] {
            readRecorder();
            return m_recorderLines.count(line) > before;
        })) << arguments.join(u' ').toStdString()
            << " did not reach the window";
        QCoreApplication::processEvents();
    }

    std::unique_ptr<XvfbServer> m_server;
    QProcess m_recorder;
    QByteArray m_display;
    QString m_window;
    QList<QByteArray> m_recorderLines;
};
