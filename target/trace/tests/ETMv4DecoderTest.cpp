#include "AtomLetters.h"
#include "ETMStreamWriter.h"
#include "OpenCSDPeer.h"
#include "TraceTestDoubles.h"
#include "V4ETMDecoder.h"

#include <gtest/gtest.h>

namespace {

const uint32_t ARMv7M = 7;

struct Decoded
{
    FakeTraceTarget target;
    FakeDebugInterface debug;
    const std::vector<TraceItem> &items() { return debug.traceItems().all(); }
};

void decode(Decoded &d, const std::vector<uint8_t> &stream, uint32_t architecture = ARMv7M)
{
    V4ETMDecoder decoder(d.target, d.debug, architecture, 0, stream.data(), stream.size(), false, 0);
    decoder.decode();
}

// One stream over the program decoded by us and by the peer.
struct BothDecoded
{
    BothDecoded(const ThumbProgram &program, const std::vector<uint8_t> &stream)
    {
        ours.target.load(program.base, program.image);
        decode(ours, stream);
        theirs = OpenCSDPeer(true, program.image, program.base).decode(stream);
    }
    Decoded ours;
    OpenCSDResult theirs;
};

// The executed and failed instructions of our items, in the peer's terms.
std::vector<std::pair<uint32_t, bool>> instructionsOf(const std::vector<TraceItem> &items)
{
    std::vector<std::pair<uint32_t, bool>> out;
    for (const TraceItem &i : items)
        if (i.kind == InstructionExecuted || i.kind == InstructionNotExecuted)
            out.push_back({i.address & ~1u, i.kind == InstructionExecuted});
    return out;
}

std::vector<std::pair<uint32_t, bool>> instructionsOf(const OpenCSDResult &r)
{
    std::vector<std::pair<uint32_t, bool>> out;
    for (const auto &i : r.instructions)
        out.push_back({i.address, i.executed});
    return out;
}

TEST(ETMv4DecoderTest, RandomProgramsDecodeAsTheWalkAndAsOpenCSD)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const ThumbProgram program = ThumbProgram::random(seed, 5);
        const auto steps = program.walk(seed * 7, 400);
        ETMv4StreamWriter w;
        w.async();
        w.traceInfo();
        w.timestamp(0x1000 * seed);
        w.address(program.base | 1);
        std::vector<std::pair<uint32_t, bool>> expected;
        uint64_t stamp = 0x1000 * seed;
        std::vector<uint64_t> stamps;
        for (size_t i = 0; i < steps.size(); ++i) {
            expected.push_back({steps[i].address, steps[i].executed});
            if (steps[i].waypoint)
                w.atom(steps[i].executed);
            if (steps[i].waypoint && i % 50 == 0) {
                w.timestamp(stamp += 77);
                stamps.push_back(stamp);
            }
        }
        w.flushAtoms();

        BothDecoded both(program, w.bytes);
        Decoded &ours = both.ours;
        const OpenCSDResult &theirs = both.theirs;
        EXPECT_EQ(instructionsOf(ours.items()), expected) << "seed " << seed;
        EXPECT_EQ(instructionsOf(theirs), expected) << "seed " << seed;
        EXPECT_TRUE(ours.target.messages.isEmpty()) << ours.target.messages.join("").toStdString();

        // Each timestamp stamps the instruction before it, as the peer places it.
        std::vector<std::pair<size_t, uint64_t>> ourStamps;
        size_t index = 0;
        for (const TraceItem &i : ours.items()) {
            if (i.timestamp)
                ourStamps.push_back({index + 1, i.timestamp});
            ++index;
        }
        std::vector<std::pair<size_t, uint64_t>> peerStamps(theirs.timestamps.begin() + 1,
                                                            theirs.timestamps.end());
        EXPECT_EQ(ourStamps, peerStamps) << "seed " << seed;
        // Executions are counted with the Thumb bit, as the debugger's coverage reads them.
        size_t executed = 0;
        for (const auto &e : expected)
            executed += e.second;
        EXPECT_EQ(ours.debug.totalExecutionCount(), executed);
    }
}

