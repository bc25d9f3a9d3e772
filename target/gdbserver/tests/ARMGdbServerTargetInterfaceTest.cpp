// The GDB-server target over a scripted server: flash routing while loading, breakpoint records,
// the register mapping, running off a breakpoint and pausing.
#include "ScriptedGdbServer.h"

#include "target/scripts/tests/ScriptingHelper.h"

#include "target/core/tests/TargetProjectFixture.h"
#include "target/core/tests/TargetTestDoubles.h"
#include "target/gdbserver/ARMGdbServerTargetInterface.h"
#include "target/gdbserver/GdbServerClientLink.h"

#include "base/core/HException.h"
#include "base/core/SystemServices.h"
#include "base/link/Endian.h"
#include "base/loadfile/MemorySegmentList.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "project/StandardProjectSystem.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyValue.h"
#include "target/options/GdbServerPropertyClasses.h"
#include "target/options/TargetPropertyRun.h"

#include <atomic>
#include <map>
#include <sys/socket.h>

namespace {

// Flash covers 0x0 to 0xffff in blocks of 0x400 bytes and RAM covers 0x20000000 to 0x2000ffff. The
// erase ranges and the choice between flash and memory packets in the load test follow from these
// numbers.
const QByteArray memoryMap = "<memory-map><memory type=\"flash\" start=\"0x0\" length=\"0x10000\">"
                             "<property name=\"blocksize\">0x400</property></memory>"
                             "<memory type=\"ram\" start=\"0x20000000\" length=\"0x10000\"/></memory-map>";

// A register without a regnum takes the number after the previous one. So r0 to pc are 0 to 15,
// xPSR is set to 25, and primask, basepri, faultmask, control and the second "r13" become 26 to
// 30.
QByteArray targetXml()
{
    QByteArray regs;
    for (int i = 0; i <= 12; ++i)
        regs += "<reg name=\"r" + QByteArray::number(i) + "\" bitsize=\"32\"/>";
    regs += "<reg name=\"sp\" bitsize=\"32\"/><reg name=\"lr\" bitsize=\"32\"/><reg name=\"pc\" bitsize=\"32\"/>"
            "<reg name=\"xPSR\" bitsize=\"32\" regnum=\"25\"/>"
            "<reg name=\"primask\" bitsize=\"1\"/><reg name=\"basepri\" bitsize=\"8\"/>"
            "<reg name=\"faultmask\" bitsize=\"1\"/><reg name=\"control\" bitsize=\"2\"/>"
            "<reg name=\"r13\" bitsize=\"32\"/>";
    return "<target><feature>" + regs + "</feature></target>";
}

// A core behind a scripted server: registers by number, a PC that single steps advance by 2.
struct Core {
    // Keys are the server's register numbers, not the indexes of the target's register file.
    // Reading a number that was not set yields 0, because the map creates the entry.
    std::map<int, uint32_t> registers;
    // The first matching test answers, so order matters: special cases such as the wide Thumb read
    // stand before the general ones, and whatever falls through gets the last line's reply.
    QByteArray handle(const QByteArray &packet)
    {
        if (hangUp)
            return "<close>";
        // A null array means the packet is not part of the handshake; isNull rather than isEmpty
        // keeps an empty reply usable as an answer.
        const QByteArray handshake = ScriptedGdbServer::handshakeReply(packet, features);
        if (!handshake.isNull())
            return handshake;
        // The leading "l" marks the last piece of a transfer, so the whole document goes out in
        // one reply whatever offset and length were asked for.
        if (packet.startsWith("qXfer:memory-map:read::"))
            return ScriptedGdbServer::framed("l" + memoryMap);
        if (packet.startsWith("qXfer:features:read:target.xml:"))
            return ScriptedGdbServer::framed("l" + description);
        // Without a register description the block has the fixed ARM layout of 168 bytes, with r0
        // to r15 in bytes 0 to 63. Bytes 64 and 164 get different status words, so a test can tell
        // which of the two places the client read.
        if (packet == "g" && !features.contains("features")) {
            QByteArray block(168, '\0');
            for (int i = 0; i < 16; ++i)
                Endian::packUINT32(reinterpret_cast<unsigned char *>(block.data()), 4 * i, registers[i], Endian::LittleEndian);
            Endian::packUINT32(reinterpret_cast<unsigned char *>(block.data()), 64, 0x11000000, Endian::LittleEndian);
            Endian::packUINT32(reinterpret_cast<unsigned char *>(block.data()), 164, 0x61000000, Endian::LittleEndian);
            return ScriptedGdbServer::framed(block.toHex());
        }
        // The described block holds r0 to r15 and xPSR, 17 words or 136 hex digits. Registers 26
        // and up are left out, so a client gets them only by asking with "p".
        if (packet == "g") {
            QByteArray hex;
            for (int i = 0; i < 16; ++i)
                hex += word(registers[i]);
            return ScriptedGdbServer::framed(hex + word(registers[25]));
        }
        // Registers 26 to 29 are at most 8 bits wide and are answered with one byte: basepri 0x20
        // is "20000000" as a word and is cut to "20".
        if (packet.startsWith("p")) {
            const int n = packet.mid(1).toInt(nullptr, 16);
            return ScriptedGdbServer::framed(word(registers[n]).left(n >= 26 && n <= 29 ? 2 : 8));
        }
        // The number is the hex text between "P" and "=", so "P1a=01" sets register 26 to 1. A
        // value shorter than four bytes leaves the upper bytes zero, and of a longer one the first
        // four bytes are kept.
        if (packet.startsWith("P")) {
            const int n = packet.mid(1, packet.indexOf('=') - 1).toInt(nullptr, 16);
            unsigned char bytes[4] = {};
            const QByteArray value = QByteArray::fromHex(packet.mid(packet.indexOf('=') + 1));
            memcpy(bytes, value.constData(), size_t(std::min(4, value.size())));
            registers[n] = Endian::unpackUINT32(bytes, 0, Endian::LittleEndian);
            return ScriptedGdbServer::framed("OK");
        }
        if (packet == "\x03")
            return ScriptedGdbServer::framed(interruptReply);
        // This must come before the general read, which would answer 0x2222, a 16-bit Thumb
        // instruction. The bytes 00 f0 form the halfword 0xf000, which tells the client that the
        // instruction at this address is 32 bits wide.
        if (packet.startsWith("m" + QByteArray::number(wideThumbAt, 16) + ",2"))
            return ScriptedGdbServer::framed("00f0");  // the first half of a 32-bit BL
        // Each byte of memory reads as 0x22, since the reply is two '2' digits per byte. A read
        // fails if its range contains refusedRead, not just when it starts there.
        if (packet.startsWith("m")) {
            const uint32_t address = packet.mid(1, packet.indexOf(',') - 1).toUInt(nullptr, 16);
            const int length = packet.mid(packet.indexOf(',') + 1).toInt(nullptr, 16);
            if (refusedRead && refusedRead >= address && refusedRead < address + uint32_t(length))
                return ScriptedGdbServer::framed("E01");
            return ScriptedGdbServer::framed(QByteArray(2 * length, '2'));
        }
        // A called function returns at once: r0 + r3 in r0, stopped where continueStop says.
        if (packet == "vCont;c:0" && continueStop) {
            registers[0] += registers[3];
            registers[15] = continueStop;
            return ScriptedGdbServer::framed("T05");
        }
        // The step reports its stop at once and moves the PC by 2 whatever instruction is there,
        // so a step from 0x100 ends at 0x102.
        if (packet == "vCont;s:0") {
            registers[15] += 2;
            return ScriptedGdbServer::framed("T05");
        }
        // The commas on both sides make the address match whole: 0x400 refuses "Z0,400,2" but not
        // "Z0,4000,2". Removals start with a lower-case "z" and are not refused.
        if (packet.startsWith("Z") && refusedAddress && packet.contains("," + QByteArray::number(refusedAddress, 16) + ","))
            return ScriptedGdbServer::framed("E0e");
        if (packet.startsWith("vFlashErase:" + QByteArray::number(refusedAddress, 16) + ",") && refusedAddress)
            return ScriptedGdbServer::framed("E01");
        // Writes, breakpoint removals and flash commands end up here and are accepted. A continue
        // gets empty text instead of "OK", which reports no stop, so the core counts as running
        // until it is interrupted.
        return ScriptedGdbServer::framed(packet.startsWith("vCont") ? "" : "OK");
    }
    static QByteArray word(uint32_t value)
    {
        unsigned char bytes[4];
        Endian::packUINT32(bytes, 0, value, Endian::LittleEndian);
        return QByteArray(reinterpret_cast<char *>(bytes), 4).toHex();
    }
    // Zero switches off refusedAddress, continueStop and refusedRead, so address 0 itself cannot
    // be refused. wideThumbAt is active from the start, at 0x210.
    uint32_t refusedAddress = 0, continueStop = 0, wideThumbAt = 0x210, refusedRead = 0;
    // The server goes away at the next packet.
    std::atomic<bool> hangUp{false};
    // What a stop brought by the interrupt byte says: T02 when the interrupt stopped the core.
    QByteArray interruptReply = "T02";
    // PacketSize is hexadecimal, so 400 means 1024 bytes. Tests replace this text to offer other
    // sizes; leaving out the features entry also makes "g" answer with the classic block.
    QByteArray features = "PacketSize=400;qXfer:memory-map:read+;qXfer:features:read+;vContSupported+";
    QByteArray description = targetXml();
};

// Connects a real target to the scripted server over a local socket. Tests change core to script
// the server's answers, act on target, and then check the packets the server received.
class ARMGdbServerTargetTest : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        for (const char *name : {"gdb_server_hostname", "gdb_server_port", "gdb_breakpoint_types",
                                 "gdb_server_register_access", "gdb_server_connect_timeout", "gdb_server_command_line",
                                 "gdb_server_allow_memory_access_during_execution", "gdb_server_read_timeout",
                                 "gdb_server_write_timeout"})
            system->addOwnedClass(new PropertyClass(name, PropertyType::String, QString(), QString(), QString(),
                                                    QString(), QString(), 0));
        target.setProjectSystem(system.get());
        target.setProject(project, debug);
        // The target finds this PC when it connects. Several tests rely on it, either by placing a
        // breakpoint on it or by expecting it to be unchanged.
        core.registers[15] = 0x100;
        set("gdb_server_hostname", "127.0.0.1");
        set("gdb_server_register_access", "General and Individual");
        // A scripted server needs no server program.
        set("gdb_server_command_line", "");
        set("gdb_server_port", QString::number(server.port()));
    }
    void TearDown() override
    {
        // The link is closed while the fixture's project and property system still exist, because
        // the target was given both of them in SetUp.
        target.disconnect();
        TargetProjectFixture::TearDown();
    }
    // Returns the packets received since an earlier moment: a test notes server.packets().size()
    // before an action and passes that number as start.
    std::vector<QByteArray> packetsFrom(size_t start)
    {
        const std::vector<QByteArray> all = server.packets();
        return std::vector<QByteArray>(all.begin() + long(start), all.end());
    }

    // The declaration order matters, because members are destroyed in reverse. The target goes
    // first, then the server, whose callback uses core, and core goes last.
    Core core;
    ScriptedGdbServer server{[this](const QByteArray &packet) { return core.handle(packet); }};
    RecordingHelper helper;
    ARMGdbServerTargetInterface target{&helper};
};

} // namespace

