// ulbrac and dorrin from the installation, as a user runs them: a program built with the suite's
// debug-I/O library gives on the simulator and, through dorrin, on qemu's GDB stub the output,
// files and exit code that the same program built with newlib's semihosting gives under qemu.
#include "FreePort.h"
#include "QemuGdbStub.h"
#include "ScriptedGdbServer.h"
#include "ToolRun.h"
#include "target/ioserver/tests/DebugIORequests.h"
#include "tools/loader/tests/ExampleBoardBuild.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <map>

#include <csignal>

namespace {
// Console in and out, files in the folder it runs in, the clock, its arguments and its exit code.
const QByteArray kProgram = QByteArray(R"src(
#include <stdio.h>
#include <string.h>
#include <time.h>
int main(int argc, char **argv)
{
    int a, b, i;
    char word[32], line[64];
    for (i = 1; i < argc; i++)
        printf("argument %d: %s\n", i, argv[i]);
)src") + debugIOConsoleAndFileRequests + R"src(    fclose(f);
    f = fopen("in.txt", "r");
    if (!f || !fgets(line, sizeof line, f))
        return 4;
    fclose(f);
    printf("first %s", line);
    printf("missing %d\n", fopen("nothing.txt", "r") == NULL);
    printf("time %s\n", time(NULL) > 1600000000 ? "now" : "wrong");
    return a * b % 100;
}
)src";



// A GDB server over a memory image with all registers zero; with keepWrites false it drops what is
// written, as a board whose memory does not take the program. The run's "vCont;c" is acknowledged,
// then the server closes, as qemu's stub does when qemu ends.
ScriptedGdbServer::Handler boardThatGoesAway(std::map<uint32_t, char> &memory, bool keepWrites)
{
    return [&memory, keepWrites](const QByteArray &packet) {
        const QByteArray handshake = ScriptedGdbServer::handshakeReply(packet, "PacketSize=4000;vContSupported+");
        if (!handshake.isNull())
            return handshake;
        const QList<QByteArray> fields = packet.mid(1).split(':').value(0).split(',');
        const uint32_t address = fields.value(0).toUInt(nullptr, 16);
        if (packet.startsWith("vCont;c"))
            return QByteArray("<close>");
        if (packet == "g")
            return ScriptedGdbServer::framed(QByteArray(2 * 168, '0'));
        if (packet.startsWith("m")) {
            QByteArray bytes;
            for (uint32_t i = 0; i < fields.value(1).toUInt(nullptr, 16); ++i)
                bytes += memory.count(address + i) ? memory[address + i] : '\0';
            return ScriptedGdbServer::framed(bytes.toHex());
        }
        if (packet.startsWith("M")) {
            const QByteArray bytes = QByteArray::fromHex(packet.mid(packet.indexOf(':') + 1));
            for (int i = 0; keepWrites && i < bytes.size(); ++i)
                memory[address + uint32_t(i)] = bytes[i];
            return ScriptedGdbServer::framed("OK");
        }
        if (packet == "?")
            return ScriptedGdbServer::framed("S05");
        const bool accepted = packet.startsWith("Z") || packet.startsWith("z") || packet.startsWith("G") ||
                              packet.startsWith("P") || packet.startsWith("qRcmd,");
        return ScriptedGdbServer::framed(accepted ? "OK" : "");
    };
}

// Nested calls with a structure, an array and a negative number for the debugger to show.
const char kCalls[] = R"src(
struct point { int x; int y; };
struct point origin = {3, -4};
int table[5] = {1, 2, 3, 4, 5};
static int depth(int n, struct point *p)
{
    volatile int local = n * 10 + 7;
    if (n == 0)
        return p->x + local + table[4]; /* deepest */
    return depth(n - 1, p) + 1;
}
int main(void)
{
    int negative = -1;
    int r = depth(2, &origin);
    return r + negative;
}
)src";

const char kInput[] = "6 7 abc\n";
const char kExampleInput[] = "12\n";
const QStringList kArguments{"alpha", "-x", "last"};

struct ProgramRun
{
    QByteArray output;
    int status = -1;
};

// Runs to the end with the input on standard input, in the folder.
ProgramRun runWithInput(const QString &program, const QStringList &arguments, const QString &folder,
                        const char *input = kInput)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.output = process.readAllStandardOutput();
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// The output (standard output and error in one) and exit status of a started run; a run that does
// not end within a minute is killed (status -1).
ProgramRun endedRun(QProcess &process)
{
    ProgramRun run;
    const bool ended = process.waitForFinished(60000);
    if (!ended)
        process.kill(), process.waitForFinished();
    run.output = process.readAll();
    run.status = ended ? process.exitCode() : -1;
    return run;
}

class LoaderProgramsQemuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists("/usr/bin/qemu-system-arm") || !QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
            GTEST_SKIP() << "qemu-system-arm or the ARM cross toolchain missing";
        ASSERT_TRUE(work.isValid());
        writeWholeFile(work.filePath("main.c"), kProgram);
        for (const char *folder : {"ours", "peer"}) {
            QDir(work.path()).mkdir(folder);
            writeWholeFile(work.filePath(folder + QStringLiteral("/in.txt")), "alpha beta\n");
        }
    }

    // As the example solution builds its programs: the installation's libraries, breakpoint debug I/O.
    QString buildOurs(const char *debugIO = "-debugio=bkpt", const char *source = "main.c")
    {
        const ToolResult built = buildForExampleBoard(
            work.path(), source, "ours.elf", {debugIO, "-Wl,--defsym=__HEAPSIZE__=16384"});
        EXPECT_EQ(built.status, 0) << built.err.constData() << built.out.constData();
        return work.filePath("ours.elf");
    }

    ProgramRun runPeer()
    {
        // The board and vector table of the semihosting peer, which the benchmark builds on too.
        const QString data = QStringLiteral(QUENMARK_TEST_DATA "/");
        const ToolResult built = runTool("/usr/bin/arm-none-eabi-gcc",
                                         {"-mcpu=cortex-m3", "-mthumb", "--specs=rdimon.specs", "-O1", "-T",
                                          data + "peer.ld", "main.c", data + "peer_vectors.c", "-o", "peer.elf"},
                                         work.path());
        EXPECT_EQ(built.status, 0) << built.err.constData();
        QString semihosting = QStringLiteral("enable=on,target=native,arg=peer");
        for (const QString &argument : kArguments)
            semihosting += QStringLiteral(",arg=") + QString(argument).replace(',', ",,");
        return runWithInput("/usr/bin/qemu-system-arm",
                            {"-M", "mps2-an385", "-nographic", "-monitor", "none", "-serial", "none",
                             "-semihosting-config", semihosting, "-kernel", work.filePath("peer.elf")},
                            work.filePath("peer"));
    }

    void expectSameAsPeer(const ProgramRun &ours, const ProgramRun &peer)
    {
        ASSERT_FALSE(peer.output.isEmpty());
        EXPECT_EQ(ours.output.toStdString(), peer.output.toStdString());
        EXPECT_EQ(ours.status, 42);
        EXPECT_EQ(peer.status, 42);
        EXPECT_EQ(readWholeFile(work.filePath("ours/out.txt")), readWholeFile(work.filePath("peer/out.txt")));
    }

    // dorrin serving a project of the solution on a fresh qemu stub, with the words after "-serve".
    ProgramRun serveOnQemu(const QString &solution, const QString &project, const QStringList &arguments,
                           const char *input, const char *machine = "mps2-an385")
    {
        int port = 0;
        QProcess qemu;
        EXPECT_TRUE(startQemuGdbStub(qemu, machine, port));
        const ProgramRun run = runWithInput(
            installedTool("dorrin"),
            QStringList{"-quiet", "-target", "GDB Server", "-solution", solution, "-project", project, "-config",
                        "Debug", "-setprop", "Host=127.0.0.1", "-setprop", QStringLiteral("Port=%1").arg(port),
                        "-setprop", "Auto Start GDB Server=No", "-serve"}
                << arguments,
            work.filePath("ours"), input);
        qemu.kill();
        qemu.waitForFinished();
        return run;
    }

    // dorrin's serve run (or the run the mode words ask for) of the built program against a scripted GDB server, with its standard
    // output and error in one; a run that does not end within a minute is killed (status -1).
    ProgramRun serveOnScriptedServer(ScriptedGdbServer &server, bool quiet, const QStringList &mode = {"-serve"})
    {
        QDir(work.path()).mkdir("solution");
        writeWholeFile(work.filePath("solution/run.duz"), externalProgramSolution("ours.elf"));
        QProcess dorrin;
        dorrin.setWorkingDirectory(work.filePath("ours"));
        dorrin.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments{"-target", "GDB Server", "-solution", work.filePath("solution/run.duz"), "-project",
                              "Run", "-config", "Debug", "-setprop", "Host=127.0.0.1", "-setprop",
                              QStringLiteral("Port=%1").arg(server.port()), "-setprop", "Auto Start GDB Server=No"};
        arguments << mode;
        if (quiet)
            arguments.prepend("-quiet");
        dorrin.start(installedTool("dorrin"), arguments);
        return endedRun(dorrin);
    }

    // dorrin's debug run of the solution's program on the simulator, started with the extra arguments.
    void startDebugRunOnSimulator(QProcess &process, const QStringList &extra)
    {
        QDir(work.path()).mkdir("solution");
        writeWholeFile(work.filePath("solution/run.duz"), externalProgramSolution("ours.elf"));
        process.setWorkingDirectory(work.filePath("ours"));
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(installedTool("dorrin"),
                      QStringList{"-quiet", "-target", "sim", "-solution", work.filePath("solution/run.duz"), "-project",
                                  "Run", "-config", "Debug", "-setprojectprop",
                                  "arm_simulator_memory_simulation_parameter=RWX 0x0 0x400000;RWX 0x20000000 0x400000",
                                  "-debug"}
                          << extra);
    }

    // dorrin's debug run of the solution's program on the simulator with the commands piped on its input.
    ProgramRun pipedDebugRunOnSimulator(const QByteArray &commands)
    {
        QProcess process;
        startDebugRunOnSimulator(process, {});
        process.write(commands);
        process.closeWriteChannel();
        return endedRun(process);
    }

    // dorrin's debug run of the solution's program on the simulator, following the script.
    std::pair<QString, int> debugRunOnSimulator(const QByteArray &script, const QStringList &projectProperties = {})
    {
        writeWholeFile(work.filePath("commands.js"), script);
        QProcess process;
        startDebugRunOnSimulator(process, QStringList{"-script", work.filePath("commands.js")} << projectProperties);
        // Typed lines of a debug run are commands: the program gets none.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return std::make_pair(QString::fromLocal8Bit(process.readAll()), process.exitCode());
    }

    QTemporaryDir work;
};

} // namespace

// "-x" is the program's argument, not an option of ulbrac.
TEST_F(LoaderProgramsQemuTest, UlbracRunsTheProgramAsQemuDoes)
{
    const QString elf = buildOurs();
    const ProgramRun peer = runPeer();
    const ProgramRun ours = runWithInput(installedTool("ulbrac"), QStringList{elf} << kArguments, work.filePath("ours"));
    expectSameAsPeer(ours, peer);
    // Memory-polled requests pass their one-word parameter block in the communication word.
    QFile::remove(work.filePath("ours/out.txt"));
    const QString polled = buildOurs("-debugio=mempoll");
    expectSameAsPeer(runWithInput(installedTool("ulbrac"), QStringList{polled} << kArguments, work.filePath("ours")),
                     peer);
}

