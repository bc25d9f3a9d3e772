// Semihosting requests against a memory image: the parameter blocks of the published protocol in
// their 32- and 64-bit forms, the console, the sandbox, the clock, temporary names, formatted
// writes, the command line and the ways a program exits.
#include "TargetIOServerTestSupport.h"

#include "base/core/HException.h"

#include <QFile>
#include <QThread>
#include <cstring>

namespace {
constexpr uint64_t kSemihostBlock = 0x100;
constexpr uint64_t kSemihostText = 0x2000;
constexpr uint64_t kSemihostBuffer = 0x3000;

class TargetIOServerSemihostTest : public SandboxedTargetIOServerTest
{
protected:
    void SetUp() override { startServer({"alpha", "-x"}); }
    int64_t request(int operation, std::initializer_list<uint32_t> words)
    {
        uint64_t at = kSemihostBlock;
        for (uint32_t word : words) {
            memory.pokeUint32(at, word);
            at += 4;
        }
        return targetIOServerSemihostRequest(server, &memory, operation, kSemihostBlock, true, false, false);
    }
    // A block of 64-bit fields, as a 64-bit program passes it.
    int64_t request64(int operation, std::initializer_list<uint64_t> fields, bool argumentList64Bit = false)
    {
        uint64_t at = kSemihostBlock;
        for (uint64_t value : fields) {
            memory.pokeUint64(at, value);
            at += 8;
        }
        return targetIOServerSemihostRequest(server, &memory, operation, kSemihostBlock, true, true,
                                             argumentList64Bit);
    }
    int64_t at(int operation, uint64_t parameter)
    {
        return targetIOServerSemihostRequest(server, &memory, operation, parameter, true, false, false);
    }
    uint32_t text(const QByteArray &bytes)
    {
        memory.writeBytes(kSemihostText, uint32_t(bytes.size() + 1),
                          reinterpret_cast<const unsigned char *>(bytes.constData()));
        return uint32_t(kSemihostText);
    }
    int64_t open(const QByteArray &name, uint32_t mode) { return request(0x01, {text(name), mode, uint32_t(name.size())}); }
};
}

TEST_F(TargetIOServerSemihostTest, FilesAndConsoleThroughTheirHandles)
{
    EXPECT_EQ(open(":tt", 0), 0);
    EXPECT_EQ(open(":tt", 4), 1);
    EXPECT_EQ(open(":tt", 8), 2);
    // The features file tells the program it may use the extended exit.
    const int64_t features = open(":semihosting-features", 0);
    ASSERT_GE(features, 3);
    EXPECT_EQ(request(0x06, {uint32_t(features), uint32_t(kSemihostBuffer), 8}), 3);
    EXPECT_EQ(bytesAt(kSemihostBuffer, 5), QByteArray("SHFB\x03", 5));
    EXPECT_EQ(request(0x02, {uint32_t(features)}), 0);

    const int64_t file = open("out.txt", 5);
    ASSERT_EQ(file, 3);
    EXPECT_EQ(request(0x05, {uint32_t(file), text("hello"), 5}), 0);
    EXPECT_EQ(request(0x0C, {uint32_t(file)}), 5);
    EXPECT_EQ(request(0x0A, {uint32_t(file), 1}), 0);
    EXPECT_EQ(request(0x09, {uint32_t(file)}), 0);
    EXPECT_EQ(request(0x02, {uint32_t(file)}), 0);
    EXPECT_EQ(request(0x02, {uint32_t(file)}), -1);
    EXPECT_EQ(request(0x13, {}), EBADF);
    // Out of the sandbox, and an unknown mode.
    EXPECT_EQ(open("../outside.txt", 4), -1);
    EXPECT_EQ(open("in.txt", 12), -1);

    // Console text up to a zero byte; each output shows the terminal, and 64-bit blocks say the same.
    EXPECT_EQ(request(0x05, {1, text("to the console\n"), 15}), 0);
    EXPECT_EQ(at(0x04, text("zero-ended\n")), 0);
    EXPECT_EQ(request(0x05, {2, text(QByteArray("err\n\0junk", 9)), 9}), 0);
    EXPECT_EQ(request64(0x05, {1, text("wide\n"), 5}), 0);
    // Data at address 0 is written from there.
    memory.writeBytes(0, 3, reinterpret_cast<const unsigned char *>("at0"));
    EXPECT_EQ(request(0x05, {1, 0, 3}), 0);
    EXPECT_EQ(terminal.text(), "to the console\nzero-ended\nerr\nwide\nat0");
    EXPECT_EQ(host.outputRaised, 5);

    // In the window a console read never waits: without a line it reads nothing and asks for input.
    memory.fill(kSemihostBuffer, 16, '#');
    EXPECT_EQ(request(0x06, {0, uint32_t(kSemihostBuffer), 16}), 16);
    EXPECT_EQ(bytesAt(kSemihostBuffer, 16), QByteArray(16, '#'));
    EXPECT_EQ(host.inputRaised, 1);
    terminal.type("hello\n");
    EXPECT_EQ(request(0x06, {0, uint32_t(kSemihostBuffer), 4}), 0);
    EXPECT_EQ(bytesAt(kSemihostBuffer, 5), "hell#");
    // What did not fit comes first with the next read, line end and all.
    EXPECT_EQ(request(0x06, {0, uint32_t(kSemihostBuffer), 16}), 14);
    EXPECT_EQ(bytesAt(kSemihostBuffer, 3), "o\nl");
    // A host that holds the program waits for the line, then it comes with its end; the rest of the
    // buffer is unread.
    server.setSemihostingReadsWait(true);
    EXPECT_EQ(request(0x06, {0, uint32_t(kSemihostBuffer), 16}), -2);
    terminal.type("6 7\n");
    EXPECT_EQ(request(0x06, {0, uint32_t(kSemihostBuffer), 16}), 12);
    EXPECT_EQ(bytesAt(kSemihostBuffer, 4), "6 7\n");
}