TEST_F(ARMGdbServerTargetTest, WhileLoadingFlashTakesFlashCommandsAndRamTakesMemoryWrites)
{
    target.connect(QString(), false);
    const unsigned char bytes[4] = {1, 2, 3, 4};
    // Outside a load even a flash address is written with a plain "M" packet; the same poke is
    // repeated after prepareLoad to show the difference.
    target.pokeBytes(0x10, 4, bytes);
    EXPECT_EQ(server.packetsStartingWith("M10,4:").size(), 1u);
    target.prepareLoad();
    EXPECT_TRUE(target.eraseRequired());
    uint64_t start = 0;
    uint32_t count = 0;
    // An erase grows to whole blocks and reports what it really covered: one byte at 0 becomes
    // 0x400 bytes from 0.
    target.erase(0x0, 1, &start, &count);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(count, 0x400u);
    // The two bytes are 0x7ff and 0x800, on either side of a block border. Both blocks go in one
    // command, from 0x400 with length 0x800.
    target.erase(0x7ff, 2, &start, &count);
    EXPECT_EQ(server.packetsStartingWith("vFlashErase:").back(), "vFlashErase:400,800");
    // This range starts in the last flash block and ends at 0x2000feff in RAM, crossing addresses
    // that the memory map does not describe, so it has to be rejected.
    EXPECT_THROW(target.erase(0xff00, 0x20000000, &start, &count), HException);
    // A refused erase stops the load before anything is written into flash that was not erased.
    core.refusedAddress = 0x800;
    try {
        target.erase(0x800, 1, &start, &count);
        ADD_FAILURE() << "a refused erase went unnoticed";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "GDB server refused to erase flash at 0x00000800");
    }
    core.refusedAddress = 0;
    target.pokeBytes(0x10, 4, bytes);
    target.pokeBytes(0x20000000, 4, bytes);
    target.finishLoad();
    EXPECT_EQ(server.packetsStartingWith("vFlashWrite:10:").size(), 1u);
    EXPECT_EQ(server.packetsStartingWith("M20000000,4:").size(), 1u);
    EXPECT_EQ(server.packetsStartingWith("vFlashDone").size(), 1u);
    EXPECT_FALSE(target.eraseRequired());
    try {
        // The range runs 0x10 bytes past the end of flash. It still must not throw, because after
        // finishLoad an erase request is not carried out.
        target.erase(0xfff0, 0x20, &start, &count);
    } catch (const HException &) {
        FAIL() << "outside a load nothing is erased";
    }
}

