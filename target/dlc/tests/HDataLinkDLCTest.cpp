// The DLC requests against a scripted link for their exact framing, and against the device program
// built here and run on qemu behind its first UART.
#include "target/dlc/HDataLinkDLC.h"
#include "FreePort.h"
#include "target/gdbserver/tests/GdbServerQemuFixture.h"

#include "base/core/HException.h"
#include "base/link/HClientSocketLink.h"
#include "base/link/HDataLink.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records what is written and hands out the scripted reply bytes, fewer when they run out.
class ScriptedLink : public HDataLink
{
public:
    int read(unsigned char *buffer, int count) override
    {
        const int n = std::min(count, int(reply.size()));
        memcpy(buffer, reply.constData(), size_t(n));
        reply.remove(0, n);
        reads.push_back(count);
        return n;
    }
    int write(const unsigned char *buffer, int count) override
    {
        written.append(reinterpret_cast<const char *>(buffer), count);
        return count;
    }
    QByteArray reply, written;
    std::vector<int> reads;
};

const char *deviceProgram = R"(
#define UART ((volatile unsigned *)0x40004000)
static unsigned char rx(void) { while (!(UART[1] & 2)) ; return UART[0]; }
static void tx(unsigned char c) { while (UART[1] & 1) ; UART[0] = c; }
static unsigned rx32(void) { unsigned v = 0; for (int i = 0; i < 4; i++) v |= (unsigned)rx() << (8 * i); return v; }
static void tx32(unsigned v) { for (int i = 0; i < 4; i++) tx(v >> (8 * i)); }
typedef unsigned (*function)(unsigned, unsigned, unsigned, unsigned);
unsigned char region[256] __attribute__((aligned(4)));
unsigned add4(unsigned a, unsigned b, unsigned c, unsigned d) { return a + b + c + d; }
unsigned invert(unsigned p, unsigned n, unsigned x, unsigned y)
{
    unsigned char *bytes = (unsigned char *)p;
    for (unsigned i = 0; i < n; i++) bytes[i] = ~bytes[i];
    return n + x + y;
}
void Reset_Handler(void)
{
    UART[4] = 16;
    UART[2] = 3;
    for (;;) {
        unsigned char request = rx();
        if (request == 11) { tx32((unsigned)region); tx32(sizeof region); }
        else if (request == 12) {
            unsigned char *a = (unsigned char *)rx32(); unsigned n = rx32();
            for (unsigned i = 0; i < n; i++) a[i] = rx();
            tx(1);
        } else if (request == 13) {
            unsigned char *a = (unsigned char *)rx32(); unsigned n = rx32();
            tx(1);
            for (unsigned i = 0; i < n; i++) tx(a[i]);
        } else if (request == 14) {
            function f = (function)rx32(); unsigned a0 = rx32(), a1 = rx32(), a2 = rx32(), a3 = rx32();
            tx32(f(a0, a1, a2, a3));
        } else if (request == 15) {
            unsigned char noReply = rx();
            unsigned char *wa = (unsigned char *)rx32(); unsigned w = rx32();
            function f = (function)rx32(); unsigned a0 = rx32(), a1 = rx32(), a2 = rx32(), a3 = rx32();
            unsigned char *ra = (unsigned char *)rx32(); unsigned r = rx32();
            for (unsigned i = 0; i < w; i++) wa[i] = rx();
            unsigned result = f(a0, a1, a2, a3);
            if (!noReply) { tx(1); tx32(result); tx(1); for (unsigned i = 0; i < r; i++) tx(ra[i]); }
        }
    }
}
__attribute__((section(".vectors"), used)) const void *vectors[2] = {(void *)0x20008000, (void *)Reset_Handler};
)";

const char *linkerScript = R"(
MEMORY { FLASH (rx) : ORIGIN = 0, LENGTH = 0x40000  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 0x10000 }
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > FLASH
  .bss : { *(.bss*) *(COMMON) } > RAM
  /DISCARD/ : { *(.ARM.*) *(.comment) }
}
)";

} // namespace

