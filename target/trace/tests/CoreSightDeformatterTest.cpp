#include "CoreSightDeformatter.h"
#include "CoreSightFrameWriter.h"
#include "TraceTestDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class Recorder : public CoreSightDeformatter
{
public:
    using CoreSightDeformatter::CoreSightDeformatter;
    void otherSourceByte(int traceID, uint8_t byte) override { others.push_back({traceID, byte}); }
    std::vector<uint8_t> drain()
    {
        std::vector<uint8_t> out;
        uint8_t byte;
        while (nextByte(byte))
            out.push_back(byte);
        return out;
    }
    std::vector<std::pair<int, uint8_t>> others;
};

TEST(CoreSightDeformatterTest, SeparatesTheStreamsOfEachTraceID)
{
    CoreSightFrameWriter w;
    w.frame({{0x10, 0x81}, {0x10, 0x02}, {0x11, 0x03}, {0x10, 0x04}, {0x7D, 0x55}, {0x00, 0x66}});
    w.halfSync();
    w.frame({{0x10, 0xFF}, {0x11, 0x07}, {0x11, 0x08}, {0x10, 0x09}, {0x10, 0x0A}, {0x10, 0x0B},
             {0x10, 0x0C}, {0x10, 0x0D}, {0x10, 0x0E}, {0x10, 0x0F}, {0x10, 0x11}});
    w.bytes.insert(w.bytes.end(), 15, 0x00); // a frame cut off at the end of the buffer
    FakeTraceTarget target;
    Recorder r(target, w.bytes.data(), w.bytes.size(), true, 0x10);
    EXPECT_EQ(r.drain(), (std::vector<uint8_t>{0x81, 0x02, 0x04, 0xFF, 0x09, 0x0A, 0x0B, 0x0C,
                                               0x0D, 0x0E, 0x0F, 0x11}));
    EXPECT_EQ(r.others, (std::vector<std::pair<int, uint8_t>>{{0x11, 0x03}, {0x11, 0x07}, {0x11, 0x08}}));
    EXPECT_EQ(r.bufferPosition(), w.bytes.size() - 15);  // the cut-off frame is left unread
}

TEST(CoreSightDeformatterTest, UnalignedCapturesStartAfterAFullSync)
{
    CoreSightFrameWriter w;
    w.bytes = {0x12, 0x34, 0x56};
    w.fullSync();
    w.frame({{0x10, 0x42}});
    FakeTraceTarget target;
    EXPECT_EQ(Recorder(target, w.bytes.data(), w.bytes.size(), false, 0x10).drain(),
              std::vector<uint8_t>{0x42});
    // Without any synchronisation nothing can be told apart.
    const std::vector<uint8_t> garbage(64, 0x33);
    EXPECT_TRUE(Recorder(target, garbage.data(), garbage.size(), false, 0x10).drain().empty());
}

TEST(CoreSightDeformatterTest, TraceIDZeroPassesBytesThroughAndReportsProgress)
{
    std::vector<uint8_t> raw(3000);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = uint8_t(i);
    FakeTraceTarget target;
    {
        Recorder r(target, raw.data(), raw.size(), false, 0);
        EXPECT_EQ(r.drain(), raw);
    }
    EXPECT_EQ(target.progress, (std::vector<std::pair<int, int>>{
                                   {0, 3000}, {0, -1}, {1024, -1}, {2048, -1}, {3000, -1}}));
    // The formatted form keeps its bytes, synchronisation included, when no ID is wanted.
    const std::vector<uint8_t> sync{0xFF, 0xFF, 0xFF, 0x7F, 0x21};
    EXPECT_EQ(Recorder(target, sync.data(), sync.size(), true, 0).drain(), sync);

    // Formatted, the position stays put while a frame's bytes are handed out: every call made
    // there reports it (three calls at 1024, then the end the destructor reports).
    CoreSightFrameWriter w;
    for (int i = 0; i < 64; ++i)
        w.frame({{0x10, 1}, {0x10, 2}, {0x10, 3}});
    target.progress.clear();
    {
        Recorder r(target, w.bytes.data(), w.bytes.size(), true, 0x10);
        EXPECT_EQ(r.drain().size(), 64u * 3);
    }
    EXPECT_EQ(std::count(target.progress.begin(), target.progress.end(), std::pair<int, int>{1024, -1}), 4);
}

TEST(CoreSightDeformatterTest, ALastWholeFrameIsDecodedAndIDChangesFollowTheAuxiliaryBits)
{
    // Byte 0 is ID 16 with auxiliary bit 0 set: byte 1 still belongs to the previous source (7).
    std::vector<uint8_t> frame{0x21, 0xAA, 0x02, 0x03, 0xFF, 0x55, 0xFB, 0x66, 0x04, 0x05,
                               0x21, 0x06, 0x08, 0x09, 0x0A, 0x01};
    FakeTraceTarget target;
    {
        Recorder cut(target, frame.data(), frame.size() - 1, true, 16);
        EXPECT_TRUE(cut.drain().empty());
    }
    std::vector<uint8_t> start{0x0F, 0x00};  // ID 7 first: a frame of its own
    start.insert(start.end(), 13, 0x00);
    start.push_back(0);
    start.insert(start.end(), frame.begin(), frame.end());
    Recorder r(target, start.data(), start.size(), true, 16);
    // 0xFF skips its partner 0x55; 0xFB is ID 125, whose bytes are dropped until ID 16 returns.
    EXPECT_EQ(r.drain(), (std::vector<uint8_t>{0x02, 0x03, 0x06, 0x08, 0x09, 0x0A}));
    EXPECT_EQ(r.others.front(), (std::pair<int, uint8_t>{7, 0x00}));
    EXPECT_EQ(r.others.back(), (std::pair<int, uint8_t>{7, 0xAA}));
    EXPECT_EQ(r.framesDecoded(), 2u);
}

} // namespace
