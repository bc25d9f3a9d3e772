/*
 * Checks V3ETMDecoder in two ways: traces of generated or hand-assembled Thumb programs are
 * decoded both by it and by OpenCSD and the results compared, and short packet sequences are
 * checked against values worked out by hand. Decoded keeps the fake memory and the collected
 * items; PlainTrace adds a fixed image. The image has to be loaded before decoding, because an
 * atom only says whether an instruction executed and the instruction itself is read from memory.
 */
#include "AtomLetters.h"
#include "ETMStreamWriter.h"
#include "OpenCSDPeer.h"
#include "TraceTestDoubles.h"
#include "V3ETMDecoder.h"

#include <gtest/gtest.h>

namespace {

struct Decoded
{
    FakeTraceTarget target;
    FakeDebugInterface debug;
    const std::vector<TraceItem> &items() { return debug.traceItems().all(); }
    void decode(const std::vector<uint8_t> &stream, bool alternative = true)
    {
        V3ETMDecoder decoder(target, debug, 7, 0, stream.data(), stream.size(), false, 0);
        decoder.decode(true, alternative, false, false);
    }
    std::vector<std::pair<uint32_t, bool>> instructions()
    {
        std::vector<std::pair<uint32_t, bool>> out;
        // The comparison relies on the two instruction kinds having the lowest enum values. Bit 0
        // is cleared because the walk and the peer give even addresses.
        for (const TraceItem &i : items())
            if (i.kind <= InstructionNotExecuted)
                out.push_back({i.address & ~1u, i.kind == InstructionExecuted});
        return out;
    }
};

// Writes a walk as an ETMv3 unit does: an atom for every instruction, and a branch address
// after every return.
std::vector<uint8_t> traceOf(const ThumbProgram &program, const std::vector<ThumbProgram::Step> &steps,
                             std::vector<uint64_t> *stamps = nullptr)
{
    ETMv3StreamWriter w;
    w.async();
    w.isync(program.base | 1);
    uint64_t stamp = 0x300;
    for (size_t i = 0; i < steps.size(); ++i) {
        w.atom(steps[i].executed);
        // The target of a return cannot be read from the code, so the trace has to supply it. The
        // last step has no successor and gets no address.
        if (program.instructions.at(steps[i].address).kind == ThumbProgram::Return &&
            i + 1 < steps.size())
            w.branchAddress(steps[i + 1].address | 1);
        // Passing a vector turns timestamps on: steps 0, 40, 80 and so on are stamped, the first
        // with 0x300 + 55 = 0x337.
        if (stamps && i % 40 == 0) {
            w.timestamp(stamp += 55);
            stamps->push_back(stamp);
        }
    }
    w.flushAtoms();
    return w.bytes;
}

TEST(ETMv3DecoderTest, RandomProgramsDecodeAsTheWalkAndAsOpenCSD)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const ThumbProgram program = ThumbProgram::random(seed, 5);
        const auto steps = program.walk(seed * 3, 300);
        std::vector<uint64_t> stamps;
        const std::vector<uint8_t> stream = traceOf(program, steps, &stamps);
        std::vector<std::pair<uint32_t, bool>> expected;
        for (const auto &s : steps)
            expected.push_back({s.address, s.executed});

        Decoded ours;
        ours.target.load(program.base, program.image);
        ours.decode(stream);
        OpenCSDPeer peer(false, program.image, program.base);
        const OpenCSDResult theirs = peer.decode(stream);
        std::vector<std::pair<uint32_t, bool>> peerInstructions;
        for (const auto &i : theirs.instructions)
            peerInstructions.push_back({i.address, i.executed});
        EXPECT_EQ(ours.instructions(), expected) << "seed " << seed;
        EXPECT_EQ(peerInstructions, expected) << "seed " << seed;
        EXPECT_TRUE(ours.target.messages.isEmpty());

        std::vector<std::pair<size_t, uint64_t>> ourStamps;
        size_t index = 0;
        // The index is raised before the test, so it counts the stamped item too: a stamp on the
        // first item gives index 1, which is how the peer counts.
        for (const TraceItem &i : ours.items())
            if (++index, i.timestamp)
                ourStamps.push_back({index, i.timestamp});
        EXPECT_EQ(ourStamps, theirs.timestamps) << "seed " << seed;
    }
}

