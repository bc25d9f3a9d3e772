// The installed dorrin over the probes it finds through libusb (CMSIS-DAP v2, the maker's probe,
// an FT2232H), hidapi (CMSIS-DAP v1) or the parallel port (a 20-pin wiggler), on an emulated board
// in a process of its own: started with the USB and HID libraries' test build first in its
// library path, or the parallel-port library's preloaded, it reaches the board server's probe. A program built here is downloaded
// and verified, and the probe's process killed while the program is written ends the run with
// status 1 and one error, soon. A debug session and a served program over each probe say what they
// say on the simulator.
#include "DorrinExample.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ForwardedProbe {
    const char *name;
    const char *server;   // the board server's probe
    const char *target;   // dorrin's target
    const char *property; // a target property it needs, or null
    bool parallelPort;    // reached through the parallel port, else USB
};

void PrintTo(const ForwardedProbe &probe, std::ostream *out)
{
    *out << probe.name;
}

class DorrinForwardedProbeTest : public ::testing::TestWithParam<ForwardedProbe>
{
protected:
    static void SetUpTestSuite()
    {
        directory = new QTemporaryDir;
        // A Cortex-M3 program of 4 KiB, no word of its table 0, so the download takes many requests
        // and changes every word it writes.
        writeWholeFile(directory->filePath("table.c"), "const unsigned table[1024] = {[0 ... 1023] = 0x5A5A5A5A};\n"
                                                       "volatile unsigned sink;\n"
                                                       "void _start(void) { for (unsigned i = 0;; i = (i + 1) & 1023) sink = table[i]; }\n");
        build("table");
        // A program to debug: a vector table, so it starts from reset, and a loop to step through.
        const QByteArray resetVectors = "__attribute__((section(\".text.sorted.0\"), used))\n"
                                        "void *const vectors[2] = {(void *)0x20001000, (void *)_start};\n";
        writeWholeFile(directory->filePath("steps.c"),
                       QByteArray("volatile unsigned sink;\n"
                                  "int main(void)\n{\n    unsigned total = 0;\n"
                                  "    for (unsigned i = 1; i <= 5; ++i)\n        total += i * 3;\n"
                                  "    sink = total;\n    for (;;)\n        ;\n}\n"
                                  "void _start(void) { main(); }\n") +
                           resetVectors);
        build("steps", {"-g", "-O0"});
        // A program that writes a line and exits with 3 through the debug I/O breakpoint, once the
        // debugger has enabled it at the start-up's end.
        writeWholeFile(directory->filePath("io.c"),
                       QByteArray("volatile int __dbgEnabled;\n"
                                  "__attribute__((naked, noinline)) void __dbgio_operation(int operation, void *block)\n"
                                  "{\n    (void)operation;\n    (void)block;\n    __asm volatile(\"bkpt 0x09\\n\\tbx lr\");\n}\n"
                                  "static void request(int operation, int first)\n{\n"
                                  "    volatile int block[1] = {first};\n"
                                  "    if (__dbgEnabled)\n        __dbgio_operation(operation | 0x80, (void *)block);\n}\n"
                                  "static const char text[] = \"Hello over the probe\\n\";\n"
                                  "void __startup_complete(void) {}\n"
                                  "int main(void)\n{\n"
                                  "    const int write[4] = {(int)text, 1, sizeof text - 1, 1};\n"
                                  "    request(34, (int)write);\n    request(46, 3);\n    for (;;)\n        ;\n}\n"
                                  "void _start(void) { __startup_complete(); main(); }\n") +
                           resetVectors);
        build("io", {"-g"});
        writeWholeFile(directory->filePath("steps.js"), "Debug.setprintradix(10);\nDebug.where();\n"
                                                        "Debug.breakline(\"steps.c\", 7);\nDebug.go();\n"
                                                        "Debug.stepover();\nDebug.print(\"total\");\n"
                                                        "Debug.printregisters(\"CPU\");\nDebug.quit();\n");
        // The solution only gives the core's kind.
        writeWholeFile(directory->filePath("board.duz"),
                       "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"board\" target=\"8\" version=\"2\">\n"
                       "  <configuration Name=\"Common\" arm_core_type=\"Cortex-M3\"/>\n  <configuration Name=\"Debug\"/>\n"
                       "  <project Name=\"App\">\n    <configuration Name=\"Common\" project_type=\"Executable\"/>\n"
                       "  </project>\n</solution>\n");
    }
    static void TearDownTestSuite()
    {
        delete directory;
        directory = nullptr;
    }
    // A Cortex-M3 program at address 0 with its RAM at 0x20000000, from name.c to name.elf.
    static void build(const QString &name, const QStringList &options = {})
    {
        const ToolResult built = runTool("/usr/bin/arm-none-eabi-gcc",
                                         QStringList{"-mcpu=cortex-m3", "-mthumb", "-nostdlib", "-Wl,-Ttext=0x0",
                                                     "-Wl,--section-start=.bss=0x20000000", "-o",
                                                     directory->filePath(name + ".elf"), directory->filePath(name + ".c")}
                                             << options);
        EXPECT_EQ(built.status, 0) << built.err.constData();
    }
    // The solution's debug configuration on the target the options give.
    static QStringList onTarget(const QStringList &target)
    {
        return QStringList{"-solution", directory->filePath("board.duz"), "-project", "App", "-config", "Debug"} << target;
    }
    // dorrin's debug run of steps.js, stopping first at main, and the served run of io.elf; both
    // quiet, so that their output is the program's and the debugger's.
    static QStringList debugRun(const QStringList &target)
    {
        return onTarget(target) << "-quiet" << "-debug" << "-break" << "main" << "-script" << directory->filePath("steps.js")
                                << directory->filePath("steps.elf");
    }
    static QStringList serveRun(const QStringList &target)
    {
        return onTarget(target) << "-quiet" << directory->filePath("io.elf") << "-serve";
    }
    static QStringList simulator()
    {
        return {"-target", "sim", "-setprojectprop",
                "arm_simulator_memory_simulation_parameter=RWX 0x0 0x400000;RWX 0x20000000 0x400000"};
    }
    // The probe's target and the options it needs.
    QStringList probeTarget() const
    {
        const ForwardedProbe &probe = GetParam();
        QStringList options{"-target", probe.target};
        if (probe.property)
            options << "-setprop" << probe.property;
        // A cable clocks once per port write: the speed sets how many writes a half period takes.
        if (probe.parallelPort)
            options << "-setprojectprop" << "arm_target_interface_speed=600000";
        return options;
    }