TEST_F(TargetIOServerSemihostTest, CommandLineHostCommandsAndExits)
{
    // The program's name takes the first place, which the argument list keeps empty for it.
    server.setProgramName("prog");
    targetIOServerReset(server, {""});
    EXPECT_EQ(request(0x15, {uint32_t(kSemihostBuffer), 64}), 0);
    EXPECT_EQ(bytesAt(kSemihostBuffer, 5), QByteArray("prog\0", 5));
    targetIOServerReset(server, {"", "alpha", "-x"});
    EXPECT_EQ(request(0x15, {uint32_t(kSemihostBuffer), 64}), 0);
    EXPECT_EQ(bytesAt(kSemihostBuffer, 14), QByteArray("prog alpha -x\0", 14));
    EXPECT_EQ(memory.peekUint32(kSemihostBlock + 4), 13u);
    EXPECT_EQ(request(0x15, {uint32_t(kSemihostBuffer), 14}), 0);
    // A buffer too small for the line and its zero, of 2 GiB or more past the end of memory, or at
    // the end of memory, is the documented error, and nothing is written.
    memory.fill(kSemihostBuffer, 16, '#');
    for (const uint32_t size : {0u, 5u, 13u, 0x80000000u, 0xFFFFFFFFu}) {
        const uint32_t buffer = size >= 0x80000000u ? 0xFFFFFFF8u : uint32_t(kSemihostBuffer);
        EXPECT_EQ(request(0x15, {buffer, size}), -1) << size;
        EXPECT_EQ(bytesAt(kSemihostBuffer, 16), QByteArray(16, '#')) << size;
    }
    EXPECT_EQ(request(0x15, {uint32_t(kSemihostBuffer), 0x80000000u}), 0);
    EXPECT_EQ(bytesAt(kSemihostBuffer, 14), QByteArray("prog alpha -x\0", 14));
    // Host commands run only when the user allows them.
    const QByteArray touch = "touch " + QFile::encodeName(sandbox.filePath("made"));
    EXPECT_EQ(request(0x12, {text(touch), uint32_t(touch.size())}), -1);
    EXPECT_FALSE(QFile::exists(sandbox.filePath("made")));
    TargetIOServerPolicy allowed;
    allowed.fileFolders << sandbox.path();
    allowed.hostCommands = true;
    server.setPolicy(allowed);
    EXPECT_EQ(request(0x12, {text(touch), uint32_t(touch.size())}), 0);
    EXPECT_TRUE(QFile::exists(sandbox.filePath("made")));

    // The argument vector: a pointer per argument, a null one, then the texts.
    EXPECT_EQ(request(0x54, {uint32_t(kSemihostBuffer), 100}), 3);
    EXPECT_EQ(memory.peekUint32(kSemihostBuffer), kSemihostBuffer + 16);
    EXPECT_EQ(bytesAt(kSemihostBuffer + 16, 14), QByteArray("prog\0alpha\0-x\0", 14));

    // The 32-bit exit carries its reason in the parameter; only the extended one carries a status.
    at(0x18, 0x20026);
    EXPECT_EQ(host.exitStatus, 0);
    at(0x18, 0x20023);
    EXPECT_EQ(host.exitStatus, 1);
    request(0x20, {0x20026, 42});
    EXPECT_EQ(host.exitStatus, 42);
    // A 64-bit program's exit passes its reason and status in a block.
    request64(0x18, {0x20026, 3});
    EXPECT_EQ(host.exitStatus, 3);
    EXPECT_EQ(request(0x16, {}), -1);
}

