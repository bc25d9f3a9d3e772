// The target I/O server against a memory image: requests as the target library lays them out,
// answers, terminal text, files in the sandbox folder and the requests that stay off.
#include "TargetIOServer.h"
#include "target/terminal/tests/RecordingTerminal.h"
#include "TargetIOServerTestSupport.h"
#include "target/core/tests/TargetTestDoubles.h"
#include "target/memory/TargetMemoryCursor.h"

#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <utility>

namespace {
constexpr uint64_t kBlock = 0x100;
constexpr uint64_t kList = 0x1000;
constexpr uint64_t kStrings = 0x2000;
constexpr uint64_t kBuffer = 0x3000;

class TargetIOServerTest : public SandboxedTargetIOServerTest
{
protected:
    void SetUp() override { startServer({}); }

    // The address of a copy of the text in target memory.
    uint64_t text(const QByteArray &bytes)
    {
        const uint64_t address = nextString;
        memory.writeBytes(address, uint32_t(bytes.size() + 1),
                          reinterpret_cast<const unsigned char *>(bytes.constData()));
        nextString += uint64_t(bytes.size() + 8) & ~uint64_t(3);
        return address;
    }
    int32_t answer() { return int32_t(memory.peekUint32(kBlock)); }
    int32_t scalar(int code, uint64_t value)
    {
        memory.pokeUint32(kBlock, uint32_t(value));
        targetIOServerHandleRequest(server, &memory, &memory, code, kBlock, false);
        return answer();
    }
    int32_t call(int code, std::initializer_list<uint64_t> words, bool aligned = false)
    {
        uint64_t at = kList;
        for (uint64_t word : words) {
            memory.pokeUint32(at, uint32_t(word));
            at += 4;
        }
        memory.pokeUint32(kBlock, uint32_t(kList));
        targetIOServerHandleRequest(server, &memory, &memory, code, kBlock, aligned);
        return answer();
    }
    int32_t open(const char *path, const char *mode) { return call(6, {text(path), text(mode)}); }

