// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/audio/TickSynthesis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Frames per second; dividing a frame index by this gives its time in seconds.
constexpr double rate = 44100;

// Expected shape of a noise tick: its length in frames, the decay rate per second and the peak
// gain.
struct ShapeCase {
    TickStyle style;
    int frames;
    double decay;
    double gain;
};

class NoiseTickTest : public ::testing::TestWithParam<ShapeCase> { };

// With the noise pinned at 1 the samples are the envelope itself, exactly as
// the float of the double-precision product.
TEST_P(NoiseTickTest, IsTheDecayingEnvelopeTimesTheNoise)
{
    // Mechanical frame 0 gives exp(0) × 0.4 = 0.4. Frame 441 (t = 0.01 s) gives exp(-3) × 0.4 ≈
    // 0.0199.
    const auto& shape = GetParam();
    const auto samples = TickSynthesis::samples(shape.style, [] { return 1.0f; });
    ASSERT_TRUE(samples);
    ASSERT_EQ(samples->size(), std::size_t(shape.frames));
    EXPECT_EQ(TickSynthesis::frameCount(shape.style), shape.frames);
    for (int i = 0; i < shape.frames; ++i) {
        // Computed in double and cast once to float, so exact equality holds only if the synthesis
        // rounds at the same point.
        const float expected = static_cast<float>(std::exp(-shape.decay * (i / rate)) * shape.gain);
        ASSERT_EQ((*samples)[std::size_t(i)], expected) << "frame " << i;
    }
}

TEST_P(NoiseTickTest, FreshNoiseStaysWithinTheGain)
{
    const auto& shape = GetParam();
    // With no noise source given, the default random one is used.
    const auto first = TickSynthesis::samples(shape.style);
    const auto second = TickSynthesis::samples(shape.style);
    ASSERT_TRUE(first && second);
    // The envelope starts at 1 and only falls, so this bound holds only while each noise draw
    // stays within -1 to 1.
    for (const float sample : *first)
        ASSERT_LE(std::abs(sample), shape.gain);
    // Two buffers from separate calls must differ, so the noise cannot be drawn once and cached.
    EXPECT_NE(*first, *second) << "noise is drawn afresh for every buffer";
}

TEST_P(NoiseTickTest, DrawsOneRandomNumberPerFrame)
{
    int draws = 0;
    // The first draw makes 1, which is odd, and returns -1; the second returns 1. So frame 0 is
    // negative and frame 1 positive, which shows draws are taken in frame order.
    const auto samples = TickSynthesis::samples(GetParam().style, [&] { return ++draws % 2 ? -1.0f : 1.0f; });
    ASSERT_TRUE(samples);
    EXPECT_EQ(draws, GetParam().frames);
    EXPECT_LT((*samples)[0], 0.0f);
    EXPECT_GT((*samples)[1], 0.0f);
}

// 661 frames is about 15 ms at 44100; 352 is about 8 ms. Instance names come from each style's id.
INSTANTIATE_TEST_SUITE_P(Styles, NoiseTickTest,
                         ::testing::Values(ShapeCase{TickStyle::Mechanical, 661, 300, 0.4},
                                           ShapeCase{TickStyle::Soft, 352, 500, 0.15}),
                         [](const auto& testCase) { return timercore::id(testCase.param.style).toStdString(); });

TEST(DigitalTickTest, IsADecaying1kHzSine)
{
    const auto samples = TickSynthesis::samples(TickStyle::Digital, [] { return 1.0f; });
    ASSERT_TRUE(samples);
    // 220 frames is about 5 ms at 44100.
    ASSERT_EQ(samples->size(), 220u);
    // sin(0) is 0, so the tick starts silent instead of with a click.
    EXPECT_EQ((*samples)[0], 0.0f);
    for (std::size_t i = 0; i < samples->size(); ++i) {
        const double t = double(i) / rate;
        const auto expected = static_cast<float>(std::sin(2 * std::numbers::pi * 1000 * t) * std::exp(-400 * t) * 0.3);
        // Float equality within a few ulps, not exact, since the sine may be rounded differently.
        ASSERT_FLOAT_EQ((*samples)[i], expected) << "frame " << i;
    }
    // The envelope has fallen to about 0.137 by the last frame.
    EXPECT_NEAR(std::exp(-400 * 219 / rate), 0.137, 0.001);
}

TEST(DigitalTickTest, UsesNoRandomNumbers)
{
    int draws = 0;
    // Each draw would bump the counter, so zero draws means the digital tick ignores the noise
    // source.
    ASSERT_TRUE(TickSynthesis::samples(TickStyle::Digital, [&] { return float(++draws); }));
    EXPECT_EQ(draws, 0);
}

TEST(TickStyleTest, NoneHasNoSound)
{
    // None yields no buffer and a frame count of 0, not an empty buffer.
    EXPECT_EQ(TickSynthesis::samples(TickStyle::None), std::nullopt);
    EXPECT_EQ(TickSynthesis::frameCount(TickStyle::None), 0);
}

TEST(TickStyleTest, RawStringsAndNamesAreStable)
{
    const std::array<std::pair<TickStyle, const char*>, 4> names{{{TickStyle::None, "None"},
                                                                  {TickStyle::Mechanical, "Mechanical"},
                                                                  {TickStyle::Soft, "Soft"},
                                                                  {TickStyle::Digital, "Digital"}}};
    // The table must cover every style; a new style fails here until it is listed.
    ASSERT_EQ(platform::allCases<TickStyle>().size(), names.size());
    for (const auto& [style, name] : names) {
        EXPECT_EQ(timercore::displayName(style), QLatin1StringView(name));
        EXPECT_EQ(platform::fromRawValue<TickStyle>(timercore::id(style)), style);
        // Each raw id is its display name in lower case, e.g. "mechanical".
        EXPECT_EQ(timercore::id(style), QString::fromLatin1(name).toLower());
    }
    // Only the lower-case id parses; the display name is rejected.
    EXPECT_EQ(platform::fromRawValue<TickStyle>(u"Digital"), std::nullopt);
}

} // namespace