// The peer's own program, built with newlib's semihosting, runs under ulbrac as under qemu: its
// console, command line, files, clock and extended exit are served by the simulator's host.
TEST_F(LoaderProgramsQemuTest, UlbracServesASemihostingProgramAsQemuDoes)
{
    const ProgramRun peer = runPeer();
    // qemu's board: the stack lies at the top of RAM, outside the program's segments.
    const ProgramRun ours = runWithInput(installedTool("ulbrac"),
                                         QStringList{work.filePath("peer.elf"), "-segments", "0;0x400000;0x20000000;0x400000"}
                                             << kArguments,
                                         work.filePath("ours"));
    expectSameAsPeer(ours, peer);
}

TEST_F(LoaderProgramsQemuTest, DorrinServesTheProgramOnQemusGdbStub)
{
    buildOurs();
    const ProgramRun peer = runPeer();
    QDir(work.path()).mkdir("solution");
    writeWholeFile(work.filePath("solution/run.duz"), externalProgramSolution("ours.elf"));
    expectSameAsPeer(serveOnQemu(work.filePath("solution/run.duz"), "Run", kArguments, kInput), peer);
}

// The README's first command: the example solution built with tembrel runs on the simulator and on
// qemu's stub alike, reading its number and ending with its own exit code.
TEST_F(LoaderProgramsQemuTest, TheExampleRunsAsTheReadmeShows)
{
    ASSERT_EQ(runTool("/bin/cp", {"-r", QUENMARK_SOURCE_DIR "/examples/hello", work.filePath("hello")}).status, 0);
    runTool("/bin/rm", {"-rf", work.filePath("hello/app/Hello Debug"), work.filePath("hello/format/ValueFormat Debug")});
    const ToolResult built = runTool("tembrel", {work.filePath("hello/hello.duz"), "-config", "Debug"});
    ASSERT_EQ(built.status, 0) << built.out.constData() << built.err.constData();
    const ProgramRun simulated = runWithInput(installedTool("ulbrac"), {work.filePath("hello/app/Hello Debug/Hello.elf")},
                                              work.filePath("ours"), kExampleInput);
    EXPECT_EQ(simulated.output.toStdString(), "Hello from the Cortex-M3\nsum of squares to 10: 385\ncount: 4\n"
                                              "Enter a number: sum of squares to n: 650\n");
    EXPECT_EQ(simulated.status, 12 % 8);
    // Input that has ended is end of file to the program, which goes on instead of waiting.
    const ProgramRun withoutInput = runWithInput(installedTool("ulbrac"),
                                                 {work.filePath("hello/app/Hello Debug/Hello.elf")},
                                                 work.filePath("ours"), "");
    EXPECT_TRUE(withoutInput.output.endsWith("Enter a number: no number\n")) << withoutInput.output.constData();
    EXPECT_EQ(withoutInput.status, 0);
    const ProgramRun onQemu = serveOnQemu(work.filePath("hello/hello.duz"), "Hello", {}, kExampleInput);
    EXPECT_EQ(onQemu.output.toStdString(), simulated.output.toStdString());
    EXPECT_EQ(onQemu.status, simulated.status);
}