// A verify reads whole packets; a read the server refuses fails where the 1024-byte pieces would.
TEST_F(ARMGdbServerTargetTest, AVerifyReadsWholePacketsAndFailsWhereItsPiecesWould)
{
    target.connect(QString(), false);
    // The value 0x22 is what the scripted core returns for any memory it lets the client read, so
    // this buffer matches without writing first.
    const std::vector<unsigned char> expected(40000, 0x22);
    const size_t before = server.packets().size();
    EXPECT_TRUE(target.verify(0x20000000, uint32_t(expected.size()), expected.data()));
    const std::vector<QByteArray> reads = packetsFrom(before);
    // A reply of 1024 characters carries 508 bytes here, two hex digits each plus the framing. The
    // 40000 bytes need 79 reads: 78 full ones of 0x1fc bytes and a last one of 376.
    ASSERT_EQ(reads.size(), (expected.size() + 507) / 508);
    for (size_t i = 0; i + 1 < reads.size(); ++i)
        EXPECT_TRUE(reads[i].startsWith("m") && reads[i].endsWith(",1fc")) << reads[i].constData();

    std::vector<unsigned char> differing = expected;
    differing[30000] = 0x23;
    EXPECT_FALSE(target.verify(0x20000000, uint32_t(differing.size()), differing.data()));

    // Offset 20000 lies in the 1024-byte piece that starts at 19 * 1024 = 19456, or 0x4c00. The
    // error names the start of that piece, not the start of the 508-byte packet that failed.
    core.refusedRead = 0x20000000 + 20000;
    try {
        target.verify(0x20000000, uint32_t(expected.size()), expected.data());
        ADD_FAILURE() << "a refused read went unnoticed";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "GDB server memory read at 0x20004c00 failed");
    }
}

TEST_F(ARMGdbServerTargetTest, TheServerRegistersFillTheRegisterFile)
{
    core.registers[0] = 0x11111111;
    core.registers[13] = 0x20001000;
    core.registers[25] = 0x01000000;
    core.registers[26] = 1;    // primask
    core.registers[27] = 0x20; // basepri
    core.registers[29] = 2;    // control
    core.registers[30] = 0xdead; // "r13": not mapped
    target.connect(QString(), false);
    ARMRegisters &file = *target.armRegisters();
    EXPECT_EQ(file.registerValue(0), 0x11111111u);
    EXPECT_EQ(file.registerValue(13), 0x20001000u);
    EXPECT_EQ(file.registerValue(15), 0x100u);
    // The register file keeps the status register at index 16, while the server numbers it 25.
    EXPECT_EQ(file.registerValue(16), 0x01000000u);
    // Index 19 packs four small registers into one word: control in the top byte, then faultmask,
    // basepri and primask. Here 02, 00, 20 and 01 give 0x02002001.
    EXPECT_EQ(file.registerValue(19), 0x02002001u);

    // Before running, a cache that was never written is sent whole; afterwards only changes go.
    file.setRegisterValue(19, 0x02002000);
    const size_t before = server.packets().size();
    target.stepInstruction();
    ASSERT_TRUE(server.waitForPacket("vCont;s:0"));
    // Clearing the lowest byte of the packed word has to arrive as a write to the server's
    // separate primask register.
    EXPECT_EQ(core.registers[26], 0u);
    // At least r0 to r15 and the status register are written, which makes 17 packets; the step
    // must follow them, or the core would run with old values.
    EXPECT_GE(server.packetsStartingWith("P").size(), 17u);
    EXPECT_EQ(packetsFrom(before).back(), "vCont;s:0");
}

