// RTT polls over a memory image: ring output to the terminal, typed input into the down-buffer,
// and descriptors that cannot make the host read or write outside the rings they declare.
#include "TargetRTTImplementation.h"
#include "target/core/tests/TargetTestDoubles.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {
constexpr uint32_t kBlock = 0x1000;
constexpr uint32_t kUpRing = 0x4000;
constexpr uint32_t kDownRing = 0x8000;

// Stands in for the user's terminal: tests queue keystrokes in typed, and written keeps one entry
// for each terminalWrite call, so its size tells how many polls got as far as the terminal.
class TerminalHelper : public RecordingHelper
{
public:
    int terminalRead() override
    {
        if (typed.isEmpty())
            return -1;
        // Without the cast, a byte of 0xFF would become -1 where char is signed and be taken for
        // the end of the input.
        const int character = uint8_t(typed.at(0));
        typed.remove(0, 1);
        return character;
    }
    void terminalWrite(const QString &text) override { written << text; }
    QByteArray typed;
    QStringList written;
};

// The parameter selects the byte order of the memory image, true for big-endian, so each TEST_P
// below runs once in either order.
class TargetRTTImplementationTest : public ::testing::TestWithParam<bool>
{
protected:
    TargetRTTImplementationTest() : memory(GetParam() ? 1 : 0), target(&helper, &memory), rtt(&target) {}

    void SetUp() override
    {
        memory.pokeUint32(kBlock + 16, 1);
        memory.pokeUint32(kBlock + 20, 1);
        // Both rings start out empty, with equal offsets. A test that describes only one of them
        // therefore sees no traffic on the other.
        describe(up(), kUpRing, 1024, 0, 0);
        describe(down(), kDownRing, 16, 0, 0);
        rtt.enableRTT(true, kBlock);
    }
    static uint32_t up() { return kBlock + 24; }
    // One up-buffer of 24 bytes lies in between, so the down descriptor starts at 24 + 24 = 48.
    // This holds for the 32-bit layout with an up count of 1.
    static uint32_t down() { return kBlock + 48; }
    // Fills in the 32-bit layout from the buffer pointer at 4 to the read offset at 16. The first
    // word and the last one are left alone, since the polls make no use of them.
    void describe(uint32_t at, uint32_t buffer, uint32_t size, uint32_t write, uint32_t read)
    {
        memory.pokeUint32(at + 4, buffer);
        memory.pokeUint32(at + 8, size);
        memory.pokeUint32(at + 12, write);
        memory.pokeUint32(at + 16, read);
    }
    void fill(uint32_t address, const QByteArray &bytes)
    {
        memory.writeBytes(address, uint32_t(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()));
    }

    // Members are constructed in this order, and each later one is given the addresses of earlier
    // ones, so the order has to stay.
    TerminalHelper helper;
    RecordingMemory memory;
    StubTarget target;
    TargetRTTImplementation rtt;
};

TEST_P(TargetRTTImplementationTest, OutputWrapsAroundTheRingAndAdvancesTheReadOffset)
{
    // The ring has wrapped: the 24 bytes from 1000 to its end are the older output and the 10 at
    // its start the newer. The terminal must get them in that order, and the read offset must end
    // up equal to the write offset, 10.
    fill(kUpRing, QByteArray(10, 'b'));
    fill(kUpRing + 1000, QByteArray(24, 'a'));
    describe(up(), kUpRing, 1024, 10, 1000);
    rtt.pollRTT(0, false);
    ASSERT_EQ(helper.written.size(), 1);
    EXPECT_EQ(helper.written[0], QString(24, 'a') + QString(10, 'b'));
    EXPECT_EQ(memory.peekUint32(up() + 16), 10u);
}

// Equal offsets mean an empty ring. The terminal is still called once, with an empty text, but the
// target's read offset must not be written again.
TEST_P(TargetRTTImplementationTest, NoNewOutputSendsAnEmptyTextAndWritesNothing)
{
    describe(up(), kUpRing, 1024, 7, 7);
    memory.recordRaw = true;
    rtt.pollRTT(0, false);
    EXPECT_EQ(helper.written, QStringList({""}));
    // rfind with position 0 can match only at the start of the string, so this checks that no
    // recorded call begins with "poke".
    for (const std::string &call : memory.calls)
        EXPECT_EQ(call.rfind("poke", 0), std::string::npos) << call;
}