TEST(ETMv4DecoderTest, ExceptionsMatchOpenCSD)
{
    ThumbProgram program;
    const int handler = program.newLabel();
    for (int i = 0; i < 8; ++i)
        program.plain16(0x3001);
    const int loop = program.newLabel();
    program.bind(loop);
    program.branch(loop);
    program.bind(handler);
    program.plain16(0x3101);
    program.returnBX();
    program.finish();
    const uint32_t handlerAddress = program.base + 18;

    ETMv4StreamWriter w;
    w.async();
    w.traceInfo();
    w.address(program.base | 1);
    // Interrupted before the fourth instruction: the exception packet gives where to return.
    w.exception(15, (program.base + 6) | 1);
    w.address(handlerAddress | 1);
    w.atom(true); // BX LR
    w.exceptionReturn();
    w.address((program.base + 6) | 1);
    w.atom(true); // B .
    w.exception(0x208 + 3, (program.base + 16) | 1);
    w.flushAtoms();

    BothDecoded both(program, w.bytes);
    Decoded &ours = both.ours;
    const OpenCSDResult &theirs = both.theirs;

    std::vector<std::pair<size_t, int>> ourExceptions;
    size_t instructions = 0, exits = 0;
    for (const TraceItem &i : ours.items()) {
        if (i.kind == ExceptionEntered)
            ourExceptions.push_back({instructions, int(i.value)});
        exits += i.kind == ExceptionExited;
        instructions += i.kind <= InstructionNotExecuted;
    }
    ASSERT_EQ(theirs.exceptions.size(), 2u);
    EXPECT_EQ(ourExceptions, (std::vector<std::pair<size_t, int>>{
                                 {theirs.exceptions[0].first, 15},
                                 {theirs.exceptions[1].first, 27}}));
    EXPECT_EQ(theirs.exceptions[0].second, 15u);
    EXPECT_EQ(theirs.exceptions[1].second, 0x20Bu);
    EXPECT_EQ(exits, theirs.exceptionReturns);
    EXPECT_EQ(instructionsOf(ours.items()), instructionsOf(theirs));
}

} // namespace

