/*
 * Runs a small ARM program under qemu's GDB stub so that gdb-multiarch and the target under test
 * can be asked the same questions. SetUp makes the target, buildProgram compiles the program, and
 * startQemu starts the stub and copies its port into the target's settings. A test that runs the
 * program has to build it before startQemu, because elf is what gets passed to qemu. gdb and the
 * target take turns on the stub, so one disconnects before the other connects. TearDown undoes
 * this in reverse order.
 */
#include "GdbServerQemuFixture.h"
#include "FreePort.h"
#include "QemuGdbStub.h"

#include "ToolRun.h"

#include "base/core/HException.h"
#include "settings/PropertyClass.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

namespace {

// The vector table holds the initial stack pointer and the reset address. noinline gives tick an
// address of its own for breakpoints, and volatile keeps the store to counter in memory for
// watchpoints. The smallest table entry is 1, so counter changes on each pass: at 17 the index is
// 17 & 15 = 1, which adds 2 plus buffer[0].
const char *programSource = R"(
volatile unsigned counter;
const unsigned table[16] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597};
unsigned char buffer[32] = "initialised data";
__attribute__((noinline)) void tick(void) { counter += table[counter & 15] + buffer[0]; }
void Reset_Handler(void) { for (;;) tick(); }
__attribute__((section(".vectors"), used)) const void *vectors[2] = {(void *)0x20001000, (void *)Reset_Handler};
)";

// KEEP places the vectors first, at address 0, where the core looks for its stack pointer and, at
// 4, its reset address. .data is linked for RAM but loaded behind the code in flash.
const char *linkerScript = R"(
MEMORY { FLASH (rx) : ORIGIN = 0, LENGTH = 0x40000  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 0x10000 }
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > FLASH
  .data : { *(.data*) } > RAM AT > FLASH
  .bss : { *(.bss*) } > RAM
  /DISCARD/ : { *(.ARM.*) *(.comment) }
}
)";

} // namespace

void GdbServerQemuFixture::SetUp()
{
    TargetProjectFixture::SetUp();
    // A skip here keeps the test body from running and leaves target null.
    for (const char *tool : {"qemu-system-arm", "arm-none-eabi-gcc", "gdb-multiarch"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    for (const char *name : {"gdb_server_hostname", "gdb_server_port", "gdb_server_reset_command",
                             "gdb_server_command_line", "gdb_server_autostart_server", "gdb_server_log_file",
                             "gdb_breakpoint_types", "gdb_server_register_access",
                             "gdb_server_allow_memory_access_during_execution"})
        system->addOwnedClass(new PropertyClass(name, PropertyType::String, QString(), QString(), QString(),
                                                QString(), QString(), 0));
    target = std::make_unique<ARMGdbServerTargetInterface>(&helper);
    target->setProjectSystem(system.get());
    target->setProject(project, debug);
    set("gdb_server_hostname", "127.0.0.1");
    set("gdb_server_autostart_server", "No");
}

void GdbServerQemuFixture::TearDown()
{
    // target is null when SetUp skipped the test. Disconnecting comes before stopQemu so that the
    // stub is still there to answer.
    if (target)
        target->disconnect();
    // The target holds a plain pointer to the project system, so it goes before the base class
    // tears down.
    target.reset();
    stopQemu();
    TargetProjectFixture::TearDown();
}

QString runPeer(const QString &program, const QStringList &arguments, const QString &directory)
{
    const ToolResult result = runTool(QStandardPaths::findExecutable(program), arguments, directory);
    // Both streams are joined, so callers pick out what they need by pattern.
    return QString::fromLocal8Bit(result.out + result.err);
}

void GdbServerQemuFixture::buildProgram(const char *cpu)
{
    writeFile("app.c", programSource);
    writeFile("app.ld", linkerScript);
    const QString output = runPeer("arm-none-eabi-gcc", {QString("-mcpu=") + cpu, "-mthumb", "-O1", "-g", "-nostdlib",
                                                     "-T", "app.ld", "app.c", "-o", "app.elf"},
                               directory.path());
    elf = directory.filePath("app.elf");
    // A failed assertion returns from this function alone; the calling test carries on with the
    // failure recorded.
    ASSERT_TRUE(QFile::exists(elf)) << output.toStdString();
}

QStringList GdbServerQemuFixture::qemuArguments(const char *machine, bool withProgram) const
{
    return qemuGdbStubArguments(machine, port, withProgram ? elf : QString());
}

void GdbServerQemuFixture::startQemu(const char *machine, bool withProgram)
{
    startQemuGdbStub(qemu, machine, port, withProgram ? elf : QString());
    // Catches a qemu that ended at once, for example over a bad argument, and shows its own words.
    ASSERT_EQ(qemu.state(), QProcess::Running) << "qemu-system-arm ended: " << qemu.readAllStandardError().toStdString();
    set("gdb_server_port", QString::number(port));
}

void GdbServerQemuFixture::stopQemu()
{
    if (qemu.state() != QProcess::NotRunning) {
        qemu.kill();
        // Waiting for the end lets the same QProcess be started again, as tests do to get a fresh
        // core.
        qemu.waitForFinished();
    }
}

QString GdbServerQemuFixture::gdb(const QStringList &commands)
{
    // -nx keeps the user's gdb start-up files from changing the output. The -ex commands run in
    // the order given, after the connection is made.
    QStringList arguments{"-batch", "-nx", "-ex", "set confirm off", "-ex",
                          QString("target remote 127.0.0.1:%1").arg(port)};
    for (const QString &command : commands)
        arguments << "-ex" << command;
    // Disconnecting, not detaching, leaves the core halted where gdb left it.
    arguments << "-ex" << "disconnect";
    // The program file gives gdb the names and sections that commands such as "p/x counter" rely
    // on.
    if (!elf.isEmpty())
        arguments << elf;
    return runPeer("gdb-multiarch", arguments);
}

uint32_t GdbServerQemuFixture::symbol(const char *name)
{
    const QString table = runPeer("arm-none-eabi-nm", {elf});
    // Matches a line of nm such as "00000040 T tick". The space before the name and the line end
    // after it keep longer names from matching. Without a match the captured text is empty and the
    // result is 0.
    const QRegularExpression line(QString("([0-9a-f]{8}) \\w %1\\n").arg(name));
    return line.match(table).captured(1).toUInt(nullptr, 16);
}

bool GdbServerQemuFixture::connectTarget()
{
    try {
        target->connect(QString(), false);
        return true;
    } catch (const HException &e) {
        ADD_FAILURE() << e.message;
        return false;
    }
}

bool GdbServerQemuFixture::waitForStop(int seconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < seconds * 1000) {
        bool stopped = false;
        target->pollStopped(stopped);
        if (stopped)
            return true;
        QThread::msleep(5);
    }
    return false;
}