// The example switched to each Cortex-M core the suite offers builds its start-up and runs to
// its exit code on the simulator and, where qemu has a board with the core, on that board alike.
TEST_F(LoaderProgramsQemuTest, TheExampleRunsOnEveryCortexMCore)
{
    struct Core
    {
        const char *type, *settings, *machine;
        // The simulator has no vector unit, which the libraries of hard floats without one use.
        bool simulated = true;
    };
    const Core cores[] = {
        {"Cortex-M0", "", nullptr},
        {"Cortex-M0+", "", nullptr},
        {"Cortex-M23", "", nullptr},
        {"Cortex-M3", "", "mps2-an385"},
        {"Cortex-M4", R"( arm_fpu_type="FPv4-SP-D16" arm_fp_abi="Hard")", "mps2-an386"},
        {"Cortex-M7", R"( arm_fpu_type="FPv5-D16" arm_fp_abi="Hard")", "mps2-an500"},
        {"Cortex-M33", R"( arm_fpu_type="FPv5-SP-D16" arm_fp_abi="Hard")", "mps2-an505"},
        {"Cortex-M55", R"( arm_fpu_type="FPv5-D16" arm_fp_abi="Hard")", "mps3-an547"},
        {"Cortex-M55", "", "mps3-an547"},
        {"Cortex-M55", R"( arm_fp_abi="Hard" arm_v81M_mve_type="MVE")", "mps3-an547", false},
        {"Cortex-M85", R"( arm_fpu_type="FPv5-D16" arm_fp_abi="Hard")", nullptr},
        {"Cortex-M85", R"( arm_fpu_type="FPv5-SP-D16" arm_fp_abi="SoftFP")", nullptr},
    };
    // The boards whose memory lies elsewhere than the AN385's: the AN505 starts its Cortex-M33 in
    // the secure state, from the secure aliases; the AN547 runs its Cortex-M55 from the
    // instruction TCM, with data in the data TCM.
    struct BoardMap
    {
        const char *machine, *file, *segments;
    };
    const BoardMap boardMaps[] = {
        {"mps2-an505", "AN505.xml",
         R"(  <MemorySegment access="ReadOnly" name="FLASH" start="0x10000000" size="0x00400000"/>
  <MemorySegment access="Read/Write" name="RAM" start="0x38000000" size="0x00400000"/>
)"},
        {"mps3-an547", "AN547.xml",
         R"(  <MemorySegment access="ReadOnly" name="FLASH" start="0x00000000" size="0x00080000"/>
  <MemorySegment access="Read/Write" name="RAM" start="0x20000000" size="0x00080000"/>
)"},
    };
    const std::string expected = "Hello from the Cortex-M3\nsum of squares to 10: 385\ncount: 4\n"
                                 "Enter a number: sum of squares to n: 650\n";
    for (const Core &core : cores) {
        const QString folder = work.filePath(QString(core.type).replace('+', "plus") + QLatin1Char('-') +
                                             QString::number(&core - cores));
        ASSERT_EQ(runTool("/bin/cp", {"-r", QUENMARK_SOURCE_DIR "/examples/hello", folder}).status, 0);
        runTool("/bin/rm", {"-rf", folder + "/app/Hello Debug", folder + "/format/ValueFormat Debug"});
        QByteArray solution = readWholeFile(folder + "/hello.duz");
        solution.replace(R"(arm_core_type="Cortex-M3")", QByteArray(R"(arm_core_type=")") + core.type + '"' + core.settings);
        for (const BoardMap &map : boardMaps)
            if (core.machine && QByteArray(core.machine) == map.machine) {
                writeWholeFile(folder + "/board/" + map.file,
                               QByteArray("<!DOCTYPE Board_Memory_Definition_File>\n<Root name=\"Board\">\n") +
                                   map.segments + "</Root>\n");
                solution.replace("MPS2_AN385_MemoryMap.xml", map.file);
            }
        writeWholeFile(folder + "/hello.duz", solution);
        const ToolResult built = runTool("tembrel", {folder + "/hello.duz", "-config", "Debug"});
        ASSERT_EQ(built.status, 0) << core.type << built.out.constData() << built.err.constData();
        const QString elf = folder + "/app/Hello Debug/Hello.elf";
        const ToolResult symbols = runTool("/usr/bin/arm-none-eabi-nm", {elf});
        EXPECT_TRUE(symbols.out.contains(" _vectors\n") && symbols.out.contains(" T main\n"))
            << core.type << symbols.out.constData();
        // The v8.1-M libraries loop with the low-overhead branches, so the runs take them too.
        if (QByteArray(core.type) == "Cortex-M55" || QByteArray(core.type) == "Cortex-M85") {
            EXPECT_TRUE(runTool("/usr/bin/arm-none-eabi-objdump", {"-d", elf}).out.contains("\tle\tlr, ")) << core.type;
        }
        if (core.simulated) {
            const ProgramRun simulated =
                runWithInput(installedTool("ulbrac"), {elf}, work.filePath("ours"), kExampleInput);
            EXPECT_EQ(simulated.output.toStdString(), expected) << core.type;
            EXPECT_EQ(simulated.status, 12 % 8) << core.type;
        }
        if (!core.machine)
            continue;
        const ProgramRun onBoard = serveOnQemu(folder + "/hello.duz", "Hello", {}, kExampleInput, core.machine);
        EXPECT_EQ(onBoard.output.toStdString(), expected) << core.type;
        EXPECT_EQ(onBoard.status, 12 % 8) << core.type;
    }
}

// A debug run on the simulator follows its script: it stops where start-up completes, numbers its
// breakpoints without reusing a number, shows each with where the debugger placed it, and guards
// the run state (the script engine has no try, so a refused method ends the run with its message).
TEST_F(LoaderProgramsQemuTest, ADebugRunFollowsItsScript)
{
    buildOurs();
    const QString program = QString::fromLatin1(kProgram);
    const int returnLine = program.left(program.indexOf(QLatin1String("    return a * b"))).count(QLatin1Char('\n')) + 1;
    const auto [output, status] = debugRunOnSimulator(QByteArray(R"js(
Debug.wait(5000);
Debug.where();
WScript.Echo("from WScript\n");
Debug.echo("ZuvikSys " + ZuvikSys.fileExists("in.txt"));
var numbers = [Debug.breakexpr("scanf"), Debug.breakexpr("fclose"), Debug.breakexpr("fgets")];
Debug.deletebreak(2);
numbers.push(Debug.breakexpr("time"));
Debug.echo(numbers.join(","));
Debug.showbreak(0);
Debug.showbreak(Debug.breakline("main.c", )js") + QByteArray::number(returnLine) + R"js());
Debug.echo(Debug.showbreak.help);
Debug.go();
Debug.echo("hit " + Debug.wait(5000));
Debug.echo("stopped " + Debug.stopped());
Debug.breaknow();
)js");
    EXPECT_TRUE(output.contains(QRegularExpression("\n0\\) int main\\([^\n]*\\)\t\\S*main.c:\\d+\n"))) << output.toStdString();
    const QString placed = QStringLiteral(" 0x[0-9a-f]{8}(-0x[0-9a-f]{8})?\n");
    EXPECT_TRUE(output.contains(QRegularExpression("\n1,2,3,4\n1\\) scanf" + placed + "3\\) fgets" + placed + "4\\) time" +
                                                   placed + "5\\) main.c:" + QString::number(returnLine) + placed)))
        << output.toStdString();
    EXPECT_TRUE(output.contains("\n<b>Debug.showbreak(number)</b> show breakpoint <i>number</i>, all breakpoints when 0.\n"))
        << output.toStdString();
    EXPECT_TRUE(output.contains("\nfrom WScript\n")) << "the loader's scripts have the WScript object";
    EXPECT_TRUE(output.contains("\nZuvikSys true\n")) << "and the system object";
    // The stop in the library, which has no source, shows no line; the script goes on and its
    // error names its line.
    EXPECT_TRUE(output.contains(QRegularExpression("\nhello 42 there 1.25\nhit 1\nstopped true\n"
                                                   "error: \\S*commands.js:16: already stopped\n")))
        << output.toStdString();
    EXPECT_EQ(status, 1);

    const auto [running, runningStatus] = debugRunOnSimulator("Debug.wait(5000);\nDebug.go();\nDebug.go();\n");
    EXPECT_TRUE(running.endsWith("commands.js:3: not stopped\n\n")) << running.toStdString();
    EXPECT_EQ(runningStatus, 1);
}

// A call through a hook in erased flash stops the debug run at the fault: in the HardFault handler
// with main's call below it, the program's output printed once (it does not run on from 0).
TEST_F(LoaderProgramsQemuTest, ADebugRunStopsAtACallThroughErasedFlash)
{
    writeWholeFile(work.filePath("erased.c"), "#include <stdio.h>\nstatic const volatile unsigned erased = 0xFFFFFFFF;\n"
                                              "int main(void)\n{\n    printf(\"calling\\n\");\n"
                                              "    ((void (*)(void))erased)();\n    return 0;\n}\n");
    buildOurs("-debugio=bkpt", "erased.c");
    const auto [output, status] = debugRunOnSimulator("Debug.wait(5000);\nDebug.go();\nDebug.wait(5000);\n"
                                                      "Debug.echo(\"stopped \" + Debug.stopped());\nDebug.where();\n"
                                                      "Debug.quit();\n");
    // The handler has no source: the stop shows no line of it.
    EXPECT_TRUE(output.contains(QRegularExpression("\ncalling\nstopped true\n"
                                                   "0\\) HardFault_Handler\\(\\)\n(.*\n)*\\d\\) int main\\(\\)\t\\S*erased.c:6\n")))
        << output.toStdString();
    EXPECT_EQ(output.count("calling"), 1) << output.toStdString();
    EXPECT_EQ(status, 0) << output.toStdString();
}

// A character pointer reaches a script as its text, or as its address once strings are turned
// off; a character array stays text either way. A setter or vector catch given no value takes
// what a missing argument converts to: off, not the start value.
TEST_F(LoaderProgramsQemuTest, EvaluatedCharacterPointersAreTextUnlessStringsAreTurnedOff)
{
    writeWholeFile(work.filePath("strings.c"), "const char *greeting = \"hello\";\nchar word[8] = \"abc\";\n"
                                               "int main(void) { return greeting[0] + word[0]; }\n");
    buildOurs("-debugio=bkpt", "strings.c");
    const auto [output, status] = debugRunOnSimulator(R"js(
Debug.wait(5000);
Debug.echo("@text " + Debug.evaluate("greeting") + " " + Debug.evaluate("word"));
Debug.setprintstring(false);
var p = Debug.evaluate("greeting");
Debug.echo("@address " + typeof p + " " + (p == Debug.evaluate("(int)greeting")) + " " + Debug.evaluate("word"));
Debug.setprintstring(true);
Debug.echo("@text");
Debug.print("greeting");
Debug.setprintstring();
Debug.echo("@address");
Debug.print("greeting");
Debug.enableexception("HardFault", true);
Debug.enableexception("HardFault");
Debug.showexceptions();
Debug.quit();
)js");
    EXPECT_TRUE(output.contains("\n@text hello abc\n")) << output.toStdString();
    EXPECT_TRUE(output.contains("\n@address number true abc\n")) << output.toStdString();
    EXPECT_TRUE(output.contains("\n@text\n\"hello\"\n@address\n0x")) << output.toStdString();
    EXPECT_TRUE(output.contains("\nHardFault disabled\n")) << output.toStdString();
    EXPECT_EQ(status, 0) << output.toStdString();
}

// At a stop three calls deep, the call stack and the printed values are gdb's on qemu's stub, but
// for these intended differences:
//   gdb                           the loader
//   "#1  0x... in depth (n=1,"    "1) depth(n = 1, ..." then a tab and the file:line
//   "{1, 2, 3, 4, 5}"             "[1, 2, 3, 4, 5]" (arrays in brackets, structures in braces)
//   pointers "(struct point *) 0x20000000 <origin>"   the number in the print radix
//   "0x7"                         "0x00000007" (hexadecimal padded to the type's width)
TEST_F(LoaderProgramsQemuTest, ADebugRunShowsValuesAndTheCallStackAsGdbDoes)
{
    if (!QFileInfo::exists("/usr/bin/gdb-multiarch"))
        GTEST_SKIP() << "gdb-multiarch missing";
    writeWholeFile(work.filePath("calls.c"), kCalls);
    const QString elf = buildOurs("-debugio=bkpt", "calls.c");
    const int line = QString(kCalls).left(QString(kCalls).indexOf("deepest")).count('\n') + 1;

    const QStringList values{"local", "origin", "table", "n", "table[2] + origin.y"};
    QStringList gdbCommands{"break calls.c:" + QString::number(line), "continue", "echo @bt\\n", "bt", "echo @values\\n"};
    for (const QString &value : values)
        gdbCommands << "output " + value << "echo \\n";
    gdbCommands << "select-frame 3" << "output/u negative" << "echo \\n" << "output/d negative" << "echo \\n"
                << "select-frame 0" << "output/x local" << "echo \\n"
                << "output/x $pc" << "echo \\n";
    int port = 0;
    QProcess qemu;
    ASSERT_TRUE(startQemuGdbStub(qemu, "mps2-an385", port, elf));
    QStringList gdbArguments{"-batch", "-nx", "-ex", QStringLiteral("target remote 127.0.0.1:%1").arg(port)};
    for (const QString &command : gdbCommands)
        gdbArguments << "-ex" << command;
    const ToolResult gdb = runTool("/usr/bin/gdb-multiarch", gdbArguments << "-ex" << "kill" << elf, work.path());
    qemu.kill();
    qemu.waitForFinished();
    const QString gdbOutput = QString::fromUtf8(gdb.out);
    const QString gdbValues = gdbOutput.section("@values\n", 1);
    ASSERT_FALSE(gdbValues.isEmpty()) << gdbOutput.toStdString() << gdb.err.constData();

    QByteArray script = "Debug.wait(5000);\nDebug.setprintradix(10);\nDebug.breakline(\"calls.c\", " +
                        QByteArray::number(line) + ");\nDebug.go();\nDebug.wait(5000);\nDebug.echo(\"@bt\");\n"
                        "Debug.where();\nDebug.echo(\"@values\");\n";
    for (const QString &value : values)
        script += "Debug.print(\"" + value.toUtf8() + "\");\n";
    script += "Debug.locate(3);\nDebug.print(\"negative\", \"u\");\nDebug.print(\"negative\", \"d\");\n"
              "Debug.locate(0);\nDebug.print(\"local\", \"x\");\n"
              "Debug.echo(\"@script \" + (Debug.evaluate(\"origin\").y + Debug.evaluate(\"local\")));\n"
              "Debug.printlocals();\nDebug.echo(\"@registers\");\nDebug.printregisters();\n"
              "Debug.printregisters(\"CPU\");\nDebug.showexceptions();\nDebug.enableexception(\"HardFault\", false);\n"
              "Debug.showexceptions();\nDebug.echo(\"@main \" + Debug.evaluate(\"main\"));\n"
              "Debug.locatepc(Debug.evaluate(\"(int)main\"));\nDebug.where();\n"
              "Debug.locateregisters([0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20001000, 0,"
              " Debug.evaluate(\"(int)depth\") + 8, 0x01000000]);\nDebug.where();\n"
              "Debug.echo(\"@back\");\nDebug.locate();\nDebug.where();\n"
              "Debug.echo(\"@labels\");\nDebug.disassembly(false, true);\n"
              "Debug.echo(\"@source\");\nDebug.disassembly(true, false);\nDebug.echo(\"@end\");\nDebug.quit();\n";
    const auto [output, status] = debugRunOnSimulator(script);
    EXPECT_EQ(status, 0) << output.toStdString();
    // Without the source lines that each locate shows.
    const QStringList ourValues =
        output.section("@values\n", 1).split('\n').filter(QRegularExpression(R"(^(?!\d+:\t))"));

    // Frame by frame: the function, the first argument and the line.
    const QRegularExpression gdbFrame(R"(#(\d+) +(?:0x[0-9a-f]+ in )?(\w+) \(([^)]*)\) at \S*calls\.c:(\d+))");
    // Ours put the result type before a function's name.
    const QRegularExpression ourFrame(R"((\d+)\) (?:[^(\n]* )?(\w+)\(([^)]*)\)\t\S*calls\.c:(\d+))");
    QStringList gdbFrames, ourFrames;
    for (auto match = gdbFrame.globalMatch(gdbOutput); match.hasNext();) {
        const auto frame = match.next();
        gdbFrames << frame.captured(1) + " " + frame.captured(2) + " " + frame.captured(3).section(',', 0, 0).remove(' ') +
                         " " + frame.captured(4);
    }
    for (auto match = ourFrame.globalMatch(output); match.hasNext();) {
        const auto frame = match.next();
        ourFrames << frame.captured(1) + " " + frame.captured(2) + " " + frame.captured(3).section(',', 0, 0).remove(' ') +
                         " " + frame.captured(4);
    }
    ASSERT_EQ(gdbFrames.size(), 4) << gdbOutput.toStdString();
    EXPECT_EQ(ourFrames.mid(0, 4), gdbFrames) << output.toStdString();

    QStringList expected = gdbValues.split('\n').mid(0, values.size() + 2);
    expected[2].replace('{', '[').replace('}', ']');
    EXPECT_EQ(ourValues.mid(0, values.size() + 2), expected) << output.toStdString();
    // Hexadecimal is padded to the type's width here.
    ASSERT_GT(ourValues.size(), values.size() + 2);
    EXPECT_EQ(ourValues[values.size() + 2], "0x00000007");
    EXPECT_EQ(gdbValues.split('\n').value(values.size() + 2), "0x7");
    EXPECT_TRUE(output.contains("\n@script 3\n")) << output.toStdString();
    // The registers of the stop, the vector catches before and after one is turned off.
    const QString registers = output.section("@registers\n", 1);
    // The groups of the project's register description, then the register set; a name is its group.
    EXPECT_TRUE(registers.startsWith("CPU\nCPU - Stack Pointers\nCPU\nr0 = 0x")) << output.toStdString();
    const QRegularExpression pc("pc = (0x[0-9a-f]+)");
    EXPECT_EQ(pc.match(registers).captured(1).toUInt(nullptr, 16),
              gdbValues.split('\n').value(values.size() + 3).toUInt(nullptr, 16))
        << output.toStdString();
    EXPECT_TRUE(registers.contains(QRegularExpression("\nHardFault enabled\n(.*\n)*HardFault disabled\n")))
        << output.toStdString();
    // Located at a program counter, at a register context, then back at the stop.
    EXPECT_TRUE(registers.contains(QRegularExpression("\n@main main\n13:\t\\{\n0\\) int main\\(\\)\t\\S*calls.c:13\n"
                                                      "7:\t[^\n]*\n0\\) int depth\\(n = 0, p = 0\\)\t\\S*calls.c:7\n")))
        << output.toStdString();
    EXPECT_EQ(output.section("@back\n", 1).section('\n', 1, 6).toStdString(),
              output.section("@bt\n", 1).section('\n', 0, 5).toStdString());
    // The disassembly around the stop, with the symbols or the source lines as its settings ask.
    const QString labels = output.section("@labels\n", 1).section("@source\n", 0, 0);
    const QString source = output.section("@source\n", 1).section("@end\n", 0, 0);
    EXPECT_TRUE(labels.contains("\n<depth>\n")) << output.toStdString();
    EXPECT_FALSE(labels.contains("--- ")) << output.toStdString();
    EXPECT_TRUE(source.contains("\n--- ")) << output.toStdString();
    EXPECT_FALSE(source.contains("<depth>")) << output.toStdString();
    // The locals of a function are its arguments too.
    EXPECT_TRUE(output.contains(QRegularExpression("\nn = 0, p = \\d+, local = 7\n"))) << output.toStdString();
}

// A program that does not verify is reported once as failed, with no word of the verify completing.
TEST_F(LoaderProgramsQemuTest, AFailedVerifySaysSoOnce)
{
    buildOurs();
    std::map<uint32_t, char> memory;
    ScriptedGdbServer server(boardThatGoesAway(memory, false));
    const ProgramRun run = serveOnScriptedServer(server, false);
    EXPECT_EQ(run.status, 1) << run.output.constData();
    EXPECT_FALSE(run.output.contains("Verifying completed")) << run.output.constData();
    EXPECT_EQ(run.output.count("has failed"), 1) << run.output.constData();
    EXPECT_TRUE(run.output.contains("error: Verification of ")) << run.output.constData();
    EXPECT_TRUE(server.packetsStartingWith("vCont;c").empty());
}

// The target's event scripts are project properties dorrin sets like any other.
TEST_F(LoaderProgramsQemuTest, TargetEventScriptsAreSetFromTheCommandLine)
{
    buildOurs();
    const auto [output, status] = debugRunOnSimulator(
        "Debug.quit();\n", {"-setprojectprop", "target_debug_begin_script=TargetInterface.writeBinary([111, 107], 'began')"});
    EXPECT_EQ(status, 0) << output.toStdString();
    EXPECT_FALSE(output.contains("cannot find project property")) << output.toStdString();
    EXPECT_EQ(readWholeFile(work.filePath("solution/began")), "ok") << output.toStdString();
}

// A GDB server that goes away while the program runs (qemu ended) ends the serve run with the closed
// connection, the lost connection and status 1, where polling on would wait for a stop for ever.
TEST_F(LoaderProgramsQemuTest, AServeRunEndsWhenItsGdbServerGoesAway)
{
    buildOurs();
    std::map<uint32_t, char> memory;
    ScriptedGdbServer server(boardThatGoesAway(memory, true));
    const ProgramRun run = serveOnScriptedServer(server, true);
    const QByteArray &output = run.output;
    ASSERT_NE(run.status, -1) << output.constData();
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(server.packetsStartingWith("vCont;c").empty()) << output.constData();
    EXPECT_EQ(output, "HSocketLink read connection closed\nTarget connection has been lost\n");
}

// In a debug run too: a script that waits for the stop ends with the session, where it waited on a
// connection that was gone.
TEST_F(LoaderProgramsQemuTest, ADebugSessionEndsWhenItsGdbServerGoesAway)
{
    buildOurs();
    writeWholeFile(work.filePath("commands.js"), "Debug.wait(600000);\n");
    std::map<uint32_t, char> memory;
    ScriptedGdbServer server(boardThatGoesAway(memory, true));
    const ProgramRun run = serveOnScriptedServer(server, true, {"-debug", "-script", work.filePath("commands.js")});
    ASSERT_NE(run.status, -1) << run.output.constData();
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.output.endsWith("HSocketLink read connection closed\nTarget connection has been lost\n"))
        << run.output.constData();
}

// Piped commands run one after the other, and one that needs a stop waits for the stop of the one
// before, as in a script; while the program reads its console the lines are its input; a foreign
// word is answered with the Debug methods; the end of the input ends the session.
TEST_F(LoaderProgramsQemuTest, PipedCommandsWaitTheirTurnAndTheProgramReadsItsOwnLines)
{
    buildOurs();
    const ProgramRun run = pipedDebugRunOnSimulator("Debug.wait(5000);\nDebug.breakexpr(\"fclose\");\nhelp\nDebug.go();\n"
                                                    "6 7 abc\nDebug.where();\nDebug.echo(\"after \" + Debug.stopped());\n");
    const QString output = QString::fromLocal8Bit(run.output);
    ASSERT_NE(run.status, -1) << output.toStdString();
    EXPECT_EQ(run.status, 0) << output.toStdString();
    EXPECT_TRUE(output.contains("\"help\" is not a command of the \"Debug\" object; its methods are breakexpr, "
                                "breakline, breaknow,"))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QRegularExpression("\nsum 13 word abc\n(.*\n)*after true\n"))) << output.toStdString();
    EXPECT_FALSE(output.contains("error")) << output.toStdString();
    // A stop names its function and file before the line.
    EXPECT_TRUE(output.contains(QRegularExpression("main at \\S+/main.c:(\\d+)\n\\1:\t"))) << output.toStdString();
}

