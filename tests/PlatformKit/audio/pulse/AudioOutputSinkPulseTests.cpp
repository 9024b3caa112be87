// SPDX-License-Identifier: GPL-3.0-or-later
// The system audio output against a real PulseAudio server of the test's own,
// on a null sink whose monitor is recorded: what the output plays is what the
// recording holds.
#include "PlatformKit/audio/AudioOutputSink.h"

#include "support/PulseServer.h"
#include "support/RequiredTools.h"
#include "support/SampleEnergy.h"
#include "support/WaitUntil.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <thread>

using namespace std::chrono_literals;
using platform::AudioOutput;
using platform::audioSampleRate;
using platform::AudioSamples;
using platform::test::energy;
using platform::test::holdFor;
using platform::test::MonitorRecording;
using platform::test::PulseServer;
using platform::test::waitUntil;

namespace {

constexpr float toneAmplitude = 0.5f;
constexpr auto tickPeriod = 1000ms;

std::size_t samplesIn(std::chrono::milliseconds duration)
{
    return static_cast<std::size_t>(duration.count()) * audioSampleRate / 1000;
}

// A steady 1 kHz tone: the energy of every stretch of it is known.
std::shared_ptr<const AudioSamples> tone(std::chrono::milliseconds duration)
{
    auto samples = std::make_shared<AudioSamples>(samplesIn(duration));
    for (std::size_t i = 0; i < samples->size(); ++i)
        (*samples)[i] = toneAmplitude
            * static_cast<float>(std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(i) / audioSampleRate));
    return samples;
}

double toneEnergy(std::size_t samples)
{
    return static_cast<double>(samples) * toneAmplitude * toneAmplitude / 2.0;
}

// Where each sound in `recording` starts: a sample well above silence after
// at least half a tick period of quiet.
std::vector<std::size_t> onsets(const std::vector<float>& recording)
{
    std::vector<std::size_t> result;
    const std::size_t quiet = samplesIn(tickPeriod / 2);
    std::optional<std::size_t> lastLoud;
    for (std::size_t i = 0; i < recording.size(); ++i) {
        if (std::abs(recording[i]) < toneAmplitude / 10)
            continue;
        if (!lastLoud || i - *lastLoud > quiet)
            result.push_back(i);
        lastLoud = i;
    }
    return result;
}

class AudioOutputSinkOnPulse : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const auto missing = platform::test::firstMissingTool({"pulseaudio", "parec"}))
            GTEST_SKIP() << *missing << " is not on PATH; this test needs a real PulseAudio server";
        ASSERT_TRUE(m_directory.isValid());
        m_server.emplace(m_directory.path());
        ASSERT_TRUE(m_server->start()) << "the private PulseAudio server did not start";
    }

    // Schedules `first`, then `later` every tick period from now on.
    void startTicking(AudioOutput& output, std::shared_ptr<const AudioSamples> first,
                      std::shared_ptr<const AudioSamples> later)
    {
        output.schedule(std::move(first));
        QObject::connect(&m_ticker, &QTimer::timeout, [&output, later] { output.schedule(later); });
        m_ticker.start(tickPeriod);
    }

    // Qt's client of the sound server lives as long as the process: after an
    // earlier test's server has gone, it takes a while to find this one.
    static bool startOnServer(AudioOutput& output)
    {
        return waitUntil([&] { return output.start(); }, 30s);
    }

    QString path(const char* name) const { return m_directory.filePath(QString::fromLatin1(name)); }

    // Whether `recording`, from the onset of `sound`, holds all of it: every
    // stretch the stream lost or delayed is energy missing from that span.
    static ::testing::AssertionResult heardWhole(const std::vector<float>& recording, const AudioSamples& sound)
    {
        const auto heard = onsets(recording);
        if (heard.empty())
            return ::testing::AssertionFailure() << "nothing was heard";
        const auto soundLoud = onsets(sound).front();
        if (std::abs(recording[heard.front()] - sound[soundLoud]) > 0.01f)
            return ::testing::AssertionFailure() << "it lost its start";
        const double ratio = energy(recording, heard.front() - soundLoud, sound.size()) / toneEnergy(sound.size());
        if (ratio < 0.99)
            return ::testing::AssertionFailure() << "it was cut short: " << ratio << " of its energy was heard";
        return ::testing::AssertionSuccess();
    }

    QTemporaryDir m_directory;
    std::optional<PulseServer> m_server;
    QTimer m_ticker;
};