TEST_F(TargetIOServerSemihostTest, FileTableLimitsAndLengths)
{
    QFile input(sandbox.filePath("in.txt"));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    for (int i = 0; i < 300; ++i)
        input.putChar(char('a' + i % 26));
    input.close();
    // Seventeen files at once, in handles 3 to 19.
    for (int handle = 3; handle <= 19; ++handle)
        EXPECT_EQ(open("in.txt", 1), handle);
    // A full table fails like any open, with the reason for SYS_ERRNO; the features file too.
    EXPECT_EQ(open(":semihosting-features", 0), -1);
    EXPECT_EQ(request(0x13, {}), EMFILE);
    EXPECT_EQ(request(0x06, {3, uint32_t(kSemihostBuffer), 400}), 100);
    EXPECT_EQ(request(0x13, {}), 0);
    EXPECT_EQ(open("in.txt", 1), -1);
    EXPECT_EQ(request(0x13, {}), EMFILE);

    // The length leaves the program's place in the file where it was.
    EXPECT_EQ(request(0x0A, {3, 100}), 0);
    EXPECT_EQ(request(0x0C, {3}), 300);
    EXPECT_EQ(request(0x06, {3, uint32_t(kSemihostBuffer), 2}), 0);
    EXPECT_EQ(bytesAt(kSemihostBuffer, 2), "wx");
    // A read past the end gives what was there and the count it did not read.
    EXPECT_EQ(request(0x06, {3, uint32_t(kSemihostBuffer), 300}), 102);
    EXPECT_EQ(request(0x13, {}), 0);

    // The console's length is whether input is waiting.
    EXPECT_EQ(request(0x0C, {0}), 0);
    // An empty line typed is input: the program reads its line end.
    terminal.type("\n");
    EXPECT_EQ(request(0x0C, {0}), 1);
    EXPECT_EQ(request(0x06, {0, uint32_t(kSemihostBuffer), 4}), 3);
    EXPECT_EQ(bytesAt(kSemihostBuffer, 1), "\n");
    EXPECT_EQ(request(0x0C, {0}), 0);
    terminal.type("k");
    EXPECT_EQ(request(0x0C, {0}), 1);
    EXPECT_EQ(request(0x0C, {1}), 0);

    // A debug start closes the program's files.
    targetIOServerReset(server, {});
    EXPECT_EQ(request(0x0C, {3}), -1);
    EXPECT_EQ(request(0x13, {}), EBADF);
    EXPECT_EQ(open("in.txt", 1), 3);
}