    ToolResult download(const BoardServerProcess &board)
    {
        return onProbe(board, onTarget(probeTarget()) << directory->filePath("table.elf"));
    }
    // dorrin with the arguments, through the probe's test library.
    ToolResult onProbe(const BoardServerProcess &board, const QStringList &arguments)
    {
        const ForwardedProbe &probe = GetParam();
        const char *variable = probe.parallelPort ? "LD_PRELOAD" : "LD_LIBRARY_PATH";
        const QByteArray saved = qgetenv(variable);
        const QString tests = QCoreApplication::applicationDirPath();
        qputenv(variable, (tests + (probe.parallelPort ? "/libquenmark_parport_forwarding.so" : "/usb-forwarding")).toLocal8Bit());
        qputenv("QUENMARK_TEST_BOARD_PORT", board.port.toLatin1());
        const ToolResult result = runTool("dorrin", arguments);
        qunsetenv("QUENMARK_TEST_BOARD_PORT");
        if (saved.isEmpty())
            qunsetenv(variable);
        else
            qputenv(variable, saved);
        return result;
    }
    // The run on the simulator, which must end with the status and say each of the texts, then
    // over the probe: the same output and status.
    void expectAsOnTheSimulator(QStringList (*run)(const QStringList &), int status, const QStringList &texts)
    {
        const ToolResult simulated = runTool("dorrin", run(simulator()));
        ASSERT_EQ(simulated.status, status) << simulated.out.constData() << simulated.err.constData();
        for (const QString &text : texts)
            ASSERT_TRUE(simulated.out.contains(text.toUtf8())) << text.toStdString() << "\n" << simulated.out.constData();
        BoardServerProcess board("probe_board_server", {GetParam().server, "600"});
        ASSERT_FALSE(board.port.isEmpty());
        const ToolResult onBoard = onProbe(board, run(probeTarget()));
        EXPECT_EQ(onBoard.status, simulated.status) << onBoard.err.constData();
        EXPECT_EQ(onBoard.out, simulated.out) << onBoard.err.constData();
    }