TEST(ETMv3DecoderTest, ExceptionsMatchOpenCSD)
{
    ThumbProgram program;
    for (int i = 0; i < 4; ++i)
        program.plain16(0x3001);
    const int loop = program.newLabel();
    program.bind(loop);
    program.branch(loop); // 0x1008
    program.plain16(0x3101); // 0x100A: the handler
    program.returnBX();
    program.finish();

    ETMv3StreamWriter w;
    w.async();
    w.isync(program.base | 1);
    w.atom(true);
    w.atom(true);
    w.branchAddress(0x100A | 1, 15); // SysTick taken after two instructions
    w.atom(true);
    w.atom(true);
    // The handler's return at 0x100C needs this address; 0x1004 is the first instruction that had
    // not run before the SysTick.
    w.branchAddress(0x1004 | 1); // back from the handler
    w.exceptionExit();
    w.atom(true);
    w.atom(true);
    w.branchAddress(0x100A | 1, 0x23); // an interrupt with a two-byte number
    w.flushAtoms();

    Decoded ours;
    ours.target.load(program.base, program.image);
    ours.decode(w.bytes);
    OpenCSDPeer peer(false, program.image, program.base);
    const OpenCSDResult theirs = peer.decode(w.bytes);

    std::vector<std::pair<size_t, uint32_t>> ourExceptions;
    size_t instructions = 0, exits = 0;
    for (const TraceItem &i : ours.items()) {
        if (i.kind == ExceptionEntered)
            ourExceptions.push_back({instructions, i.value});
        exits += i.kind == ExceptionExited;
        instructions += i.kind <= InstructionNotExecuted;
    }
    EXPECT_EQ(ourExceptions, theirs.exceptions);
    // Two instructions run before the SysTick; the handler's two and those at 0x1004 and 0x1006
    // bring the count to six at the second entry.
    EXPECT_EQ(ourExceptions, (std::vector<std::pair<size_t, uint32_t>>{{2, 15}, {6, 0x23}}));
    EXPECT_EQ(exits, 1u);
    EXPECT_EQ(exits, theirs.exceptionReturns);
}


// Plain instructions from 0x1000, a data load at 0x1010, "B<EQ> ." at 0x1020.
struct PlainTrace : Decoded
{
    PlainTrace()
    {
        for (uint32_t a = 0x1000; a < 0x1010; a += 2)
            target.putHalfwords(a, {0x3001});
        target.putHalfwords(0x1010, {0x6808, 0x7808}); // LDR R0, [R1]; LDRB R0, [R1]
        // The offset byte 0xFE is -2 halfwords, or -4 bytes, and the Thumb PC reads as the
        // instruction's address plus 4, so the branch lands on itself.
        target.putHalfwords(0x1020, {0xD0FE, 0xBF00});
    }
    std::string atoms() { return atomLetters(items()); }
};

std::vector<uint8_t> synced(uint32_t address, const std::vector<uint8_t> &packets)
{
    ETMv3StreamWriter w;
    w.isync(address);
    w.bytes.insert(w.bytes.end(), packets.begin(), packets.end());
    return w.bytes;
}

TEST(ETMv3DecoderTest, PHeadersGiveTheirAtoms)
{
    // With bits 1:0 at 00, bits 5:2 count the E atoms and bit 6 adds an N after them: 0xBC gives
    // 15 E, 0xC4 gives EN. With 10, bit 3 is the first atom and bit 2 the second, set for N: 0x8A
    // gives NE.
    const AtomCase cases[] = {{0x80, ""}, {0x84, "E"}, {0xBC, "EEEEEEEEEEEEEEE"}, {0xC4, "EN"}, {0xC0, "N"},
                              {0x82, "EE"}, {0x8E, "NN"}, {0x86, "EN"}, {0x8A, "NE"}};
    for (const auto &c : cases) {
        PlainTrace t;
        const std::vector<uint8_t> stream = synced(0x1001, {c.header});
        t.decode(stream);
        EXPECT_EQ(t.atoms(), c.atoms) << std::hex << int(c.header);
        // The peer reads format-2 headers the same way.
        OpenCSDPeer peer(false, t.target.image, t.target.imageBase);
        ETMv3StreamWriter sync;
        sync.async();
        // Our decoder starts on the bare I-sync, but OpenCSD waits for an A-sync, so one goes in
        // front of the same bytes.
        std::vector<uint8_t> peerStream = sync.bytes;
        peerStream.insert(peerStream.end(), stream.begin(), stream.end());
        std::string theirs;
        for (const auto &i : peer.decode(peerStream).instructions)
            theirs += i.executed ? 'E' : 'N';
        EXPECT_EQ(theirs, c.atoms) << std::hex << int(c.header);
    }
}

