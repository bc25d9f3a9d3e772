#include "CoreSightDeformatter.h"
#include "CoreSightFrameWriter.h"
#include "TraceTestDoubles.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(r.bufferPosition(), w.bytes.size());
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
    EXPECT_EQ(target.progressText, "Decoding trace");
    EXPECT_EQ(target.progress, (std::vector<std::pair<int, int>>{
                                   {0, 3000}, {1024, -1}, {2048, -1}, {3000, -1}}));
}

} // namespace
