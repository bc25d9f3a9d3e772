#include "CoreSightFrameWriter.h"
#include "ETMStreamWriter.h"
#include "OpenCSDPeer.h"
#include "TraceTestDoubles.h"
#include "V3ETMITMDecoder.h"
#include "V4ETMITMDecoder.h"

#include <gtest/gtest.h>

namespace {

const int ETM = 0x10, ITM = 0x11;

std::vector<CoreSightFrameWriter::Byte> on(int id, const std::vector<uint8_t> &bytes)
{
    std::vector<CoreSightFrameWriter::Byte> out;
    for (uint8_t b : bytes)
        out.push_back({id, b});
    return out;
}

std::vector<CoreSightFrameWriter::Byte> operator+(std::vector<CoreSightFrameWriter::Byte> a,
                                                 const std::vector<CoreSightFrameWriter::Byte> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A "B ." at 0x2000, so that every ETM atom is one item.
struct Combined
{
    Combined() { target.putHalfwords(0x2000, {0xE7FE, 0xBF00}); }
    void run()
    {
        V4ETMITMDecoder decoder(target, debug, 7, 0, frames.bytes.data(), frames.bytes.size(), true,
                                ETM, ITM);
        decoder.run();
    }
    // Items as letters: E for an ETM instruction, the ITM items by their value.
    std::string order()
    {
        std::string out;
        for (const TraceItem &i : debug.traceItems().all())
            out += i.kind == InstructionExecuted && i.source == ETM ? 'E' : char(i.value);
        return out;
    }
    FakeTraceTarget target;
    FakeDebugInterface debug;
    CoreSightFrameWriter frames;
};

std::vector<uint8_t> etmHeader()
{
    ETMv4StreamWriter w;
    w.start(0x2001);
    return w.bytes;
}

TEST(ETMITMDecoderTest, ITMItemsLandBeforeTheFirstETMItemDecodedAfterThem)
{
    Combined c;
    const std::vector<uint8_t> header = etmHeader();
    c.frames.frame(on(ETM, {header.begin(), header.begin() + 10}) + on(ITM, {0x01, 'a'}));
    c.frames.frame(on(ETM, {header.begin() + 10, header.end()}) + on(ETM, {0xF7, 0xF7}));
    c.frames.frame(on(ITM, {0x01, 'b', 0x01, 'c'}) + on(ETM, {0xF7}));
    c.frames.frame(on(ITM, {0x01, 'd', 0x01}));  // the last write is cut off
    c.run();
    EXPECT_EQ(c.order(), "aEEbcEd");
    for (const TraceItem &i : c.debug.traceItems().all())
        EXPECT_EQ(i.source, i.kind == Instrumentation ? ITM : ETM);
}

TEST(ETMITMDecoderTest, DataTraceJoinsItsPCSampleAndKeepsTheStreamOrder)
{
    Combined c;
    c.debug.setWord(0xE0001020, 0x20000000);
    const std::vector<uint8_t> header = etmHeader();
    c.frames.frame(on(ETM, {header.begin(), header.begin() + 14}));
    c.frames.frame(on(ETM, {header.begin() + 14, header.end()}) + on(ETM, {0xF7}));
    // A PC sample of the DWT after one ETM item.
    c.frames.frame(on(ITM, {0x47, 0x00, 0x20, 0x00, 0x00}) + on(ETM, {0xF7}));
    // A software write, then the data value of the sampled access with its timestamp, after a
    // second ETM item: the data item moves back to its PC sample, and must not overtake the
    // software write decoded before it.
    c.frames.frame(on(ITM, {0x01, 's', 0x85, 'v', 0x10}) + on(ETM, {0xF7}));
    c.run();
    std::string kinds;
    for (const TraceItem &i : c.debug.traceItems().all())
        kinds += char('0' + i.kind);
    // E, the PC sample and the next E, the software write, the data read, the last E.
    EXPECT_EQ(kinds, "00043" "0");
    const TraceItem &data = c.debug.traceItems().at(4);
    EXPECT_EQ(data.value, uint32_t('v'));
    EXPECT_EQ(data.address, 0x20000000u);
    EXPECT_EQ(data.timestamp, 1u);
}

TEST(ETMITMDecoderTest, SoftwareITMDecodingWhenTheDebugInterfaceAsksForIt)
{
    Combined c;
    c.debug.softwareITM = true;
    const std::vector<uint8_t> header = etmHeader();
    c.frames.frame(on(ETM, {header.begin(), header.begin() + 14}));
    c.frames.frame(on(ETM, {header.begin() + 14, header.end()}) + on(ITM, {0x19, 'x'}));
    c.run();
    ASSERT_EQ(c.debug.traceItems().size(), 1u);
    EXPECT_EQ(c.debug.traceItems().at(0).address, 3u); // no page in software decoding
}

TEST(ETMITMDecoderTest, FormattedETMv4DecodesAsOpenCSDDecodesIt)
{
    const ThumbProgram program = ThumbProgram::random(9, 4);
    ETMv4StreamWriter w;
    w.async();
    w.traceInfo();
    w.address(program.base | 1);
    w.walk(program.walk(4, 200));
    w.flushAtoms();
    Combined c;
    c.target.load(program.base, program.image);
    for (size_t i = 0; i < w.bytes.size(); i += 9) {
        const size_t end = std::min(w.bytes.size(), i + 9);
        c.frames.frame(on(ETM, {w.bytes.begin() + long(i), w.bytes.begin() + long(end)}) +
                       on(ITM, {0x01, uint8_t(i)}));
    }
    c.run();
    OpenCSDPeer peer(true, program.image, program.base, true, ETM, true);
    std::vector<uint32_t> theirs, ours;
    for (const auto &i : peer.decode(c.frames.bytes).instructions)
        theirs.push_back(i.address);
    size_t itm = 0;
    for (const TraceItem &i : c.debug.traceItems().all()) {
        if (i.source == ETM)
            ours.push_back(i.address & ~1u);
        itm += i.source == ITM;
    }
    EXPECT_EQ(ours, theirs);
    EXPECT_EQ(itm, (w.bytes.size() + 8) / 9);
}

TEST(ETMITMDecoderTest, ETMv3WithITM)
{
    Combined c;
    ETMv3StreamWriter w;
    w.isync(0x2001);
    w.atom(true);
    w.flushAtoms();
    c.frames.frame(on(ETM, w.bytes) + on(ITM, {0x01, 'i'}));
    V3ETMITMDecoder decoder(c.target, c.debug, 7, 0, c.frames.bytes.data(), c.frames.bytes.size(),
                            true, ETM, ITM);
    decoder.run(true, false, false);
    EXPECT_EQ(c.order(), "iE");
}

} // namespace