TEST(ETMv3DecoderTest, SynchronisesOnlyOnAnISyncInsideTheImage)
{
    PlainTrace t;
    ETMv3StreamWriter w;
    // The first 0x84 precedes any synchronisation, the second follows only an A-sync, and the
    // third follows an I-sync to an address without code; none may leave an item. The final 0x88
    // is two E atoms, hence 0x1002 and 0x1004.
    w.bytes = {0x84, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x84};
    w.isync(0x8001); // outside the image
    w.bytes.push_back(0x84);
    w.isync(0x1003);
    w.bytes.push_back(0x88);
    t.decode(w.bytes);
    EXPECT_EQ(t.instructions(), (std::vector<std::pair<uint32_t, bool>>{{0x1002, true}, {0x1004, true}}));
}

TEST(ETMv3DecoderTest, TakenThumbBranchToItselfStaysPut)
{
    PlainTrace t;
    // If the branch were followed as not taken, the second atom would be at 0x1023.
    t.decode(synced(0x1021, {0x88}));
    ASSERT_EQ(t.items().size(), 2u);
    EXPECT_EQ(t.items()[1].address, 0x1021u);
}

TEST(ETMv3DecoderTest, DataPacketsKeepTheAddressBitsTheyLeaveOut)
{
    // 0x2E brings five address bytes, 4 | 2 << 28 = 0x20000004, and four value bytes. The 0x84
    // between the packets moves the PC from the LDR to the LDRB. The single address byte 0x10 then
    // replaces only bits 6:0, giving 0x20000010.
    PlainTrace t;
    // LDR with a full address and a word; LDRB with one address byte and a byte.
    t.decode(synced(0x1011, {0x2E, 0x84, 0x80, 0x80, 0x80, 0x02, 0x78, 0x56, 0x34, 0x12, 0x84,
                             0x26, 0x10, 0x99}));
    std::vector<TraceItem> data;
    for (const TraceItem &i : t.items())
        if (i.kind == DataRead || i.kind == DataWrite)
            data.push_back(i);
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].kind, DataRead);
    EXPECT_EQ(data[0].address, 0x20000004u);
    EXPECT_EQ(data[0].size, 4);
    EXPECT_EQ(data[0].value, 0x12345678u);
    EXPECT_EQ(data[1].address, 0x20000010u);
    EXPECT_EQ(data[1].size, 1);
    EXPECT_EQ(data[1].value, 0x99u);
}

TEST(ETMv3DecoderTest, ExceptionExitsReportTheOldestException)
{
    PlainTrace t;
    ETMv3StreamWriter w;
    w.isync(0x1001);
    w.exceptionExit(); // nothing entered yet
    w.branchAddress(0x1001, 11);
    w.branchAddress(0x1001, 15);
    // Two exceptions are open here; the exit names 11, entered first, and not 15.
    w.exceptionExit();
    t.decode(w.bytes);
    std::vector<std::pair<int, uint32_t>> exceptions;
    for (const TraceItem &i : t.items())
        exceptions.push_back({i.kind, i.value});
    EXPECT_EQ(exceptions, (std::vector<std::pair<int, uint32_t>>{
                              {ExceptionEntered, 11}, {ExceptionEntered, 15}, {ExceptionExited, 11}}));
}

TEST(ETMv3DecoderTest, UnknownPacketsAreReportedAndACutOffOneIsDropped)
{
    PlainTrace t;
    // 0x10 is no known header, and decoding goes on at the next byte. The timestamp after 0x42
    // ends while 0x81 still asks for another byte, so the last item keeps a timestamp of 0.
    const std::vector<uint8_t> stream = synced(0x1001, {0x10, 0x84, 0x42, 0x81});
    t.decode(stream);
    EXPECT_EQ(t.atoms(), "E");
    EXPECT_EQ(t.target.messages, QStringList{"unknown packet 0x10 pc is 0x00001001\n"});
    EXPECT_EQ(t.items().back().timestamp, 0u);
}

TEST(ETMv3DecoderTest, ATimestampRunsToItsFirstByteWithoutContinuation)
{
    PlainTrace t;
    // Eleven bytes with the flag, then 0x7F: read as a header, it would be a branch address.
    std::vector<uint8_t> packets = {0x84, 0x42};
    packets.insert(packets.end(), 11, 0x80);
    packets.insert(packets.end(), {0x7F, 0x84});
    t.decode(synced(0x1001, packets));
    EXPECT_EQ(t.instructions(), (std::vector<std::pair<uint32_t, bool>>{{0x1000, true}, {0x1002, true}}));
    EXPECT_TRUE(t.target.messages.isEmpty());
}

} // namespace