namespace {

// A "B ." at 0x2000: every atom is one item, E executed and N not.
struct LoopTrace : Decoded
{
    LoopTrace() { target.putHalfwords(0x2000, {0xE7FE, 0xBF00}); }
    std::string atoms() { return atomLetters(items()); }
};

std::vector<uint8_t> synced(const std::vector<uint8_t> &packets)
{
    ETMv4StreamWriter w;
    w.async();
    w.traceInfo();
    w.address(0x2001);
    w.bytes.insert(w.bytes.end(), packets.begin(), packets.end());
    return w.bytes;
}

TEST(ETMv4DecoderTest, AtomPacketsGiveTheirAtomsInOrder)
{
    const AtomCase cases[] = {
        {0xF5, "NEEEE"}, {0xC0, "EEEE"},  {0xE0, "EEEN"},  {0xC2, "EEEEEE"}, {0xD5, "NNNNN"},
        {0xD6, "NENEN"}, {0xD7, "ENENE"}, {0xD9, "EN"},    {0xDA, "NE"},     {0xDC, "NEEE"},
        {0xDD, "NNNN"},  {0xDE, "NENE"},  {0xDF, "ENEN"},  {0xF6, "N"},      {0xF7, "E"},
        {0xF9, "ENN"},   {0xFC, "NNE"},   {0xFF, "EEE"},
    };
    for (const auto &c : cases) {
        LoopTrace t;
        decode(t, synced({c.header}));
        EXPECT_EQ(t.atoms(), c.atoms) << std::hex << int(c.header);
    }
}

TEST(ETMv4DecoderTest, NothingDecodesBeforeASyncAndTraceInfo)
{
    LoopTrace t;
    ETMv4StreamWriter w;
    w.bytes = {0xF7, 0x90, 0x02, 0x05, 0x83, 0x11, 0x22, 0x33, 0x44, 0x55};
    w.async();
    w.bytes.insert(w.bytes.end(), {0xF7, 0x90, 0x02, 0x05, 0x06, 0x1E}); // before TraceInfo
    w.traceInfo();
    w.address(0x2001);
    w.atom(false);
    w.flushAtoms();
    decode(t, w.bytes);
    EXPECT_EQ(t.atoms(), "N");
    EXPECT_TRUE(t.target.messages.isEmpty()) << t.target.messages.join("|").toStdString();
}

TEST(ETMv4DecoderTest, ReturnWithAnEmptyStackGoesToZero)
{
    Decoded d;
    d.target.putHalfwords(0x2000, {0x4770, 0xBF00}); // BX LR
    decode(d, synced({0xFF}));
    ASSERT_EQ(d.items().size(), 1u); // then nothing can be read at 0
    EXPECT_EQ(d.items()[0].address, 0x2001u);
}

TEST(ETMv4DecoderTest, TimestampsKeepTheBitsAPacketLeavesOut)
{
    LoopTrace t;
    // A full value, an atom, then a one-byte packet, two in a row, an atom.
    decode(t, synced({0xF7, 0x02, 0x85, 0x01, 0x02, 0x7F, 0x02, 0x05, 0xF7, 0x02, 0x11}));
    ASSERT_EQ(t.items().size(), 2u);
    EXPECT_EQ(t.items()[0].timestamp, 0x85u); // 0x05 | 0x01 << 7; the second stamp came late
    EXPECT_EQ(t.items()[1].timestamp, 0x91u); // bits 63:7 kept from 0x85
}

TEST(ETMv4DecoderTest, ATimestampRunsToItsFirstByteWithoutContinuation)
{
    LoopTrace t;
    // Eleven bytes with the flag, then 0x7F, which read as a header would be unhandled.
    std::vector<uint8_t> packets = {0xF7, 0x02};
    packets.insert(packets.end(), 11, 0x80);
    packets.insert(packets.end(), {0x7F, 0xF7});
    decode(t, synced(packets));
    EXPECT_EQ(t.atoms(), "EE");
    EXPECT_TRUE(t.target.messages.isEmpty()) << t.target.messages.join("|").toStdString();
}

TEST(ETMv4DecoderTest, MProfileExceptionTypesMapToExceptionNumbers)
{
    const struct
    {
        uint32_t architecture;
        std::vector<uint8_t> packets;
        std::vector<int> numbers;
    } cases[] = {
        {ARMv7M, {0x06, 0x91, 0x10}, {24}},               // type 0x208
        {ARMv7M, {0x06, 0x1E, 0x06, 0x00}, {15, 15}},     // type 0 repeats the last one
        {ARMv7M, {0x06, 0x30, 0x06, 0x34}, {-2, -4}},     // 24 and 26
        {2, {0x06, 0x91, 0x10}, {520}},                   // not M-profile: the type itself
    };
    for (const auto &c : cases) {
        LoopTrace t;
        std::vector<uint8_t> stream = synced({});
        stream.insert(stream.end(), c.packets.begin(), c.packets.end());
        decode(t, stream, c.architecture);
        std::vector<int> numbers;
        for (const TraceItem &i : t.items())
            if (i.kind == ExceptionEntered)
                numbers.push_back(int(i.value));
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST(ETMv4DecoderTest, UnhandledPacketsAreReportedAndACutOffOneIsDropped)
{
    LoopTrace t;
    std::vector<uint8_t> stream = synced({0x9B, 0x00, 0x05, 0xF7, 0x83, 0x01});
    decode(t, stream);
    EXPECT_EQ(t.atoms(), "E");
    EXPECT_EQ(t.target.messages, (QStringList{"Unhandled packet 0x9b\n", "Unhandled packet 0x05\n"}));
    EXPECT_EQ(t.target.errors, 0);
}

TEST(ETMv4DecoderTest, CallsAndReturnsFollowTheReturnStack)
{
    ThumbProgram p;
    const int func = p.newLabel();
    p.call(func);        // 0x1000
    p.plain16(0x3001);   // 0x1004
    const int loop = p.newLabel();
    p.bind(loop);
    p.branch(loop);      // 0x1006
    p.bind(func);
    p.plain16(0xB500);   // 0x1008 PUSH {LR}
    p.returnPop();       // 0x100A POP {PC}
    p.finish();
    Decoded d;
    d.target.load(p.base, p.image);
    ETMv4StreamWriter w;
    w.async();
    w.traceInfo();
    w.address(0x1001);
    for (int i = 0; i < 3; ++i)
        w.atom(true);
    w.flushAtoms();
    decode(d, w.bytes);
    EXPECT_EQ(instructionsOf(d.items()),
              (std::vector<std::pair<uint32_t, bool>>{
                  {0x1000, true}, {0x1008, true}, {0x100A, true}, {0x1004, true}, {0x1006, true}}));
}

} // namespace

namespace {

TEST(ETMv4DecoderTest, AnImageWithoutBranchesDoesNotSwallowTheTrace)
{
    Decoded d;
    d.target.load(0x10000, std::vector<uint8_t>(1 << 20, 0x00)); // MOVS R0, R0 all the way
    d.target.putHalfwords(0x2000, {0xE7FE, 0xBF00});
    ETMv4StreamWriter w;
    w.async();
    w.traceInfo();
    w.address(0x10001);
    for (int i = 0; i < 200; ++i)
        w.atom(true);
    w.address(0x2001);
    w.atom(true);
    w.flushAtoms();
    decode(d, w.bytes);
    ASSERT_EQ(d.target.messages.size(), 1);
    EXPECT_EQ(d.target.messages[0], "No waypoint within 65536 instructions before 0x00030001\n");
    EXPECT_EQ(d.items().size(), 65536u + 1);
    EXPECT_EQ(d.items().back().address, 0x2001u);
}

} // namespace

namespace {

TEST(ETMv4DecoderTest, ExactMatchAddressesPushOntoTheHistoryAsOpenCSDDoes)
{
    // "B ." at 0x2000, 0x2010 and 0x2020, so that each atom reports where the trace put the PC.
    std::vector<uint8_t> image(0x30, 0x00);
    for (size_t at : {0x00, 0x10, 0x20}) {
        image[at] = 0xFE;
        image[at + 1] = 0xE7;
    }
    ETMv4StreamWriter w;
    w.start(0x2001);
    w.atom(true);
    w.flushAtoms();
    // Short addresses to 0x2010 and 0x2020: the history is then 0x2020, 0x2010, 0x2000.
    w.bytes.insert(w.bytes.end(), {0x96, 0x08, 0xF7, 0x96, 0x10, 0xF7});
    // A matched entry is pushed like a new address: entry 1 twice gives 0x2010, then 0x2020 with
    // the history 0x2020, 0x2010, 0x2020; entry 2 then gives 0x2020 and leaves 0x2020, 0x2020,
    // 0x2010, and entry 0 pushed once more leaves 0x2020 in every entry.
    w.bytes.insert(w.bytes.end(), {0x91, 0xF7, 0x91, 0xF7, 0x92, 0xF7, 0x90, 0xF7, 0x92, 0xF7});

    Decoded ours;
    ours.target.load(0x2000, image);
    decode(ours, w.bytes);
    OpenCSDPeer peer(true, image, 0x2000);
    const std::vector<std::pair<uint32_t, bool>> expected = {
        {0x2000, true}, {0x2010, true}, {0x2020, true}, {0x2010, true},
        {0x2020, true}, {0x2020, true}, {0x2020, true}, {0x2020, true}};
    EXPECT_EQ(instructionsOf(peer.decode(w.bytes)), expected);
    EXPECT_EQ(instructionsOf(ours.items()), expected);
}

} // namespace