TEST_P(TargetRTTImplementationTest, ImplausibleUpBuffersAreLeftAlone)
{
    // The size limit is tried from both sides: 0x8000 is refused and 0x7FFF accepted. The other
    // rows have a null buffer, a write offset past the end and a read offset past the end. Whether
    // a row was served shows in the number of terminal calls, not in the text.
    const struct
    {
        uint32_t buffer, size, write, read;
        bool served;
    } cases[] = {
        {kUpRing, 0x8000, 1, 0, false}, {kUpRing, 0x7FFF, 1, 0, true}, {0, 16, 1, 0, false},
        {kUpRing, 16, 17, 0, false},    {kUpRing, 16, 1, 17, false},
    };
    for (const auto &c : cases) {
        helper.written.clear();
        describe(up(), c.buffer, c.size, c.write, c.read);
        rtt.pollRTT(0, false);
        EXPECT_EQ(helper.written.size(), c.served ? 1 : 0) << c.size << " " << c.write << " " << c.read;
    }
    // Disabling ignores the address passed with it, so the next poll must return before it reaches
    // the terminal.
    rtt.enableRTT(false, kBlock);
    helper.written.clear();
    rtt.pollRTT(0, false);
    EXPECT_TRUE(helper.written.isEmpty());
}

TEST_P(TargetRTTImplementationTest, InputWrapsIntoTheDownBuffer)
{
    // With the write offset at 12 and the read offset at 11, (11 + 16 - 12 - 1) % 16 = 14 places
    // are free. All ten characters fit: four up to the end of the ring, six from its start, which
    // leaves the write offset at 22 % 16 = 6.
    describe(down(), kDownRing, 16, 12, 11);
    helper.typed = "0123456789";
    rtt.pollRTT(0, false);
    QByteArray ring(16, '\0');
    memory.readBytes(kDownRing, 16, reinterpret_cast<unsigned char *>(ring.data()));
    EXPECT_EQ(ring.mid(12, 4), "0123");
    EXPECT_EQ(ring.left(6), "456789");
    EXPECT_EQ(memory.peekUint32(down() + 12), 6u);
}

TEST_P(TargetRTTImplementationTest, InputNeverOvertakesTheTargetOrLeavesTheRing)
{
    // The target has read nothing: 15 places are free, the rest waits for the next poll.
    describe(down(), kDownRing, 16, 0, 0);
    helper.typed = QByteArray(20, 'x');
    memory.recordRaw = true;
    rtt.pollRTT(0, false);
    EXPECT_EQ(memory.peekUint32(down() + 12), 15u);
    for (const auto &[address, byte] : memory.bytes)
        if (address >= kDownRing + 16 && address < kDownRing + 0x100)
            ADD_FAILURE() << "wrote outside the ring at " << address;
    // The target has now caught up at 15, which frees 15 places for the five characters still
    // waiting. One goes into the last place and four to the start, so the write offset becomes 20
    // % 16 = 4.
    describe(down(), kDownRing, 16, 15, 15);
    rtt.pollRTT(0, false);
    EXPECT_EQ(memory.peekUint32(down() + 12), 4u);
    // A corrupt write offset writes nothing at all.
    describe(down(), kDownRing, 16, 0x7000, 0);
    helper.typed = "y";
    // Counted after describe has done its own writes, so that growth can come only from the poll.
    const size_t known = memory.bytes.size();
    rtt.pollRTT(0, false);
    EXPECT_EQ(memory.bytes.size(), known);
}

TEST_P(TargetRTTImplementationTest, SixtyFourBitLayout)
{
    // A 64-bit descriptor takes 32 bytes, which puts the down descriptor at 24 + 32 = 56.
    const uint32_t up64 = kBlock + 24, down64 = kBlock + 56;
    memory.pokeUint64(up64 + 8, kUpRing);
    memory.pokeUint32(up64 + 16, 64);
    memory.pokeUint32(up64 + 20, 3);
    memory.pokeUint32(up64 + 24, 0);
    // A marker in the word after the read offset. It must survive the poll, which shows that the
    // offset is written at 24 and as four bytes only.
    memory.pokeUint32(up64 + 28, 0xF1A6);
    memory.pokeUint64(down64 + 8, kDownRing);
    memory.pokeUint32(down64 + 16, 8);
    memory.pokeUint32(down64 + 20, 0);
    memory.pokeUint32(down64 + 24, 0);
    fill(kUpRing, "abc");
    helper.typed = "k";
    rtt.pollRTT(0, true);
    EXPECT_EQ(helper.written, QStringList({"abc"}));
    EXPECT_EQ(memory.peekUint32(up64 + 24), 3u);
    EXPECT_EQ(memory.peekUint32(up64 + 28), 0xF1A6u);
    EXPECT_EQ(memory.peekUint8(kDownRing), 'k');
    EXPECT_EQ(memory.peekUint32(down64 + 20), 1u);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, TargetRTTImplementationTest, ::testing::Values(false, true));
}