    uint64_t nextString = kStrings;
};

TEST_F(TargetIOServerTest, FormattedTerminalOutputReadsIntsLongsAndAlignedDoubles)
{
    // %d of a negative int is negative; %ld of the same word is its unsigned 32-bit value.
    EXPECT_EQ(call(10, {text("%d %ld|"), uint32_t(-5), uint32_t(-5)}), 14);
    EXPECT_EQ(terminal.text(), "-5 4294967291|");
    // Aligned: the double after the format at kList+4 comes from kList+8.
    terminal.clear();
    const double value = 2.5;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    EXPECT_EQ(call(10, {text("%.1f"), 0xdead, bits & 0xFFFFFFFF, bits >> 32}, true), 3);
    EXPECT_EQ(terminal.text(), "2.5");
    // The single-precision variant reads four bytes.
    terminal.clear();
    const float single = 1.5f;
    uint32_t singleBits;
    std::memcpy(&singleBits, &single, sizeof singleBits);
    EXPECT_EQ(call(12, {text("%.2f"), singleBits}), 4);
    EXPECT_EQ(terminal.text(), "1.50");
}

TEST_F(TargetIOServerTest, TerminalOutputKeepsTheFirst1023CharactersAndCountsAll)
{
    EXPECT_EQ(call(10, {text("%2000d"), 7}), 2000);
    EXPECT_EQ(terminal.text().size(), 1023);
    EXPECT_GE(host.outputRaised, 1);
}

TEST_F(TargetIOServerTest, PercentNStoresThroughItsPointerAndLeavesTheListInPlace)
{
    EXPECT_EQ(call(10, {text("ab%ncd%d"), kBuffer, 9}), 5);
    EXPECT_EQ(memory.peekUint32(kBuffer), 2u);
    EXPECT_EQ(terminal.text(), "abcd9");
    // The arguments are read through the shared memory cursor, which ends past the last one.
    EXPECT_EQ(TargetMemoryCursor::address(), kList + 12);
}

TEST_F(TargetIOServerTest, Utf8OutputIsDecodedAcrossRequestsAndBadSequencesAreDropped)
{
    scalar(23, 0xC3);
    EXPECT_EQ(terminal.text(), "");
    scalar(23, 0xA9);
    EXPECT_EQ(terminal.text(), QString(QChar(0xE9)));
    terminal.clear();
    scalar(23, 0xE2);
    scalar(23, 'A');
    EXPECT_EQ(terminal.text(), "");
    call(10, {text("\xF0\x9F\x98\x80")});
    EXPECT_EQ(terminal.text(), QString::fromUtf8("\xF0\x9F\x98\x80"));
}

TEST_F(TargetIOServerTest, CharacterAndTextOutputAnswerAsTheTargetExpects)
{
    EXPECT_EQ(call(19, {0x1E9, 1}), 0xE9);
    EXPECT_EQ(call(20, {text("hi"), 2}), 1);
    EXPECT_EQ(scalar(24, text("line")), 0);
    EXPECT_EQ(call(34, {text("abc\0def"), 1, 7, 1}), 7);
    EXPECT_EQ(terminal.text(), QString(QChar(0xE9)) + "hiline\nabc");
}

TEST_F(TargetIOServerTest, TerminalInputAnswersMinusTwoUntilALineIsTyped)
{
    EXPECT_EQ(call(14, {text("%d"), kBuffer}), -2);
    EXPECT_EQ(host.inputRaised, 1);
    terminal.type("12 34\n");
    EXPECT_EQ(call(14, {text("%d"), kBuffer}), 1);
    EXPECT_EQ(memory.peekUint32(kBuffer), 12u);
    // The rest of the line went with the request.
    EXPECT_EQ(call(14, {text("%d"), kBuffer}), -2);

    terminal.type("-0x10\n-0x10\n-0x10\n");
    EXPECT_EQ(scalar(31, kBuffer), 0);
    const uint64_t signedValue = memory.peekUint64(kBuffer);
    EXPECT_EQ(scalar(32, kBuffer), 0);
    EXPECT_EQ(memory.peekUint64(kBuffer), signedValue);
    EXPECT_EQ(scalar(25, kBuffer), 0);
    EXPECT_EQ(int32_t(memory.peekUint32(kBuffer)), -16);

    // A line longer than the buffer comes in pieces; a line that just fills it leaves its end for
    // the next read, as C's fgets does. Characters take what is left of a line first.
    terminal.type("hello world\nabcde\nnext\nxy\n");
    const std::pair<int, QByteArray> pieces[] = {
        {6, "hello"}, {4, " wo"}, {16, "rld"}, {6, "abcde"}, {6, ""}, {16, "next"}, {2, "x"},
    };
    for (const auto &[size, piece] : pieces) {
        EXPECT_EQ(call(18, {kBuffer, uint64_t(size), 0}), 0) << piece.constData();
        EXPECT_EQ(bytesAt(kBuffer, piece.size() + 1), piece + '\0');
    }
    EXPECT_EQ(scalar(43, 0), 1);
    EXPECT_EQ(scalar(21, 0), 'y');
    EXPECT_EQ(scalar(21, 0), '\n');
    EXPECT_EQ(scalar(43, 0), 0);
    terminal.type(QString(QChar(0xE9)) + QChar(0xFF));
    EXPECT_EQ(scalar(44, 0), 0xE9);
    EXPECT_EQ(scalar(44, 0), 0xFF);  // data, not the -1 of end of input
    EXPECT_EQ(scalar(44, 0), -2);
}

// fread from the terminal takes what a read left of a line first and leaves what it has no room
// for to the next read of any kind; a line that fits leaves nothing behind.
TEST_F(TargetIOServerTest, TerminalItemsKeepTheRestOfALine)
{
    terminal.type("hello world\nabc\n");
    struct Case {
        int code;
        uint64_t size, count;  // item size and count, or buffer size and handle for a line
        int32_t answer;
        QByteArray bytes;
    } cases[] = {
        {33, 1, 5, 5, "hello"},
        {33, 2, 2, 2, " wor"},
        {18, 16, 0, 0, QByteArray("ld\0", 3)},
        {18, 3, 0, 0, QByteArray("ab\0", 3)},
        {33, 1, 8, 1, "c"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(call(c.code, {kBuffer, c.size, c.count, 0}), c.answer) << c.bytes.constData();
        EXPECT_EQ(bytesAt(kBuffer, c.bytes.size()), c.bytes);
    }
    EXPECT_EQ(scalar(43, 0), 0);
}

TEST_F(TargetIOServerTest, FilesOpenReadWriteSeekAndCloseInTheSandbox)
{
    const int32_t handle = open("data.txt", "w+");
    ASSERT_EQ(handle, 3);
    EXPECT_EQ(call(34, {text("0123456789"), 1, 10, uint64_t(handle)}), 10);
    EXPECT_EQ(call(9, {uint64_t(handle), text("<%d>"), 42}), 4);
    EXPECT_EQ(scalar(38, uint64_t(handle)), 14);
    EXPECT_EQ(call(36, {uint64_t(handle), kBuffer}), 0);
    EXPECT_EQ(memory.peekUint32(kBuffer), 0u);  // left at the start
    EXPECT_EQ(call(35, {uint64_t(handle), 3, 0}), 0);
    EXPECT_EQ(call(33, {kBuffer, 1, 4, uint64_t(handle)}), 4);
    EXPECT_EQ(bytesAt(kBuffer, 4), "3456");
    EXPECT_EQ(call(13, {uint64_t(handle), text("%*3c<%d"), kBuffer}), 1);
    EXPECT_EQ(memory.peekUint32(kBuffer), 42u);
    EXPECT_EQ(scalar(8, uint64_t(handle)), 0);
    QFile written(sandbox.filePath("data.txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "0123456789<42>");

    EXPECT_EQ(call(79, {text("data.txt"), text("moved.txt")}), 0);
    EXPECT_EQ(call(78, {text("moved.txt")}), 0);
    EXPECT_FALSE(QFile::exists(sandbox.filePath("moved.txt")));
}

// fwrite takes its items from readable memory only, whatever size and count the target names.
TEST_F(TargetIOServerTest, WrittenItemsComeOnlyFromReadableMemory)
{
    const int32_t handle = open("items.bin", "w");
    ASSERT_EQ(handle, 3);
    const uint64_t buffer = text("0123456789AB");
    struct Case {
        uint64_t unreadable, itemSize, count;
        int32_t answer;
        QByteArray written;
    } cases[] = {
        {buffer, 4, 3, 0, ""},                        // nothing readable: nothing written
        {buffer + 10, 4, 3, 2, "01234567"},           // runs off the end: the readable whole items
        {buffer + 0x10000 + 5, 4, 0x5000, 0x4001, ""}, // across chunks, up to the last whole item
        {0x20010003, 0x10000, 0x10000, 1, ""},        // 4 GiB asked for: what memory holds
    };
    for (const Case &c : cases) {
        memory.failingRead = c.unreadable;
        QFile::resize(sandbox.filePath("items.bin"), 0);
        EXPECT_EQ(scalar(37, uint64_t(handle)), 0);
        const uint64_t from = c.itemSize == 0x10000 ? 0x20000000 : buffer;
        EXPECT_EQ(call(34, {from, c.itemSize, c.count, uint64_t(handle)}), c.answer) << c.count;
        EXPECT_EQ(scalar(7, uint64_t(handle)), 0);
        QFile written(sandbox.filePath("items.bin"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        if (c.answer > 2 || c.itemSize == 0x10000)
            EXPECT_EQ(written.size(), qint64(c.answer) * qint64(c.itemSize));
        else
            EXPECT_EQ(written.readAll(), c.written) << c.count;
    }
    memory.failingRead = ~uint64_t(0);
    // The terminal takes a bounded text, and answers the items it took.
    memory.fill(0x100000, 0x110000, 'x');
    EXPECT_EQ(call(34, {0x100000, 1, 0x110000, 1}), 1 << 20);
    EXPECT_EQ(terminal.text().size(), 1 << 20);
}

// A sink whose writes fail answers the failure, not the count it was asked for.
TEST_F(TargetIOServerTest, WritesToAFullDiskAnswerTheFailure)
{
    TargetIOServerPolicy policy;
    policy.fileFolders << sandbox.path() << "/dev";
    server.setPolicy(policy);
    const int32_t handle = open("/dev/full", "w");
    ASSERT_EQ(handle, 3);
    EXPECT_EQ(call(9, {uint64_t(handle), text("%99999d"), 1}), -1);
    EXPECT_EQ(server.lastError(), ENOSPC);
    memory.fill(0x100000, 0x20000, 'x');
    EXPECT_LT(call(34, {0x100000, 1, 0x20000, uint64_t(handle)}), 0x20000);
    EXPECT_EQ(server.lastError(), ENOSPC);
}

TEST_F(TargetIOServerTest, InvalidHandlesAnswerMinusOneWithEBADF)
{
    for (uint64_t handle : {uint64_t(20), uint64_t(0), uint64_t(5)}) {
        EXPECT_EQ(scalar(8, handle), -1) << handle;
        EXPECT_EQ(server.lastError(), EBADF);
    }
    for (int i = 3; i < 20; ++i)
        ASSERT_EQ(open(QByteArray("f" + QByteArray::number(i)).constData(), "w"), i);
    EXPECT_EQ(open("one-more", "w"), -1);
    targetIOServerReset(server, {});
    EXPECT_EQ(targetIOServerFile(server, 3), nullptr);
}

// A rewind or a temporary file is a host call like any other: the last error is the host's after it.
TEST_F(TargetIOServerTest, RewindAndTemporaryFilesRecordTheHostsError)
{
    const int32_t handle = open("r.txt", "w");
    ASSERT_EQ(handle, 3);
    for (const auto &request : {std::make_pair(37, uint64_t(handle)), std::make_pair(80, uint64_t(0))}) {
        EXPECT_EQ(scalar(8, 20), -1);
        ASSERT_EQ(server.lastError(), EBADF);
        errno = 0;
        EXPECT_GE(scalar(request.first, request.second), 0) << request.first;
        EXPECT_EQ(server.lastError(), 0) << request.first;
    }
}

TEST_F(TargetIOServerTest, FileRequestsReachOnlyTheSandboxFolders)
{
    QTemporaryDir outside;
    QFile secret(outside.filePath("secret"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.close();
    QFile::link(outside.path(), sandbox.filePath("link"));
    const QByteArray out = outside.filePath("secret").toLocal8Bit();
    // Out of bounds is a permission the program lacks; a missing folder inside is missing, as on the host.
    const std::pair<QByteArray, int> refusals[] = {
        {out, EACCES},          {"../x", EACCES},         {"link/secret", EACCES},
        {"link/no/x", EACCES},  {"no/../../x", EACCES},   {"no/such/dir", ENOENT},
        {sandbox.filePath("no/x").toLocal8Bit(), ENOENT},
    };
    for (const auto &[path, error] : refusals) {
        EXPECT_EQ(open(path.constData(), "w"), -1) << path.constData();
        EXPECT_EQ(server.lastError(), error) << path.constData();
        EXPECT_EQ(call(78, {text(path)}), -1) << path.constData();
        EXPECT_EQ(server.lastError(), error) << path.constData();
    }
    EXPECT_EQ(call(79, {text("x"), text(out)}), -1);
    EXPECT_EQ(call(79, {text(out), text("no/x")}), -1);
    EXPECT_EQ(server.lastError(), EACCES);
    EXPECT_TRUE(QFile::exists(outside.filePath("secret")));
    // An absolute name inside the folder is fine.
    EXPECT_EQ(open(sandbox.filePath("inside").toLocal8Bit().constData(), "w"), 3);
}

// The host's environment is the program's; the value goes out only with its zero byte.
TEST_F(TargetIOServerTest, EnvironmentVariablesAnswerTheHostsValueWhenItFits)
{
    qputenv("QUENMARK_IO_TEST", "value");
    qunsetenv("QUENMARK_IO_UNSET");
    EXPECT_EQ(call(82, {text("QUENMARK_IO_TEST"), kBuffer, 6}), 0);
    EXPECT_EQ(bytesAt(kBuffer, 6), QByteArray("value\0", 6));
    EXPECT_EQ(call(82, {text("QUENMARK_IO_TEST"), kBuffer, 5}), -1);
    EXPECT_EQ(call(82, {text("QUENMARK_IO_UNSET"), kBuffer, 64}), -1);
    EXPECT_EQ(call(82, {0, kBuffer, 64}), -1);
    qunsetenv("QUENMARK_IO_TEST");
}

// Any program loaded could run host commands: only the user's setting lets them, and then the
// answer is the host's command status.
TEST_F(TargetIOServerTest, HostCommandsRunOnlyWithTheSettingOn)
{
    const QString marker = sandbox.filePath("ran");
    const QByteArray command = "touch '" + marker.toLocal8Bit() + "'; exit 3";
    const struct {
        const char *value;
        int64_t answer;
    } cases[] = {{nullptr, -1}, {"No", -1}, {"Yes", 3 << 8}};
    for (const auto &c : cases) {
        QFile::remove(marker);
        Settings settings;
        if (c.value)
            settings.setValue("Target/Debug I/O Host Commands", c.value);
        server.setPolicy(TargetIOServerPolicy::fromSettings(settings, {sandbox.path()}));
        EXPECT_EQ(call(83, {text(command)}), c.answer) << (c.value ? c.value : "unset");
        EXPECT_EQ(QFile::exists(marker), c.answer != -1) << (c.value ? c.value : "unset");
    }
    // The session's folders come along: relative names resolve in the first.
    EXPECT_EQ(open("p.txt", "w"), 3);
    EXPECT_TRUE(QFile::exists(sandbox.filePath("p.txt")));
}

TEST_F(TargetIOServerTest, NullDestinationsAreRefused)
{
    memory.recordRaw = true;
    terminal.type("1\n2\n");
    EXPECT_EQ(scalar(25, 0), -1);
    EXPECT_EQ(call(18, {0, 10, 0}), -1);
    EXPECT_EQ(scalar(47, 0), -1);
    EXPECT_EQ(call(33, {0, 1, 10, 0}), -1);
    EXPECT_EQ(call(84, {0, 100}), 0);
    EXPECT_EQ(memory.bytes.count(0), 0u);
    EXPECT_EQ(terminal.inputLineCount(), 2);
}

TEST_F(TargetIOServerTest, ProgramArgumentsArePackedBehindTheirPointers)
{
    targetIOServerReset(server, {"a", "bc"});
    EXPECT_EQ(call(84, {kBuffer, 100}), 2);
    EXPECT_EQ(memory.peekUint32(kBuffer), kBuffer + 12);
    EXPECT_EQ(memory.peekUint32(kBuffer + 4), kBuffer + 14);
    EXPECT_EQ(memory.peekUint32(kBuffer + 8), 0u);
    EXPECT_EQ(bytesAt(kBuffer + 12, 5), QByteArray("a\0bc\0", 5));
    // Only the first fits in 4 + (4 + 2) + 4 bytes less one: the second is left out.
    EXPECT_EQ(call(84, {kBuffer, 12}), 1);
}

TEST_F(TargetIOServerTest, HostServicesAndNonRequests)
{
    scalar(3, 0);
    scalar(5, text("mine"));
    scalar(42, 0);
    call(120, {text("lib.elf"), 0x800, 0});
    call(121, {text("lib.elf")});
    call(122, {text("x+1")});
    scalar(46, 3);
    EXPECT_EQ(host.events, QStringList({"error stack underflow", "error mine", "break", "load lib.elf 2048 -",
                                        "loaded lib.elf", "print x+1"}));
    EXPECT_TRUE(host.exited);
    EXPECT_EQ(host.exitStatus, 3);
    for (int code : {0, 45, 100, 124}) {
        memory.pokeUint32(kBlock, 0x55);
        targetIOServerHandleRequest(server, &memory, &memory, code, kBlock, false);
        EXPECT_EQ(memory.peekUint32(kBlock), 0x55u) << code;
    }
    // 64-bit division stores the quotient behind its arguments, and never traps.
    EXPECT_EQ(call(48, {uint32_t(-100), 0xFFFFFFFF, 7, 0}), 0);
    EXPECT_EQ(int64_t(memory.peekUint64(kList + 16)), -14);
    EXPECT_EQ(call(48, {0, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFF}), 0);
    EXPECT_EQ(call(48, {5, 0, 0, 0}), 0);
}

TEST_F(TargetIOServerTest, CommChannelCommands)
{
    const uint64_t at = text("over the channel");
    EXPECT_EQ(targetIOServerCommand(server, &memory, '@', 1, at, 8), 0);
    EXPECT_EQ(terminal.text(), "over the");
    EXPECT_EQ(targetIOServerCommand(server, &memory, '@', 3, at, 8), -1);
    EXPECT_EQ(targetIOServerCommand(server, &memory, ']', 9, 0, 0), 0);
    EXPECT_EQ(host.exitStatus, 9);
    EXPECT_EQ(targetIOServerCommand(server, &memory, 'x', 0, 0, 0), -1);
}

TEST_F(TargetIOServerTest, TwoServersKeepTheirOwnFilesAndPendingCharacters)
{
    TargetIOServer other;
    RecordingTerminal otherTerminal;
    initTargetIOServerOperations(other, &host, &otherTerminal);
    TargetIOServerPolicy policy;
    policy.fileFolders << sandbox.path();
    other.setPolicy(policy);
    ASSERT_EQ(open("mine", "w"), 3);
    EXPECT_EQ(targetIOServerFile(other, 3), nullptr);
    scalar(23, 0xC3);
    memory.pokeUint32(kBlock, 'B');
    targetIOServerHandleRequest(other, &memory, &memory, 23, kBlock, false);
    EXPECT_EQ(otherTerminal.text(), "B");
    scalar(23, 0xA9);
    EXPECT_EQ(terminal.text(), QString(QChar(0xE9)));
}
}