TEST_F(TargetIOServerSemihostTest, ClockCountsFromTheDebugStartAndTemporaryNamesAreKeptPerIdentifier)
{
    EXPECT_EQ(request(0x31, {}), 1000);
    QThread::msleep(200);
    EXPECT_EQ(request(0x30, {}), 0);
    EXPECT_GE(memory.peekUint32(kSemihostBlock), 200u);
    EXPECT_EQ(memory.peekUint32(kSemihostBlock + 4), 0u);
    EXPECT_GE(request(0x10, {}), 20) << "centiseconds";
    targetIOServerReset(server, {});
    request(0x30, {});
    EXPECT_LT(memory.peekUint32(kSemihostBlock), 200u);

    const auto name = [&](uint32_t identifier, uint32_t size) {
        memory.fill(kSemihostBuffer, 64, '#');
        EXPECT_EQ(request(0x0D, {uint32_t(kSemihostBuffer), identifier, size}), 0);
        const QByteArray written = bytesAt(kSemihostBuffer, 64);
        return written.left(written.indexOf('#'));
    };
    const QByteArray first = name(7, 64);
    ASSERT_TRUE(first.endsWith('\0')) << first.constData();
    EXPECT_EQ(name(7, 64), first);
    EXPECT_NE(name(8, 64), first);
    // The program can make a file of the name it got.
    EXPECT_EQ(open(first.left(first.size() - 1), 4), 3);
    // A buffer of no bytes takes nothing, and the name is still made; a short one takes its start.
    EXPECT_EQ(name(9, 0), QByteArray());
    EXPECT_EQ(name(9, 64).size(), first.size());
    EXPECT_EQ(name(10, 4).size(), 4);
    EXPECT_EQ(name(10, 64).size(), 4) << "kept as it was first cut";
    // A debug start forgets the names.
    targetIOServerReset(server, {});
    EXPECT_NE(name(7, 64), first);
}

TEST_F(TargetIOServerSemihostTest, FormattedWritesFetchTheirArgumentsAsTheProgramLaidThemOut)
{
    const uint32_t format = text("%d %.1f|");
    const auto writeDouble = [&](uint64_t address, double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        memory.pokeUint64(address, bits);
    };
    // A 32-bit va_list: an int, then a double on its 8-byte boundary when doubles are aligned, and
    // right after the int when they are not.
    memory.pokeUint32(0x500, 0x4000);
    memory.pokeUint32(0x4000, 42);
    writeDouble(0x4008, 1.5);
    memory.pokeUint32(0x504, 0x4100);
    memory.pokeUint32(0x4100, 42);
    writeDouble(0x4104, 2.5);
    EXPECT_EQ(request(0x40, {format, 0x500}), 7);
    memory.pokeUint32(kSemihostBlock + 4, 0x504);
    EXPECT_EQ(targetIOServerSemihostRequest(server, &memory, 0x40, kSemihostBlock, false, false, false), 7);
    EXPECT_EQ(terminal.text(), "42 1.5|42 2.5|");
    EXPECT_EQ(host.outputRaised, 2);

    // An AArch64 va_list: the general and floating-point save areas, doubles 16 bytes apart.
    terminal.clear();
    memory.pokeUint64(0x600 + 8, 0x5040);
    memory.pokeUint64(0x600 + 16, 0x5200);
    memory.pokeUint32(0x600 + 24, uint32_t(-0x40));
    memory.pokeUint32(0x600 + 28, uint32_t(-0x80));
    memory.pokeUint32(0x5000, 5);
    writeDouble(0x5180, 0.5);
    writeDouble(0x5190, 3.5);
    EXPECT_EQ(request64(0x40, {text("%d %.1f %.1f"), 0x600}, true), 9);
    EXPECT_EQ(terminal.text(), "5 0.5 3.5");

    // A format that is an empty text says so.
    terminal.clear();
    EXPECT_EQ(request(0x40, {text(""), 0x500}), 28);
    EXPECT_EQ(terminal.text(), "(null-format-string-pointer)");
    // A block that cannot be read ends the request.
    memory.failingRead = kSemihostBlock + 4;
    try {
        request(0x40, {format, 0x500});
        ADD_FAILURE() << "no exception";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "SYS_WRITEF failed to peek ioblock");
    }
}