    static QTemporaryDir *directory;
};

QTemporaryDir *DorrinForwardedProbeTest::directory = nullptr;

// The server's own time limit is far beyond the run's.
TEST_P(DorrinForwardedProbeTest, DownloadsAndVerifiesAProgram)
{
    BoardServerProcess board("probe_board_server", {GetParam().server, "600"});
    ASSERT_FALSE(board.port.isEmpty());
    const ToolResult result = download(board);
    EXPECT_EQ(result.status, 0) << result.out.constData() << result.err.constData();
    EXPECT_TRUE(result.out.contains("Verifying completed")) << result.out.constData() << result.err.constData();
}

// A debug session over the probe (a stop at main, a breakpoint, a step, a variable, the
// registers) says what the same session on the simulator says, to the register.
TEST_P(DorrinForwardedProbeTest, DebugsTheProgramAsOnTheSimulator)
{
    expectAsOnTheSimulator(debugRun, 0, {"main at ", "\n45\n", "pc = 0x"});
}

// A served program's output through the debug I/O breakpoint, and its exit status.
TEST_P(DorrinForwardedProbeTest, ServesAProgramWithItsOutputAndExitStatus)
{
    expectAsOnTheSimulator(serveRun, 3, {"Hello over the probe\n"});
}

// The server dies once the download has written the middle of the table.
TEST_P(DorrinForwardedProbeTest, TheProbeProcessKilledMidDownloadEndsTheRunWithOneError)
{
    BoardServerProcess board("probe_board_server", {GetParam().server, "600", "die=0x800"});
    ASSERT_FALSE(board.port.isEmpty());
    QElapsedTimer clock;
    clock.start();
    const ToolResult result = download(board);
    const QString out = QString::fromLocal8Bit(result.out), err = QString::fromLocal8Bit(result.err);
    EXPECT_TRUE(out.contains("Programming [") && !out.contains("Programming completed"))
        << "the probe went away while the program was written\n" << out.toStdString() << err.toStdString();
    EXPECT_EQ(result.status, 1) << err.toStdString();
    EXPECT_EQ(err.count("error: "), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QRegularExpression("^error: \\S.*\\n$"))) << err.toStdString();
    // Time is no goal here: a run that waits for a probe that is gone would be a hang.
    EXPECT_LT(clock.elapsed(), 100000);
}

INSTANTIATE_TEST_SUITE_P(Probes, DorrinForwardedProbeTest,
                         ::testing::Values(ForwardedProbe{"CmsisDap", "cmsisdap", "cmsis_dap", nullptr, false},
                                           ForwardedProbe{"CmsisDapHid", "cmsisdaphid", "cmsis_dap", nullptr, false},
                                           ForwardedProbe{"Brisel", "brisel", "usb", nullptr, false},
                                           // The generic model's default cable and the wiggler have no SWD.
                                           ForwardedProbe{"FT2232", "ftdi", "generic_ft2232", "Prefer SWD=No", false},
                                           ForwardedProbe{"Wiggler", "wiggler", "wiggler20", "Prefer SWD=No", true}),
                         [](const ::testing::TestParamInfo<ForwardedProbe> &info) { return info.param.name; });

} // namespace