// Piped commands for the Debug object reach a program that never stops by itself, as a script's
// do: wait times out, breaknow halts it, quit ends the session; a command that needs the stop still
// waits for it.
TEST_F(LoaderProgramsQemuTest, PipedCommandsReachARunningProgramAsAScriptsDo)
{
    const char spin[] = "volatile int count;\nint main(void)\n{\n    for (;;)\n        count = count + 1; /* spin */\n}\n";
    writeWholeFile(work.filePath("spin.c"), spin);
    buildOurs("-debugio=bkpt", "spin.c");
    const ProgramRun run = pipedDebugRunOnSimulator(
        "Debug.wait(5000);\nDebug.go();\nDebug.echo(\"ran \" + Debug.wait(100) + \" \" + Debug.stopped());\n"
        "Debug.breaknow();\nDebug.echo(\"halted \" + Debug.wait(5000) + \" \" + Debug.stopped());\n"
        "Debug.breakline(\"spin.c\", 5);\nDebug.go();\nDebug.print(\"count > 0\");\n"
        "Debug.deletebreak(0);\nDebug.go();\nDebug.wait(100);\nDebug.breaknow();\nDebug.quit();\n");
    const QString output = QString::fromLocal8Bit(run.output);
    ASSERT_NE(run.status, -1) << output.toStdString();
    EXPECT_EQ(run.status, 0) << output.toStdString();
    // The print comes after the stop at the breakpoint it waited for.
    EXPECT_TRUE(output.contains(QRegularExpression("\nran 0 false\n(.*\n)*halted 0 true\n(.*\n)*.*main at \\S+/spin.c:5\n"
                                                   "5:\t[^\n]*\n0x0*1\n")))
        << output.toStdString();
    EXPECT_FALSE(output.contains("not stopped")) << output.toStdString();
}

