// Listing every local and global of a program with 2,000 variables of nested structure types at
// one stop on qemu: the debugger's listLocals and listGlobals over the registers and memory
// gdb-multiarch dumped there, against gdb-multiarch's "info locals" and "info variables" at the
// same stop, in one run; the ratio.
#include "ElfDwarfFiles.h"
#include "MemorySnapshotDebugger.h"
#include "VariableListBuilder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const int globalCount = 1990;
// The generated code reads l9 and starts each local from the global of the same number, so this
// must be at least 10 and at most globalCount.
const int localCount = 10;

// Counts the rows of a listing.
class RowCounter : public VariableListBuilder
{
public:
    void *addValue(const QString &, const QString &, const ExpressionValue &, const QString &, const QString &) override
    {
        ++rows;
        return nullptr;
    }
    // Goes on growing over every listing given the same counter; nothing resets it.
    long rows = 0;
};

// Waits without a time limit and returns standard output followed by standard error, so a failed
// build's messages can be printed from the result. A crashed program gives status -1.
QByteArray runTool(const QString &program, const QStringList &arguments, int *status = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    if (status)
        *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput() + process.readAllStandardError();
}

// A file that cannot be opened gives an empty array, which main uses to notice a missing memory
// dump.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main()
{
    for (const char *tool : {"arm-none-eabi-gcc", "gdb-multiarch", "qemu-system-arm"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            std::fprintf(stderr, "%s is needed\n", tool);
            return 1;
        }
    QTemporaryDir folder;
    const QString dir = folder.path();
    QByteArray source = "struct Inner { int a; short b; char c[4]; };\n"
                        "struct Middle { struct Inner in[2]; unsigned flags : 3; double d; };\n"
                        "struct Outer { struct Middle m; struct Inner *p; int id; };\n";
    // g0 is all zero and lands in .bss, the others in .data; the linker script puts both in the
    // memory that is dumped.
    for (int i = 0; i < globalCount; ++i)
        source += "struct Outer g" + QByteArray::number(i) + " = {.id = " + QByteArray::number(i) + "};\n";
    source += "volatile int sink;\nvoid Reset_Handler(void)\n{\n";
    for (int i = 0; i < localCount; ++i)
        source += "    struct Outer l" + QByteArray::number(i) + " = g" + QByteArray::number(i) + ";\n";
    // By the marked line every local has its value, and the endless loop after it keeps the
    // handler from returning. The first two words of a Cortex-M vector table are the initial stack
    // pointer and the reset handler, so the stack grows down from 0x20008000.
    source += "    sink = l0.id + l9.id; /* stop */\n    for (;;) ;\n}\n"
              "__attribute__((section(\".vectors\"), used)) const void *vectors[2] = {(void *)0x20008000, "
              "(void *)Reset_Handler};\n";
    const int stopLine = source.left(source.indexOf("/* stop */")).count('\n') + 1;
    {
        // Both files live in this block so that their destructors flush and close them before the
        // compiler reads them.
        QFile file(dir + "/many.c");
        file.open(QIODevice::WriteOnly);
        file.write(source);
        QFile script(dir + "/many.ld");
        script.open(QIODevice::WriteOnly);
        // The vectors come first, at address 0, and KEEP holds them should the linker drop unused
        // sections. Code, .data and .bss share one region up to _end, so a single dump from 0 to
        // _end holds every global, and no start-up code has to copy .data.
        script.write("MEMORY { CODE (rwx) : ORIGIN = 0, LENGTH = 0x400000 }\n"
                     "SECTIONS { .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > CODE\n"
                     "  .data : { *(.data*) } > CODE  .bss : { *(.bss*) *(COMMON) } > CODE  _end = .; }\n");
    }
    const QString elf = dir + "/many.elf";
    int status = 0;
    // At -O0 the locals stay in stack memory, where the stack dump finds them.
    const QByteArray built = runTool("arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb", "-g", "-O0", "-nostdlib",
                                                           "-T", dir + "/many.ld", dir + "/many.c", "-o", elf},
                                     &status);
    if (status != 0) {
        std::fprintf(stderr, "%s", built.constData());
        return 1;
    }

    // Listening on port 0 lets the system choose a free port; the socket is closed again so that
    // qemu can listen there.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    QProcess qemu;
    // -S holds the processor before its first instruction, so the breakpoint is set before any of
    // the program runs.
    qemu.start("qemu-system-arm", {"-M", "mps2-an385", "-S", "-gdb", QStringLiteral("tcp:127.0.0.1:%1").arg(port),
                                   "-nographic", "-monitor", "none", "-serial", "none", "-kernel", elf});
    if (!qemu.waitForStarted())
        return 1;
    // The common start of every gdb session; the -ex commands run in the order given.
    const QStringList connect{"-batch", "-nx", "-ex", QStringLiteral("target remote 127.0.0.1:%1").arg(port)};
    // The frame, the registers and both dumps are taken in one session at the same stop, so they
    // agree with one another. disconnect closes the connection without telling the program to run
    // on, so the timed sessions below find it still stopped there.
    const QByteArray stop = runTool("gdb-multiarch",
                                    QStringList(connect) << "-ex" << QStringLiteral("break many.c:%1").arg(stopLine)
                                                         << "-ex" << "continue" << "-ex" << "info frame" << "-ex"
                                                         << "info registers" << "-ex"
                                                         << QStringLiteral("dump binary memory %1/code.bin 0 &_end").arg(dir)
                                                         << "-ex"
                                                         << QStringLiteral("dump binary memory %1/stack.bin 0x20000000 0x20008000").arg(dir)
                                                         << "-ex" << "disconnect" << elf);
    // gdb's listing time: the fastest session with the two listings less the fastest without them.
    // Each is timed apart on a shared machine, so the two minima are taken before the difference.
    double bare = 1e9, listing = 1e9;
    // Neither session continues the program: both load the ELF file and connect, and differ only
    // in the two listings.
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        runTool("gdb-multiarch", QStringList(connect) << "-ex" << "disconnect" << elf);
        bare = std::min(bare, timer.nsecsElapsed() / 1e9);
        timer.restart();
        runTool("gdb-multiarch", QStringList(connect) << "-ex" << "info locals" << "-ex" << "info variables" << "-ex"
                                                      << "disconnect" << elf);
        listing = std::min(listing, timer.nsecsElapsed() / 1e9);
    }
    // With 0.9 s for the fastest full session and 0.6 s for the fastest bare one, the listings
    // count as 0.3 s.
    const double gdbSeconds = listing - bare;
    // From here on the registers and memory come from the saved text and the dump files, so the
    // emulator is no longer needed.
    qemu.kill();
    qemu.waitForFinished();

    ElfDwarfFiles files;
    MemorySnapshotDebugger debugger(&files);
    debugger.loadProgramFile(Path(elf), 0);
    if (!debugger.firstProgramFile())
        return 1;
    // Each region's address is the one its dump started from. The code region has to stay first,
    // because the check below looks at index 0.
    debugger.snapshot.regions = {{0, readAll(dir + "/code.bin")}, {0x20000000, readAll(dir + "/stack.bin")}};
    // The multiline option lets ^ match at the start of every line of gdb's output; registers with
    // other names are passed over.
    const QRegularExpression reg(QStringLiteral("^(r\\d+|sp|lr|pc)\\s+(0x[0-9a-f]+)"), QRegularExpression::MultilineOption);
    for (auto it = reg.globalMatch(QString::fromUtf8(stop)); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(1);
        // ARM numbers sp, lr and pc as 13, 14 and 15; for the rest the number follows the r, so r7
        // gives 7.
        const uint32_t number = name == "sp" ? 13 : name == "lr" ? 14 : name == "pc" ? 15 : name.mid(1).toUInt();
        debugger.frame.registers[number] = m.captured(2).toULongLong(nullptr, 16);
    }
    // The first "frame at" in the output belongs to the innermost frame, and gdb prints its
    // canonical frame address there.
    const auto frame = QRegularExpression(QStringLiteral("frame at (0x[0-9a-f]+)")).match(QString::fromUtf8(stop));
    debugger.frame.cfa = frame.captured(1).toULongLong(nullptr, 16);
    // Without a pc or a code dump the session did not reach its stop, and gdb's own output is the
    // best explanation to print.
    if (debugger.frame.registers.count(15) == 0 || debugger.snapshot.regions[0].second.isEmpty()) {
        std::fprintf(stderr, "gdb did not stop the program:\n%s", stop.constData());
        return 1;
    }

    const int rounds = 10;
    RowCounter rows;
    QElapsedTimer timer;
    // The first listing is timed by itself and gets its own ratio, so that work done only once
    // does not blur the later figure.
    timer.start();
    debugger.listLocals(&debugger.frame, &rows);
    debugger.listGlobals(&debugger.frame, &rows);
    const double first = timer.nsecsElapsed() / 1e9;
    // Read before the repeats, since the counter would otherwise hold the rows of all eleven
    // listings.
    const long rowsPerListing = rows.rows;
    // The fastest of the later listings: other work on the machine only ever adds time.
    double again = 1e9;
    for (int round = 0; round < rounds; ++round) {
        timer.restart();
        // Each listing binds the frame again, which forgets the last listing's variables.
        debugger.listLocals(&debugger.frame, &rows);
        debugger.listGlobals(&debugger.frame, &rows);
        again = std::min(again, timer.nsecsElapsed() / 1e9);
    }
    std::printf("%d globals and %d locals of nested structure types, %ld rows per listing with values\n", globalCount,
                localCount, rowsPerListing);
    std::printf("ours: %.1f ms the first listing, %.1f ms the fastest later one\n", first * 1e3, again * 1e3);
    std::printf("gdb-multiarch: %.1f ms for info locals + info variables (start-up taken off)\n", gdbSeconds * 1e3);
    // A ratio above 1 means gdb took longer: 300 ms against 20 ms prints 15.0.
    std::printf("ratio gdb/ours: %.1f (first listing), %.1f (later)\n", gdbSeconds / first, gdbSeconds / again);
    return 0;
}
