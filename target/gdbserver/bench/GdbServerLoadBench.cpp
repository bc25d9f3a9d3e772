// Loading a 1 MiB image into qemu's RAM through its GDB stub and reading it back: our client
// against gdb-multiarch's "load" and "compare-sections" on the same stub in one run, with the ratio.
#include "target/gdbserver/GdbServerClientLink.h"

#include "base/core/HException.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {

// Both clients aim at this address: objcopy places the ELF section here for gdb, and writeMemory
// starts here. The size is 1 << 20, or 1048576 bytes.
constexpr uint32_t ImageAddress = 0x20000000;
constexpr int ImageSize = 1 << 20;

// Listening on port 0 lets the system pick an unused port. The local server closes when the
// function returns, which frees the number for qemu to listen on.
int freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Seconds gdb takes for the commands; output in `output`.
double gdbSeconds(int port, const QString &elf, const QStringList &commands, QByteArray &output)
{
    QStringList arguments{"-batch", "-nx", "-ex", QString("target remote 127.0.0.1:%1").arg(port)};
    for (const QString &command : commands)
        arguments << "-ex" << command;
    // Disconnecting as the last command leaves the stub running when gdb exits, so one qemu
    // process can serve all six gdb sessions and then our three.
    arguments << "-ex" << "disconnect" << elf;
    // The timer starts before the process does, so the result includes gdb's own start-up. main
    // measures that share with an empty command list and subtracts it.
    QElapsedTimer timer;
    timer.start();
    QProcess gdb;
    gdb.setProcessChannelMode(QProcess::MergedChannels);
    gdb.start("gdb-multiarch", arguments);
    gdb.waitForFinished(600000);
    output = gdb.readAll();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    (void)argc, (void)argv;
    for (const char *tool : {"qemu-system-arm", "gdb-multiarch", "arm-none-eabi-objcopy"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            std::fprintf(stderr, "%s is needed\n", tool);
            return 1;
        }
    QTemporaryDir folder;
    QByteArray image(ImageSize, '\0');
    for (int i = 0; i < ImageSize; ++i)
        image[i] = char(QRandomGenerator::global()->generate());
    QFile bin(folder.filePath("image.bin"));
    bin.open(QIODevice::WriteOnly);
    bin.write(image);
    bin.close();
    const QString elf = folder.filePath("image.elf");
    // Raw bytes have no load address, so they are wrapped in an ELF file. The alloc, load and
    // contents flags make gdb's "load" transfer the section, and the address shift moves it from 0
    // to ImageAddress.
    QProcess::execute("arm-none-eabi-objcopy",
                      {"-I", "binary", "-O", "elf32-littlearm", "-B", "arm", "--rename-section",
                       ".data=.image,alloc,load,contents", "--change-addresses", QString::number(ImageAddress),
                       bin.fileName(), elf});

    const int port = freePort();
    QProcess qemu;
    // With -S the processor stays halted, so no guest code changes the RAM between a write and the
    // read that follows.
    qemu.start("qemu-system-arm", {"-M", "mps2-an385", "-S", "-gdb", QString("tcp:127.0.0.1:%1").arg(port),
                                   "-display", "none", "-monitor", "none", "-serial", "none"});
    qemu.waitForStarted();
    // waitForStarted reports only that the process exists; the pause gives the stub time to open
    // its port.
    QThread::msleep(300);

    // The fastest of three runs each, so a busy machine's start-up noise does not swamp the work.
    QByteArray output;
    double gdbStartup = 1e9, gdbTotal = 1e9;
    for (int run = 0; run < 3; ++run) {
        gdbStartup = std::min(gdbStartup, gdbSeconds(port, elf, {}, output));
        gdbTotal = std::min(gdbTotal, gdbSeconds(port, elf, {"load", "compare-sections"}, output));
    }
    // The search is case-sensitive, so "MIS-MATCHED" does not count as "matched". The output is
    // that of the last load session, because each call overwrites it.
    if (!output.contains("matched") || output.contains("MIS-MATCHED")) {
        std::fprintf(stderr, "gdb did not load the image:\n%s\n", output.constData());
        return 1;
    }
    // The floor of one nanosecond keeps the ratio positive if noise makes the load run no slower
    // than the bare start-up.
    const double gdbWork = std::max(gdbTotal - gdbStartup, 1e-9);

    // Fresh contents so our run cannot find gdb's bytes already in place.
    for (int i = 0; i < ImageSize; ++i)
        image[i] = char(~image[i]);
    QByteArray back(ImageSize, '\0');
    double ours = 1e9;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        try {
            // The link is built and destroyed inside the timed section, so connecting and closing
            // count towards our time, just as the transfers do.
            GdbServerClientLink link(nullptr, 32, port, "127.0.0.1", 5, 60, 60, false, 0, QString(), QString());
            if (!link.writeMemory(ImageAddress, ImageSize, reinterpret_cast<const unsigned char *>(image.constData())) ||
                !link.readMemory(ImageAddress, ImageSize, reinterpret_cast<unsigned char *>(back.data()))) {
                std::fprintf(stderr, "the stub refused our transfer\n");
                return 1;
            }
        } catch (const HException &e) {
            std::fprintf(stderr, "error: %s\n", e.message.c_str());
            return 1;
        }
        ours = std::min(ours, timer.nsecsElapsed() / 1e9);
    }
    qemu.kill();
    qemu.waitForFinished();
    if (back != image) {
        std::fprintf(stderr, "what we read back is not what we wrote\n");
        return 1;
    }
    std::printf("1 MiB into qemu's RAM and back through its GDB stub\n");
    std::printf("ours (connect, write, read, fastest of 3): %.3f s\n", ours);
    std::printf("gdb-multiarch (load, compare-sections, fastest of 3): %.3f s (%.3f s start-up taken off)\n", gdbWork,
                gdbStartup);
    std::printf("ratio gdb/ours: %.2f\n", gdbWork / ours);
    return 0;
}