// Ctrl-C while the program runs (here waiting for its input) halts it and hands the console back to
// the commands, where it used to end dorrin and leave the target running; at the prompt it drops
// the line being typed and leaves dorrin, and the stopped program, as they were.
TEST_F(LoaderProgramsQemuTest, CtrlCHaltsTheProgramOrDropsTheLineBeingTyped)
{
    buildOurs();
    QProcess process;
    startDebugRunOnSimulator(process, {});
    QByteArray output;
    const auto interruptAfter = [&](const char *text) {
        while (!output.contains(text) && process.waitForReadyRead(20000))
            output += process.readAll();
        // Whatever was written before is read before the interrupt comes.
        QThread::msleep(300);
        ::kill(pid_t(process.processId()), SIGINT);
        QThread::msleep(300);
        return output.contains(text);
    };
    process.write("Debug.wait(5000);\nDebug.go();\n");
    ASSERT_TRUE(interruptAfter("hello 42")) << output.constData();
    process.write("Debug.echo(\"halted \" + Debug.stopped());\nDebug.ec");
    ASSERT_TRUE(interruptAfter("halted true\n")) << output.constData();
    process.write("Debug.echo(\"kept \" + Debug.stopped());\nDebug.quit();\n");
    process.closeWriteChannel();
    const bool ended = process.waitForFinished(30000);
    if (!ended)
        process.kill(), process.waitForFinished();
    output += process.readAll();
    ASSERT_TRUE(ended) << output.constData();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(output.contains("\nkept true\n")) << output.constData();
    EXPECT_FALSE(output.contains("error")) << output.constData();
}