#include "GdbServerQemuFixture.h"
#include "ToolRun.h"
#include "debugger/breakpoints/ARMBreakpoint.h"

namespace {
// Keeps its control block in RAM, writes a greeting, then echoes five typed characters in capitals.
const char kRttProgram[] = R"src(
struct Descriptor { const char *name; volatile char *buffer; unsigned size; volatile unsigned write, read; unsigned flags; };
struct ControlBlock { char id[16]; int ups, downs; struct Descriptor up[1], down[1]; };
static volatile char upRing[64], downRing[16];
volatile struct ControlBlock rttControlBlock = {
    "RTT BLOCK", 1, 1, {{"Terminal", upRing, sizeof upRing, 0, 0, 0}}, {{"Terminal", downRing, sizeof downRing, 0, 0, 0}}};

__attribute__((noinline)) void checkpoint(void) { __asm volatile("" ::: "memory"); }

static void put(char c)
{
    volatile struct Descriptor *d = &rttControlBlock.up[0];
    unsigned next = (d->write + 1) % d->size;
    while (next == d->read)
        ;
    d->buffer[d->write] = c;
    d->write = next;
}

static void say(const char *text)
{
    while (*text)
        put(*text++);
}

static int take(void)
{
    volatile struct Descriptor *d = &rttControlBlock.down[0];
    if (d->read == d->write)
        return -1;
    int c = d->buffer[d->read];
    d->read = (d->read + 1) % d->size;
    return c;
}

int main(void)
{
    say("hello over rtt\n");
    checkpoint();
    say("got ");
    for (int n = 0; n < 5;) {
        int c = take();
        if (c >= 0) {
            put(c >= 'a' && c <= 'z' ? c - 32 : c);
            ++n;
        }
    }
    say("\n");
    checkpoint();
    for (;;)
        ;
}
)src";

class TargetRTTQemuTest : public GdbServerQemuFixture
{
};

TEST_F(TargetRTTQemuTest, ExchangesTextWithAProgramThroughTheGdbServer)
{
    writeFile("rtt.c", kRttProgram);
    const QString board = QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello/board/");
    const ToolResult built =
        runTool("ccfront", {"-mcpu=cortex-m3", "-mthumb", "-O1", "-memorymap", board + "MPS2_AN385_MemoryMap.xml",
                            "-placement", board + "flash_placement.xml", "rtt.c", "-o", "rtt.elf"},
                directory.path());
    ASSERT_EQ(built.status, 0) << built.err.constData();
    elf = directory.filePath("rtt.elf");
    startQemu();
    ASSERT_TRUE(connectTarget());
    // The RTT layer reaches the program's memory through the GDB-server target and the terminal
    // through its own host.
    TerminalHelper terminal;
    StubTarget host(&terminal, target.get());
    TargetRTTImplementation rtt(&host);
    rtt.enableRTT(true, symbol("rttControlBlock"));
    // The symbol of a Thumb function has bit 0 set, while the instruction itself lies at the even
    // address, so the bit is cleared for the breakpoint.
    target->setBreakpoint(symbol("checkpoint") & ~1u, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);

    target->go();
    ASSERT_TRUE(waitForStop());
    // Queued before the first poll, so the characters are in the down ring when the program
    // resumes. Its loop ends only after five of them; with fewer it would never reach the second
    // checkpoint.
    terminal.typed = "rtt!x";
    rtt.pollRTT(0, false);
    target->go();
    ASSERT_TRUE(waitForStop());
    rtt.pollRTT(0, false);
    // One entry per poll. The program turns only a to z into capitals, so "rtt!x" comes back as
    // "RTT!X" with the exclamation mark unchanged.
    EXPECT_EQ(terminal.written, QStringList({"hello over rtt\n", "got RTT!X\n"}));
}
}
