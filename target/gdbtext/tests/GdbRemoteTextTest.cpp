// Hexadecimal reply decoding and log text of the GDB remote protocol client, by the rules and
// against what gdb-multiarch itself exchanges with qemu's stub.
#include "GdbRemoteText.h"
#include "FreePort.h"
#include "QemuGdbStub.h"
#include "ToolRun.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray decode(const char *text, int maximum = 16)
{
    unsigned char buffer[16] = {};
    const int n = hexToBytes(buffer, text, maximum);
    return QByteArray(reinterpret_cast<const char *>(buffer), n);
}

TEST(GdbRemoteTextTest, HexRepliesDecodeWithRunLengthsAndLimits)
{
    const struct
    {
        const char *text;
        int maximum;
        QByteArray bytes;
    } cases[] = {
        {"0* ", 16, QByteArray(2, '\0')},  // 0 repeated 3 more times
        {"ab12", 1, "\xab"},
        {"ab12", 16, "\xab\x12"},
        {"abc", 16, "\xab"},               // a lone high nibble is not counted
        {"f*!f", 16, "\xff\xff\xff"},     // '!' is 33: f and 4 more f, then one more
        {"xx01", 16, QByteArray("\x00\x01", 2)}, // an unavailable register reads as 0
        {"", 16, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decode(c.text, c.maximum).toHex(), c.bytes.toHex()) << c.text;
    // Anything else, an asterisk without a count among them, is no reply at all.
    unsigned char scratch[16];
    for (const char *bad : {"1*\x1d" "2", "0g", "12 34", "-1"})
        EXPECT_EQ(hexToBytes(scratch, bad, 16), -1) << bad;
    // A server's upper-case digits mean the same bytes.
    EXPECT_EQ(decode("AbcD").toHex(), "abcd");
    EXPECT_EQ(hexToBytes(nullptr, "00", 1), 0);
    unsigned char byte = 0;
    EXPECT_EQ(hexToBytes(&byte, nullptr, 1), 0);
}

TEST(GdbRemoteTextTest, LogTextShowsNonPrintingBytesInHex)
{
    EXPECT_EQ(gdbLogText("\x24\x0d\xff", 3), "$[0d][ff]");
    EXPECT_EQ(gdbLogText("m0,4\x7f\x01", -1), "m0,4\x7f[01]");
    EXPECT_EQ(gdbLogText("a\0b", 3), "a[00]b");
}

// gdb-multiarch reads memory from qemu's stub; the replies it logs decode to the bytes it prints.
TEST(GdbRemoteTextTest, RepliesGdbReceivesDecodeToTheBytesItShows)
{
    if (!QFileInfo::exists("/usr/bin/gdb-multiarch") || !QFileInfo::exists("/usr/bin/qemu-system-arm"))
        GTEST_SKIP() << "gdb-multiarch or qemu-system-arm missing";
    QTemporaryDir work;
    writeWholeFile(work.filePath("v.s"), ".section .vectors,\"a\"\n.word 0x20001000, 9\n.byte 0,0,0,0,0,0,0,7\n"
                                         "b .\n");
    ASSERT_EQ(runTool("/usr/bin/arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb", "-nostdlib", "-Ttext=0", "v.s",
                                                     "-o", "v.elf"},
                      work.path())
                  .status,
              0);
    int port = 0;
    QProcess qemu;
    ASSERT_TRUE(startQemuGdbStub(qemu, "mps2-an385", port, work.filePath("v.elf")));
    const ToolResult gdb = runTool("/usr/bin/gdb-multiarch",
                                   {"-nx", "-batch", "-ex", "set architecture arm", "-ex", "set debug remote 1", "-ex",
                                    QStringLiteral("target remote 127.0.0.1:%1").arg(port), "-ex", "x/16xb 0", "-ex",
                                    "kill"});
    qemu.kill();
    qemu.waitForFinished();
    const QString log = QString::fromLatin1(gdb.out + gdb.err);
    // Each memory read gdb sent and the reply it received, decoded into one image.
    QMap<uint32_t, char> image;
    QRegularExpressionMatchIterator exchanges = QRegularExpression(
        R"(Sending packet: \$m([0-9a-f]+),([0-9a-f]+)#..\n(?:.*Received Ack\n)?.*Packet received: ([0-9a-f*]*)\n)")
                                                    .globalMatch(log);
    while (exchanges.hasNext()) {
        const QRegularExpressionMatch m = exchanges.next();
        const uint32_t address = m.captured(1).toUInt(nullptr, 16);
        const QByteArray bytes = decode(m.captured(3).toLatin1().constData(), m.captured(2).toInt(nullptr, 16));
        for (int i = 0; i < bytes.size(); ++i)
            image[address + uint32_t(i)] = bytes[i];
    }
    QByteArray shown;
    QRegularExpressionMatchIterator printed =
        QRegularExpression(R"(\t0x([0-9a-f]{2})\b)").globalMatch(log.mid(log.indexOf(QLatin1String("0x0:"))));
    while (printed.hasNext())
        shown.append(char(printed.next().captured(1).toInt(nullptr, 16)));
    QByteArray decoded;
    for (uint32_t address = 0; address < 16; ++address)
        decoded.append(image.value(address, '?'));
    EXPECT_EQ(shown.left(16).toHex(), "00100020090000000000000000000007") << log.toStdString();
    EXPECT_EQ(decoded.toHex(), shown.left(16).toHex());
}
}