// Debug.breakexpr of a variable watches its writes: the run stops after each store in the hot
// loop, interpreted, translated from the first pass and at the default threshold alike.
TEST_F(LoaderProgramsQemuTest, ABreakExpressionOnAVariableStopsAtEachWriteInEveryTranslationMode)
{
    writeWholeFile(work.filePath("watch.c"), "#include <stdio.h>\nvolatile int counter;\nint main(void)\n{\n"
                                             "    for (int i = 0; i < 100000; ++i)\n        counter = counter + 1;\n"
                                             "    printf(\"done %d\\n\", counter);\n    return 0;\n}\n");
    buildOurs("-debugio=bkpt", "watch.c");
    const QByteArray script = "Debug.wait(5000);\nvar watch = Debug.breakexpr(\"counter\");\n"
                              "for (var n = 0; n < 2; ++n) {\n    Debug.go();\n"
                              "    Debug.echo(\"hit \" + (Debug.wait(5000) == watch) + \" counter \" + Debug.evaluate(\"counter\"));\n}\n"
                              "Debug.deletebreak(0);\nDebug.go();\n";
    const QByteArray saved = qgetenv("QUENMARK_SIMULATOR_TRANSLATION");
    for (const char *mode : {"off", "0", ""}) {
        qputenv("QUENMARK_SIMULATOR_TRANSLATION", mode);
        const auto [output, status] = debugRunOnSimulator(script);
        EXPECT_TRUE(output.contains(QRegularExpression("\nhit true counter 1\n(.*\n)*hit true counter 2\n(.*\n)*done 100000\n")))
            << mode << ": " << output.toStdString();
        EXPECT_EQ(status, 0) << mode;
    }
    qputenv("QUENMARK_SIMULATOR_TRANSLATION", saved);
}