TEST_F(ARMGdbServerTargetTest, BreakpointRequestsBecomeServerRecords)
{
    target.connect(QString(), false);
    struct Case {
        uint32_t flags;
        bool hardware;
        uint32_t address;
        const char *packet;
    } cases[] = {
        {ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction, false, 0x200, "Z0,200,4"},
        {ARMBreakpoint::Execute, true, 0x200, "Z1,200,2"},
        // The ARM kinds of the protocol: a 32-bit Thumb instruction is 3, not its length.
        {ARMBreakpoint::Execute, true, 0x210, "Z1,210,3"},
        {ARMBreakpoint::DataRead | ARMBreakpoint::DataWrite, false, 0x200, "Z4,200,8"},
        {ARMBreakpoint::DataRead, false, 0x200, "Z3,200,8"},
        {ARMBreakpoint::DataWrite, false, 0x200, "Z2,200,8"},
    };
    // Each request passes a length of 8. Execution breakpoints replace it with the instruction
    // kind 2, 3 or 4, while data breakpoints keep it. Clearing the breakpoint must leave no record
    // for the next case.
    for (const Case &c : cases) {
        ARMBreakpoint *breakpoint = target.setBreakpoint(c.address, 8, 0, 0xFFFFFFFF, 0, c.flags, c.hardware);
        ASSERT_EQ(target.server.breakpointRecords().size(), 1u);
        EXPECT_EQ(GdbServerTargetInterfaceImpl::breakpointPacket(*target.server.breakpointRecords()[0], true),
                  c.packet);
        target.clearBreakpoint(breakpoint);
        EXPECT_TRUE(target.server.breakpointRecords().empty());
    }
    // With no access flags there is nothing to break on, so the request is refused before a record
    // exists.
    EXPECT_THROW(target.setBreakpoint(0x200, 4, 0, 0, 0, 0, false), DebuggerBreakpointFailure);

    // Two breakpoints at one place share a record; "Software Only" turns hardware requests round.
    set("gdb_breakpoint_types", "Software Only");
    ARMBreakpoint *a = target.setBreakpoint(0x300, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, true);
    ARMBreakpoint *b = target.setBreakpoint(0x300, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    ASSERT_EQ(target.server.breakpointRecords().size(), 1u);
    EXPECT_EQ(target.server.breakpointRecords()[0]->type, 0);
    // The record counts its users. Clearing the first breakpoint lowers the count to 1 and keeps
    // the record; clearing the second removes it.
    EXPECT_EQ(target.server.breakpointRecords()[0]->uses, 2);
    target.clearBreakpoint(a);
    EXPECT_EQ(target.server.breakpointRecords().size(), 1u);
    target.clearBreakpoint(b);
    EXPECT_TRUE(target.server.breakpointRecords().empty());
}

TEST_F(ARMGdbServerTargetTest, GoStepsOffABreakpointAtThePcAndStopsAtTheNextOne)
{
    target.connect(QString(), false);
    target.setBreakpoint(0x100, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    target.setBreakpoint(0x102, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    size_t before = server.packets().size();
    // The core first steps from 0x100 so that it does not hit the breakpoint it stands on. The
    // step lands on 0x102, which has a breakpoint as well, so the run ends there and no continue
    // is sent.
    target.go();
    EXPECT_EQ(target.armRegisters()->registerValue(15), 0x102u);
    EXPECT_TRUE(server.packetsStartingWith("vCont;c").empty());
    EXPECT_EQ(target.hitBreakpoints().size(), 1u);

    // From 0x102 the step lands on no breakpoint: all records go in and the core runs.
    target.clearBreakpoint(target.findBreakpoint(0x100, false));
    before = server.packets().size();
    target.go();
    ASSERT_TRUE(server.waitForPacket("vCont;c:0"));
    const std::vector<QByteArray> sent = packetsFrom(before);
    // One step goes from 0x102 to 0x104, and the remaining breakpoint is inserted before the
    // continue. Had it gone in later, the core could run past it.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "vCont;s:0"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Z0,102,2"), 1);
    EXPECT_EQ(sent.back(), "vCont;c:0");
}

TEST_F(ARMGdbServerTargetTest, ARefusedBreakpointTakesTheEarlierOnesOutAgain)
{
    // Records go out in the order they were set. 0x300 is accepted, 0x400 is refused and 0x500 is
    // not tried; 0x300 then has to come out again, since the core does not start.
    core.refusedAddress = 0x400;
    target.connect(QString(), false);
    target.setBreakpoint(0x300, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    target.setBreakpoint(0x400, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    target.setBreakpoint(0x500, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    try {
        target.go();
        FAIL() << "the refusal was not reported";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Could not set breakpoint on address 0x00000400 - try removing other breakpoints. See "
                             "GDB server log for more details.");
    }
    EXPECT_EQ(server.packetsStartingWith("z0,300,2").size(), 1u);
    EXPECT_TRUE(server.packetsStartingWith("Z0,500").empty()) << "nothing after the refused one is sent";
    EXPECT_TRUE(server.packetsStartingWith("vCont;c").empty());
}

TEST_F(ARMGdbServerTargetTest, NestedPausesStopARunningCoreOnceAndResumeItOnce)
{
    target.connect(QString(), false);
    target.go();
    // The core answers the interrupt with a stop reply, as a real one would.
    target.beginStoppedAccess();
    target.beginStoppedAccess();
    target.endStoppedAccess(0);
    EXPECT_TRUE(target.isStopped());
    const size_t before = server.packets().size();
    target.endStoppedAccess(0);
    // The 2 waits for the second continue, as go() sent the first one.
    ASSERT_TRUE(server.waitForPacket("vCont;c:0", 2));
    EXPECT_EQ(packetsFrom(before).back(), "vCont;c:0");
    // The interrupt is a bare byte outside any packet, so it is counted among the
    // acknowledgements. One means that the nested pause sent none of its own.
    EXPECT_EQ(server.acknowledgements().count('\x03'), 1);
}

TEST_F(ARMGdbServerTargetTest, FunctionCallsAreRefusedWithoutRunningTheCore)
{
    target.connect(QString(), false);
    // The scripted core could complete the call: it would add r0 and r3 and stop at 0x1FE, the
    // return address 0x1FF without its Thumb bit. The error therefore comes from the target and
    // not from a silent server.
    core.continueStop = 0x1FE;
    const size_t before = server.packets().size();
    try {
        target.executeFunction(0x201, 5, 0, 0, 7, 0x20000F00, 0x1FF, 1000, nullptr, nullptr, "f");
        FAIL() << "a call ran on the server's core";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "execute function timed out f");
    }
    // No breakpoint, register write or run command may go out, so the state of the program is left
    // as it was.
    for (const auto &packet : packetsFrom(before))
        EXPECT_TRUE(!packet.startsWith('Z') && !packet.startsWith('G') && !packet.startsWith('P') &&
                    !packet.startsWith("vCont"))
            << packet.constData();
    EXPECT_EQ(target.armRegisters()->registerValue(15), 0x100u);
}

TEST_F(ARMGdbServerTargetTest, ARefusedConnectionNamesTheSettingsToCheck)
{
    set("gdb_server_port", "1");
    set("gdb_server_connect_timeout", "1");
    try {
        target.connect(QString(), false);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Unable to connect to 127.0.0.1:1.\nCheck GDB Server settings and target connection.");
    }
    // A server program that does not start is named by the command line as set.
    set("gdb_server_command_line", "\"/nonexistent/gdb server\" -port 1");
    // The quoted path contains a space, and the message has to repeat the whole command line with
    // its quotes and arguments.
    try {
        target.connect(QString(), false);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Failed to start \"/nonexistent/gdb server\" -port 1");
    }
    set("gdb_server_command_line", "");
    // The name shows the settings as stored; only connecting refuses a port out of range.
    set("gdb_server_port", "65536");
    // 65536 is one above the highest port number. Building the name does not check it, while
    // connect does and throws before any link exists.
    EXPECT_EQ(target.connectionName(), "127.0.0.1:65536");
    EXPECT_THROW(target.connect(QString(), false), HException);
}

// The IDE watches the connection: a server that goes away shows as a lost connection, and only
// then.
TEST_F(ARMGdbServerTargetTest, AServerThatHangsUpIsSeenAsALostConnection)
{
    EXPECT_TRUE(target.canCheckConnection());
    EXPECT_TRUE(target.needsDisconnectionPolling());
    target.connect(QString(), false);
    // This makes sure there is a link, so that the later result means a lost connection and not
    // one that was never made.
    ASSERT_TRUE(target.server.isConnected());
    EXPECT_FALSE(target.connectionLost());
    // The server closes only when the next packet arrives, so it takes the memory read to bring
    // the loss about; the read fails and the link then reports it.
    core.hangUp = true;
    uint8_t bytes[4];
    EXPECT_ANY_THROW(target.peekBytes(0x20000000, 4, bytes));
    EXPECT_TRUE(target.connectionLost());
}

// A server killed while the core stands halted sends nothing and is asked nothing: the poll of
// the connection sees it all the same.
TEST_F(ARMGdbServerTargetTest, AServerGoneWhileTheCoreIsHaltedIsSeenAsALostConnection)
{
    target.connect(QString(), false);
    EXPECT_FALSE(target.connectionLost());
    // The packet count is the same before and after the check, which shows that polling a halted
    // core does not disturb the server.
    const size_t asked = server.packets().size();
    EXPECT_FALSE(target.connectionLost());
    EXPECT_EQ(server.packets().size(), asked) << "the check sends nothing";
    // Here the server closes by itself, without waiting for a packet as core.hangUp does, so the
    // target has to notice the closed socket without asking anything.
    server.hangUp();
    EXPECT_TRUE(target.connectionLost());
}

// A session selects its project again while the core stands stopped: the registers read from it,
// or set for its start, stay what the next run sends.
TEST_F(ARMGdbServerTargetTest, SelectingTheProjectAgainKeepsTheRegisterCache)
{
    target.connect(QString(), false);
    EXPECT_EQ(target.armRegisters()->registerValue(15), 0x100u);
    // The new stack pointer exists only in the cache at this point. If selecting the project
    // dropped the cache, the value would be lost before the next run could send it.
    target.armRegisters()->writeRegister(13, 0x20001000);
    target.setProject(project, debug);
    EXPECT_EQ(target.armRegisters()->registerValue(15), 0x100u);
    EXPECT_EQ(target.armRegisters()->readRegister(13), 0x20001000u);
}

// The debugger's start puts the program's first registers in the register file: they reach the
// server, and the core runs from them unless it is to stay there.
TEST_F(ARMGdbServerTargetTest, RunFromSendsTheStartRegistersAndRunsUnlessItIsToStay)
{
    target.connect(QString(), false);
    target.armRegisters()->writeRegister(13, 0x20001000);
    // Bit 0 of the start address marks Thumb code and is not part of the PC, so 0x201 arrives as
    // 0x200. The last argument keeps the core halted after the registers are sent.
    target.runFrom(true, 0x201, true);
    EXPECT_EQ(core.registers[15], 0x200u);
    EXPECT_EQ(core.registers[13], 0x20001000u);
    EXPECT_TRUE(server.packetsStartingWith("vCont;c").empty());
    // With the first argument false the address 0 is ignored and the core continues from the PC it
    // already has.
    target.runFrom(false, 0, false);
    ASSERT_TRUE(server.waitForPacket("vCont;c:0"));
    EXPECT_EQ(core.registers[15], 0x200u);
}

// The read time-out bounds receiving and the write time-out sending, not the other way round.
TEST_F(ARMGdbServerTargetTest, TheReadAndWriteTimeoutsReachTheirOwnDirections)
{
    set("gdb_server_read_timeout", "7");
    set("gdb_server_write_timeout", "9");
    target.connect(QString(), false);
    // Reads the limit back from the socket itself. Because 7 and 9 differ, exchanged directions
    // would show.
    const auto seconds = [&](int option) {
        timeval limit{};
        socklen_t length = sizeof limit;
        getsockopt(target.server.link().socket, SOL_SOCKET, option, &limit, &length);
        return limit.tv_sec;
    };
    EXPECT_EQ(seconds(SO_RCVTIMEO), 7);
    EXPECT_EQ(seconds(SO_SNDTIMEO), 9);
}

TEST_F(ARMGdbServerTargetTest, WithoutADescriptionTheClassicBlockCarriesTheRegisters)
{
    // Both packet sizes have room for the 336 hex digits of the block, yet the client picks the
    // status word by size: from byte 164 with 400 and from byte 64 with 3fff.
    for (auto [size, status] : {std::pair<const char *, uint32_t>{"400", 0x61000000}, {"3fff", 0x11000000}}) {
        core.features = QByteArray("PacketSize=") + size;
        // Each pass gets its own server, so the last "G" packet belongs to this pass. The target
        // disconnects before the server leaves scope.
        ScriptedGdbServer plain([this](const QByteArray &packet) { return core.handle(packet); });
        set("gdb_server_port", QString::number(plain.port()));
        core.registers[3] = 0x33;
        target.connect(QString(), false);
        EXPECT_EQ(target.armRegisters()->registerValue(3), 0x33u);
        EXPECT_EQ(target.armRegisters()->registerValue(16), status) << size;
        target.writeRegisters();
        const QByteArray sent = QByteArray::fromHex(plain.packetsStartingWith("G").back().mid(1));
        ASSERT_EQ(sent.size(), 168);
        // The written block carries the status at byte 64 in both passes. Byte 164 repeats it with
        // the small packet size and is zero with the large one.
        EXPECT_EQ(sent.mid(64, 4), QByteArray::fromHex(Core::word(status)));
        EXPECT_EQ(sent.mid(164, 4), QByteArray::fromHex(Core::word(status == 0x11000000 ? 0 : status)));
        target.disconnect();
    }
}

TEST_F(ARMGdbServerTargetTest, CoprocessorRegistersAreReachedByTheServersNames)
{
    // fpscr has no number and takes 41, the one after s3. The block that the scripted core returns
    // for "g" does not follow this description, so the test selects individual register access.
    core.description = "<target><feature><reg name=\"pc\" bitsize=\"32\" regnum=\"15\"/>"
                       "<reg name=\"s3\" bitsize=\"32\" regnum=\"40\"/><reg name=\"fpscr\" bitsize=\"32\"/>"
                       "<reg name=\"d2\" bitsize=\"64\" regnum=\"50\"/></feature></target>";
    core.registers[40] = 0x3f800000;
    core.registers[41] = 0x03000000;
    set("gdb_server_register_access", "Individual Only");
    target.connect(QString(), false);
    uint32_t value = 0;
    // The single-precision number is split over two fields: the 1 gives the upper bits and the 4
    // the lowest bit, so 1 * 2 + 1 selects s3.
    EXPECT_TRUE(target.readCoprocessorRegister(10, 0, 4, 1, 0, value)); // VMOV of s3
    EXPECT_EQ(value, 0x3f800000u);
    EXPECT_TRUE(target.readCoprocessorRegister(10, 7, 0, 1, 0, value)); // VMRS of FPSCR
    EXPECT_EQ(value, 0x03000000u);
    // Register d2 has the server's number 50, which is 32 in hex, and its eight bytes are sent
    // lowest first.
    EXPECT_TRUE(target.writeCoprocessorRegister64(11, 1, 2, 0x1122334455667788ull));
    EXPECT_EQ(server.packetsStartingWith("P32=").back(), "P32=8877665544332211");
    const size_t before = server.packets().size();
    // A register that the server does not name is reported as unavailable by the return value,
    // without sending a packet.
    EXPECT_FALSE(target.readCoprocessorRegister(10, 7, 0, 8, 0, value)); // no "fpexc" on this server
    EXPECT_FALSE(target.readCoprocessorRegister(15, 0, 0, 1, 0, value));
    EXPECT_EQ(server.packets().size(), before);
}

TEST_F(ARMGdbServerTargetTest, ARefusedResetCommandIsAnError)
{
    // This server offers no register description, so the 336 zeros stand for the 168 bytes of the
    // classic register block. Only the monitor command is refused.
    ScriptedGdbServer refusing([](const QByteArray &packet) {
        const QByteArray handshake = ScriptedGdbServer::handshakeReply(packet, "PacketSize=400");
        if (!handshake.isNull())
            return handshake;
        return ScriptedGdbServer::framed(packet.startsWith("qRcmd,") ? "E01" : QByteArray(336, '0'));
    });
    set("gdb_server_port", QString::number(refusing.port()));
    target.connect(QString(), false);
    EXPECT_THROW(target.server.sendResetCommand(), HException);
    EXPECT_EQ(refusing.packetsStartingWith("qRcmd,").back(), "qRcmd," + QByteArray("reset").toHex());
}

TEST_F(ARMGdbServerTargetTest, TheResetAndStopScriptFunctionSendsTheResetCommand)
{
    ScriptingHelper scripts(system.get());
    ARMGdbServerTargetInterface scripted(&scripts);
    scripted.setProjectSystem(system.get());
    scripted.setProject(project, debug);
    scripted.connect(QString(), false);
    scripts.setConnectedTarget(&scripted);
    // The value is only in the cache. After the reset the cache must be invalid, and the next read
    // fetches the core's r0, which is 0, instead of 0x1234.
    scripted.armRegisters()->setRegisterValue(0, 0x1234);
    EXPECT_EQ(scripts.run("TargetInterface.resetAndStop(500)"), "undefined");
    EXPECT_EQ(server.packetsStartingWith("qRcmd,").back(), "qRcmd," + QByteArray("reset").toHex());
    EXPECT_FALSE(scripted.registersAreValid());
    EXPECT_EQ(scripted.armRegisters()->registerValue(0), 0u);
    // TearDown disconnects only the fixture's own target, so this second one has to be closed
    // here.
    scripted.disconnect();
}

// Works with the real property classes instead of the plain string ones, and without a server,
// since these tests do not connect.
class GdbServerPropertiesTest : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        registerPropertyRun(system.get(), GdbServerPropertyClasses::classes(), 0, 15, true, AnyArchitecture);
        target.setProjectSystem(system.get());
        target.setProject(project, debug);
    }
    QString value(const char *name)
    {
        return system->getPropertyValue(project, system->findPropertyClass(name), debug);
    }

    RecordingHelper helper;
    ARMGdbServerTargetInterface target{&helper};
};

TEST_F(GdbServerPropertiesTest, AServerTypeBringsItsDefaultsAndCustomLeavesThemEditable)
{
    std::vector<PropertyValue *> list;
    target.properties(list);
    ASSERT_EQ(list.size(), 15u);
    EXPECT_EQ(list[0]->propertyClass()->name(), "gdb_server_hostname");
    EXPECT_EQ(list[1]->propertyClass()->name(), "gdb_server_type");
    EXPECT_EQ(list[14]->propertyClass()->name(), "gdb_server_write_timeout");
    // Unset, the settings are the classes' defaults; a bad checksum is an error unless asked otherwise.
    EXPECT_EQ(target.server.setting("gdb_server_port"), "2331");
    EXPECT_EQ(target.server.setting("gdb_server_ignore_checksum_errors"), "No");

    PropertyClass *type = system->findPropertyClass("gdb_server_type");
    set("gdb_server_type", "OpenOCD");
    // Storing the type changes no other property; the target writes the type's defaults into the
    // project when it is told of the change.
    target.propertyValueChanged(project, "Common", type);
    EXPECT_EQ(value("gdb_server_port"), "3333");
    EXPECT_EQ(value("gdb_server_reset_command"), "reset halt");
    EXPECT_EQ(value("gdb_server_register_access"), "General and Individual");
    EXPECT_EQ(value("gdb_server_command_line"), "");
    EXPECT_EQ(value("gdb_server_autostart_server"), "No");
    // properties() appends, so without clearing, the indexes below would still point at the values
    // from before the change.
    list.clear();
    target.properties(list);
    EXPECT_TRUE(list[5]->isReadOnly());
    EXPECT_FALSE(list[4]->isReadOnly()); // the port stays editable

    set("gdb_server_port", "4444");
    set("gdb_server_type", "Custom");
    target.propertyValueChanged(project, "Common", type);
    EXPECT_EQ(value("gdb_server_port"), "4444");
    list.clear();
    target.properties(list);
    EXPECT_FALSE(list[5]->isReadOnly());
    // Other properties' changes write nothing.
    target.propertyValueChanged(project, "Common", system->findPropertyClass("gdb_server_port"));
    EXPECT_EQ(value("gdb_server_reset_command"), "reset halt");
}

TEST_F(ARMGdbServerTargetTest, WithoutAccessDuringExecutionAReadStopsTheCoreAndResumesIt)
{
    set("gdb_server_allow_memory_access_during_execution", "No");
    target.connect(QString(), false);
    target.go();
    // T02 runs first and leaves the core running again, which the T05 pass needs. Its stop is the
    // program's own, so after that pass nothing resumes the core.
    for (const char *stop : {"T02", "T05"}) {
        SCOPED_TRACE(stop);
        // T05: the program stopped at a breakpoint before the interrupt came, and stays stopped.
        const bool programStop = stop == QByteArray("T05");
        core.interruptReply = stop;
        // The first pass waits for the continue from go(), the second for the one sent after the
        // first read. The core must be running before the next read interrupts it.
        ASSERT_TRUE(server.waitForPacket("vCont;c:0", programStop ? 2 : 1));
        const size_t before = server.packets().size();
        const auto interrupts = server.acknowledgements().count('\x03');
        EXPECT_EQ(target.peekUint16(0x20000000), 0x2222u);
        EXPECT_EQ(server.acknowledgements().count('\x03'), interrupts + 1) << "stopped for the read";
        EXPECT_EQ(server.packetsStartingWith("m20000000,2").size(), programStop ? 2u : 1u);
        if (!programStop) {
            ASSERT_TRUE(server.waitForPacket("vCont;c:0", 2));
        }
        ASSERT_FALSE(packetsFrom(before).empty());
        EXPECT_EQ(packetsFrom(before).back(), programStop ? "m20000000,2" : "vCont;c:0");
        // Starting from the opposite of the expected result proves that pollStopped sets the flag.
        bool stopped = !programStop;
        target.pollStopped(stopped);
        EXPECT_EQ(stopped, programStop) << "only the program's own stop reaches the debugger";
    }
}

TEST_F(ARMGdbServerTargetTest, TheDebugIOBreakpointIsAHardwareBreakpointOnTheRoutine)
{
    target.connect(QString(), false);
    EXPECT_THROW(target.setDebugIOBreakpoint(true), DebuggerBreakpointFailure) << "a program without the routine";
    target.setDebugIORoutine(0x301);
    target.setDebugIOBreakpoint(true);
    // Switching it on twice must not add a second use, or the single switch-off below would leave
    // the breakpoint in place.
    target.setDebugIOBreakpoint(true);
    // The loader's cache flush keeps it: it is the target's own, not the debugger's.
    target.invalidateCaches(false);
    target.go();
    // The routine address 0x301 has its Thumb bit set; the breakpoint goes to 0x300 as a hardware
    // one of kind 2.
    EXPECT_EQ(server.packetsStartingWith("Z1,300,2").size(), 1u);
    const size_t removed = server.packetsStartingWith("z1,300,2").size();
    target.stop();
    // stop() may return before the core has halted, so the test polls for up to 200 times 10 ms,
    // about two seconds.
    for (int poll = 0; poll < 200 && !target.isStopped(); ++poll)
        QTx::sleepMilliseconds(10);
    EXPECT_EQ(server.packetsStartingWith("z1,300,2").size(), removed + 1) << "out of the server at the stop";
    target.setDebugIOBreakpoint(false);
    target.go();
    // The count covers the whole connection, so it stays at 1 when the second run inserts nothing.
    EXPECT_EQ(server.packetsStartingWith("Z1,300,2").size(), 1u);
}

// The server owns the core, so attaching to a running program has nothing to do on this target.
TEST_F(ARMGdbServerTargetTest, AttachingRunsNoAttachScript)
{
    system->addOwnedClass(new PropertyClass("target_attach_script", PropertyType::String, QString(), QString(),
                                            QString(), QString(), QString(), 0));
    set("target_attach_script", "attached = 1");
    helper.scripts.clear();
    // Attaching succeeds without a connection, and the script set above must not appear among
    // those the helper recorded.
    EXPECT_TRUE(target.attach());
    EXPECT_TRUE(helper.scripts.empty());
}

// Read-only is any segment access but read/write; memory no segment holds is not read-only.
TEST_F(ARMGdbServerTargetTest, ReadOnlyAddressesAreThoseOfSegmentsThatAreNotReadWrite)
{
    target.memorySegments().add(0x0, 0xFFFF, MemorySegment::ReadOnly, false, "FLASH");
    target.memorySegments().add(0x20000000, 0x2000FFFF, MemorySegment::ReadWrite, false, "RAM");
    target.memorySegments().add(0x40000000, 0x40000FFF, MemorySegment::WriteOnly, false, "FIFO");
    // Segment ends are inclusive: 0xffff still belongs to FLASH and 0x10000 to no segment. The
    // write-only FIFO counts as read-only here, because the test is for anything other than
    // read/write.
    for (auto [address, readOnly] : {std::pair<uint64_t, bool>{0x0, true}, {0xFFFF, true}, {0x20000100, false},
                                     {0x40000010, true}, {0x10000, false}, {0x90000000, false}})
        EXPECT_EQ(target.isReadOnlyAddress(address), readOnly) << std::hex << address;
}

// The server catches no exception vector, on a Cortex-M core too: no catch is offered or kept, and
// a run plants nothing of its own on the handlers.
TEST_F(ARMGdbServerTargetTest, NoVectorIsCaughtAndARunPlantsNothingOnTheHandlers)
{
    set("arm_core_type", "Cortex-M3");
    // The project is selected again so that the target takes up the core type set just before.
    target.setProject(project, debug);
    target.connect(QString(), false);
    EXPECT_FALSE(target.supportsVectorCatch());
    EXPECT_EQ(target.vectorCatchKind(), 0);
    target.setVectorCatchMask(0x7F0);
    EXPECT_EQ(target.vectorCatchMask(), 0u);
    const size_t before = server.packets().size();
    target.go();
    ASSERT_TRUE(server.waitForPacket("vCont;c:0"));
    // A breakpoint on a handler would show as "Z", and looking up the handler addresses in memory
    // as "m"; neither may appear before or after the continue.
    for (const QByteArray &packet : packetsFrom(before))
        EXPECT_TRUE(!packet.startsWith('Z') && !packet.startsWith('m')) << packet.constData();
    EXPECT_EQ(target.vectorCatchReason(), 0u);
    EXPECT_EQ(target.stopReason(), 0);
}