TEST_F(AudioOutputSinkOnPulse, PlaysTheFirstTickWholeAndTicksAgainAfterTheServerRestarts)
{
    MonitorRecording before(path("before.raw"), audioSampleRate);
    ASSERT_TRUE(before.start());

    const auto output = platform::systemAudioOutput(QStringLiteral(KELVANE_AUDIO_MODULE))();
    ASSERT_NE(output, nullptr) << "the audio module did not load";
    ASSERT_TRUE(startOnServer(*output)) << "no output on the private server";
    // The first tick is longer than the others, so losing it cannot pass
    // for playing it.
    const auto firstTick = tone(150ms);
    startTicking(*output, firstTick, tone(60ms));
    const bool heardBefore = waitUntil([&] { return onsets(before.samples()).size() >= 2; }, 30s);

    m_server->stop();
    before.stop();
    holdFor(1500ms, "the server stays down a while, as one restarted by hand does");
    ASSERT_TRUE(m_server->start()) << "the private PulseAudio server did not start again";
    MonitorRecording after(path("after.raw"), audioSampleRate);
    ASSERT_TRUE(after.start());
    // A loaded machine may take a while to reconnect; what matters is that
    // the ticks come back by themselves and keep coming.
    const bool ticking = waitUntil([&] { return onsets(after.samples()).size() >= 3; }, 30s);
    m_ticker.stop();
    after.stop();

    EXPECT_TRUE(heardBefore) << "the first ticks were not heard before the restart";
    EXPECT_TRUE(heardWhole(before.samples(), *firstTick)) << "the first tick";
    EXPECT_TRUE(ticking) << "ticks did not come back and keep coming after the server came back";
}

// The output is fed from the event loop, which a busy program or a loaded
// machine holds up now and then: a sound playing meanwhile goes on whole,
// even the first on a new stream, which has the least in hand. A loaded
// machine also holds the test up longer than it means to, which no buffer
// outlasts, so one whole sound in three tries is enough; an output that runs
// dry in the hold-up cuts every one.
TEST_F(AudioOutputSinkOnPulse, PlaysASoundWholeThroughAStalledEventLoop)
{
    const auto output = platform::systemAudioOutput(QStringLiteral(KELVANE_AUDIO_MODULE))();
    ASSERT_NE(output, nullptr) << "the audio module did not load";
    const auto sound = tone(300ms);

    ::testing::AssertionResult whole = ::testing::AssertionFailure();
    for (int attempt = 1; attempt <= 3 && !whole; ++attempt) {
        MonitorRecording recording(m_directory.filePath(QStringLiteral("stalled-%1.raw").arg(attempt)),
                                   audioSampleRate);
        ASSERT_TRUE(recording.start());
        ASSERT_TRUE(startOnServer(*output)) << "no output on the private server";
        output->schedule(sound);
        ASSERT_TRUE(waitUntil([&] { return !onsets(recording.samples()).empty(); }, 30s)) << "the sound was not heard";
        // The stall, while most of the sound is still in the output's queue:
        // the stream plays on what it holds, which with Qt 6.8's default
        // buffer is gone well before.
        std::this_thread::sleep_for(80ms);
        const std::size_t enough = onsets(recording.samples()).front() + samplesIn(1000ms);
        ASSERT_TRUE(waitUntil([&] { return recording.samples().size() >= enough; }, 30s));
        output->stop();
        recording.stop();
        whole = heardWhole(recording.samples(), *sound);
    }
    EXPECT_TRUE(whole);
}

} // namespace