// The start-up completion breakpoint serves once: a debug run stops there first, and goes on past
// later calls of the same function to the program's end.
TEST_F(LoaderProgramsQemuTest, TheStartupBreakpointIsGoneOnceItServed)
{
    writeWholeFile(work.filePath("ready.c"), "#include <stdio.h>\nvolatile int calls;\n"
                                             "__attribute__((noinline)) void ready(void) { ++calls; }\n"
                                             "int main(void)\n{\n    for (int i = 0; i < 3; ++i)\n        ready();\n"
                                             "    printf(\"calls %d\\n\", calls);\n    return 7;\n}\n");
    buildOurs("-debugio=bkpt", "ready.c");
    const auto [output, status] = debugRunOnSimulator(
        "Debug.wait(5000);\nDebug.echo(\"stopped in \" + Debug.getfunction(Debug.evaluate(\"@pc\")));\nDebug.go();\n",
        {"-setprojectprop", "debug_startup_completion_point=ready", "-break", "ready"});
    EXPECT_TRUE(output.contains(QRegularExpression("stopped in ready\n(.*\n)*calls 3\n"))) << output.toStdString();
    EXPECT_EQ(status, 7) << output.toStdString();
}

// A break symbol the program does not have leaves the debug run stopped where the program starts.
TEST_F(LoaderProgramsQemuTest, ABreakSymbolThatIsNotThereStopsTheProgramAtItsEntryPoint)
{
    buildOurs();
    const auto [output, status] = debugRunOnSimulator(
        "Debug.wait(5000);\nDebug.echo(\"stopped in \" + Debug.getfunction(Debug.evaluate(\"@pc\")));\nDebug.go();\n",
        {"-break", "no_such_function"});
    EXPECT_TRUE(output.contains(QRegularExpression("no_such_function.*- stopping at entry point\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains("\nstopped in reset_handler\n")) << output.toStdString();
    EXPECT_TRUE(output.contains("hello 42 there 1.25\n")) << output.toStdString();
}

// A temporary breakpoint set before the first stop outlives that stop, which is not its own, and
// ends with its hit.
TEST_F(LoaderProgramsQemuTest, ATemporaryBreakpointLastsUntilItIsHit)
{
    buildOurs();
    const auto [output, status] = debugRunOnSimulator(
        "Debug.breakexpr(\"printf\", true);\nDebug.wait(5000);\nDebug.go();\n"
        "Debug.echo(\"stopped in \" + Debug.getfunction(Debug.evaluate(\"@pc\")));\nDebug.go();\n");
    EXPECT_TRUE(output.contains("\nstopped in printf\n")) << output.toStdString();
    // Without input the program returns 2 after its greeting, with no second stop in printf.
    EXPECT_TRUE(output.contains("hello 42 there 1.25\n")) << output.toStdString();
    EXPECT_EQ(status, 2) << output.toStdString();
}