TEST(HDataLinkDLC, RequestsAndRepliesHaveTheirExactLengths)
{
    ScriptedLink link;
    HDataLinkDLC dlc(&link);
    unsigned start = 0, size = 1;
    link.reply = QByteArray("\x00\x10\x00\x20\x00\x00\x00\x00", 8);
    EXPECT_FALSE(dlc.queryRegion(start, size));
    EXPECT_EQ(start, 0x20001000u);

    link.written.clear();
    link.reply = QByteArray(1, '\0');
    EXPECT_EQ(dlc.poke(0x20000000, 0, nullptr), 0);
    EXPECT_EQ(link.written, QByteArray("\x0c\x00\x00\x00\x20\x00\x00\x00\x00", 9));

    link.written.clear();
    link.reads.clear();
    dlc.transact(0x100, 2, "ab", nullptr, 0x201, 1, 2, 3, 4, nullptr, 0x300, 8, nullptr, nullptr);
    EXPECT_EQ(link.written.size(), 40);
    EXPECT_EQ(link.written[1], 1);
    EXPECT_TRUE(link.reads.empty());

    int status2 = -1;
    link.reply = QByteArray("\x01\x05\x00\x00\x00\x07xyz", 9);
    dlc.transact(0x100, 0, nullptr, nullptr, 0x201, 0, 0, 0, 0, nullptr, 0x300, 3, nullptr, &status2);
    EXPECT_EQ(status2, 7);
    EXPECT_EQ(link.reads.back(), 9);

    link.reply = QByteArray("\x01\x02\x03", 3);
    try {
        dlc.call(0x201, 0, 0, 0, 0);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "read timed out");
    }
}

TEST(HDataLinkDLC, TheDeviceProgramOnQemuAnswersEveryRequest)
{
    for (const char *tool : {"qemu-system-arm", "arm-none-eabi-gcc", "arm-none-eabi-nm"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    QTemporaryDir directory;
    for (auto [name, text] : {std::pair<const char *, const char *>{"dlc.c", deviceProgram}, {"dlc.ld", linkerScript}}) {
        QFile file(directory.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const QString built = runPeer("arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb", "-O1", "-nostdlib", "-T", "dlc.ld",
                                                    "-e", "Reset_Handler", "dlc.c", "-o", "dlc.elf"},
                              directory.path());
    const QString elf = directory.filePath("dlc.elf");
    ASSERT_TRUE(QFile::exists(elf)) << built.toStdString();
    const QString symbols = runPeer("arm-none-eabi-nm", {elf});
    auto address = [&](const char *name) {
        return QRegularExpression(QString("([0-9a-f]{8}) \\w %1\\n").arg(name)).match(symbols).captured(1).toUInt(
            nullptr, 16);
    };

    const int port = freeLocalPort();
    QProcess qemu;
    qemu.start("qemu-system-arm", {"-M", "mps2-an385", "-display", "none", "-monitor", "none", "-serial",
                                   QString("tcp:127.0.0.1:%1,server=on,wait=off").arg(port), "-kernel", elf});
    ASSERT_TRUE(qemu.waitForStarted());
    {
        HClientSocketLink link(port, "127.0.0.1", 10);
        link.setReceiveTimeout(10);
        HDataLinkDLC dlc(&link);
        unsigned start = 0, size = 0;
        ASSERT_TRUE(dlc.queryRegion(start, size));
        EXPECT_EQ(start, address("region"));
        EXPECT_EQ(size, 256u);

        const char data[] = "DLC data block";
        EXPECT_EQ(dlc.poke(start, sizeof data, data), 1);
        char back[sizeof data] = {};
        EXPECT_EQ(dlc.peek(start, sizeof data, back), 1);
        EXPECT_STREQ(back, data);

        // Thumb functions are called at their address plus one.
        EXPECT_EQ(dlc.call(address("add4") | 1, 1, 20, 300, 4000), 4321u);

        const unsigned char bytes[4] = {0x00, 0x0f, 0xf0, 0xff};
        unsigned char inverted[4] = {};
        int status = 0, status2 = 0;
        unsigned result = 0;
        dlc.transact(start + 64, 4, bytes, &status, address("invert") | 1, start + 64, 4, 10, 100, &result, start + 64,
                     4, inverted, &status2);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(status2, 1);
        EXPECT_EQ(result, 114u);
        EXPECT_EQ(QByteArray(reinterpret_cast<char *>(inverted), 4), QByteArray("\xff\xf0\x0f\x00", 4));

        // No outputs: the device answers nothing and the next request still pairs with its reply.
        dlc.transact(start + 64, 4, bytes, nullptr, address("add4") | 1, 0, 0, 0, 0, nullptr, 0, 0, nullptr,
                     nullptr);
        EXPECT_EQ(dlc.peek(start + 64, 4, inverted), 1);
        EXPECT_EQ(QByteArray(reinterpret_cast<char *>(inverted), 4), QByteArray(reinterpret_cast<const char *>(bytes), 4));
    }
    qemu.kill();
    qemu.waitForFinished();
}
