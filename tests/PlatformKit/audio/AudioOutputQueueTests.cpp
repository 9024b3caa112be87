// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/audio/AudioOutputQueue.h"

#include <gtest/gtest.h>

using platform::AudioOutputQueue;

namespace {

QByteArray readFrom(AudioOutputQueue& queue, qint64 size)
{
    QByteArray bytes(size, '?');
    EXPECT_EQ(queue.read(bytes.data(), size), size) << "a pulling device never runs dry";
    return bytes;
}

class AudioOutputQueueTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(queue.open(QIODevice::ReadOnly | QIODevice::Unbuffered)); }

    AudioOutputQueue queue{2, '.'};
};

TEST_F(AudioOutputQueueTest, PlaysQueuedSoundsInOrderThenSilence)
{
    queue.enqueue("ab");
    queue.enqueue("cdef");
    EXPECT_EQ(readFrom(queue, 3), "abc");
    EXPECT_EQ(readFrom(queue, 5), "def..");
    EXPECT_EQ(readFrom(queue, 4), "....");
}

TEST_F(AudioOutputQueueTest, SoundAfterSilenceStartsOnAFrameBoundary)
{
    EXPECT_EQ(readFrom(queue, 3), "...");
    queue.enqueue("abcd");
    EXPECT_EQ(readFrom(queue, 6), ".abcd.");
}

TEST_F(AudioOutputQueueTest, ClearDropsWhatIsLeft)
{
    queue.enqueue("abcd");
    EXPECT_EQ(readFrom(queue, 2), "ab");
    queue.clear();
    EXPECT_EQ(readFrom(queue, 2), "..");
    queue.enqueue("xy");
    EXPECT_EQ(readFrom(queue, 2), "xy");
}

TEST_F(AudioOutputQueueTest, SilenceIsQueuedInWholeFramesLikeASound)
{
    queue.enqueue("ab");
    queue.enqueueSilence(2);
    queue.enqueue("cd");
    EXPECT_EQ(readFrom(queue, 9), "ab....cd.");
}

// Every read counts, silence too: a device still reading is still playing.
TEST_F(AudioOutputQueueTest, CountsAllTheDeviceHasRead)
{
    EXPECT_EQ(queue.bytesRead(), 0);
    EXPECT_EQ(readFrom(queue, 3), "...");
    queue.enqueue("ab");
    EXPECT_EQ(readFrom(queue, 2), ".a");
    EXPECT_EQ(queue.bytesRead(), 5);
    queue.clear();
    EXPECT_EQ(queue.bytesRead(), 5);
}

// A device pulling from its source takes the end of it for the end of the
// sound; silence follows every sound here, so the end never comes.
TEST_F(AudioOutputQueueTest, NeverEndsWhileOpen)
{
    EXPECT_FALSE(queue.atEnd());
    queue.enqueue("ab");
    EXPECT_EQ(readFrom(queue, 4), "ab..");
    EXPECT_FALSE(queue.atEnd());
    queue.close();
    EXPECT_TRUE(queue.atEnd());
}

// A device stopping its stream resets its source: what was queued for that
// stream goes, and the next sound starts on a frame boundary again.
TEST_F(AudioOutputQueueTest, ResetStartsAfresh)
{
    queue.enqueue("abcd");
    EXPECT_EQ(readFrom(queue, 3), "abc");
    EXPECT_TRUE(queue.reset());
    EXPECT_EQ(queue.bytesRead(), 0);
    queue.enqueue("xy");
    EXPECT_EQ(readFrom(queue, 3), "xy.");
}

TEST_F(AudioOutputQueueTest, RefusesWrites)
{
    EXPECT_TRUE(queue.isSequential());
    EXPECT_EQ(queue.write("ab"), -1);
}

} // namespace
