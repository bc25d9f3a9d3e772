// Semihosting requests against a memory image: the parameter blocks of the published protocol,
// the console, the sandbox, the command line and the ways a program exits.
#include "TargetIOServerTestSupport.h"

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
        return targetIOServerSemihostRequest(server, &memory, operation, kSemihostBlock, true);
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

    EXPECT_EQ(request(0x05, {1, text("to the console\n"), 15}), 0);
    EXPECT_EQ(targetIOServerSemihostRequest(server, &memory, 0x04, text("zero-ended\n"), true), 0);
    EXPECT_EQ(terminal.text(), "to the console\nzero-ended\n");
    // A console read waits for its line, then gets it with its end; the rest of the buffer is unread.
    EXPECT_EQ(request(0x06, {0, uint32_t(kSemihostBuffer), 16}), -2);
    terminal.type("6 7\n");
    EXPECT_EQ(request(0x06, {0, uint32_t(kSemihostBuffer), 16}), 12);
    EXPECT_EQ(bytesAt(kSemihostBuffer, 4), "6 7\n");
}

TEST_F(TargetIOServerSemihostTest, CommandLineHostCommandsAndExits)
{
    server.setProgramName("prog");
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
    EXPECT_EQ(request(0x12, {text("touch made"), 10}), -1);

    // The 32-bit exit carries its reason in the parameter; only the extended one carries a status.
    targetIOServerSemihostRequest(server, &memory, 0x18, 0x20026, true);
    EXPECT_EQ(host.exitStatus, 0);
    targetIOServerSemihostRequest(server, &memory, 0x18, 0x20023, true);
    EXPECT_EQ(host.exitStatus, 1);
    request(0x20, {0x20026, 42});
    EXPECT_EQ(host.exitStatus, 42);
    EXPECT_EQ(request(0x16, {}), -1);
}
