// dorrin's command line from the installation: the usage text, the target listing, the messages
// of options, targets and files it cannot use, the project's properties and a served program.
#include "DorrinExample.h"
#include "Path.h"
#include "Settings.h"
#include "ToolRun.h"
#include "UserDirectories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const char kHello[] = QUENMARK_SOURCE_DIR "/examples/hello/hello.duz";
}

TEST(DorrinTest, WithoutArgumentsOrWithHelpItPrintsTheUsage)
{
    for (const QStringList &arguments : {QStringList{}, QStringList{"-target", "sim", "-help"}}) {
        const ToolResult result = runTool("dorrin", arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(result.err.contains("\nUsage: dorrin [options] [files...]\n")) << result.err.constData();
        // The first kind of the table that this program makes names the project examples.
        EXPECT_TRUE(result.err.contains("    dorrin -target \"usb\" -solution MySolution.duz -project MyProject"));
        // The GDB-server target needs no solution: it fills the example of a bare load file.
        EXPECT_TRUE(result.err.contains("    dorrin -target \"GDB Server\" MyApp.hex\n\n")) << result.err.constData();
        EXPECT_TRUE(result.out.isEmpty());
    }
}

TEST(DorrinTest, ListsTargetsAsTheWholeRequest)
{
    const ToolResult result = runTool("dorrin", {"-listtargets"});
    EXPECT_EQ(result.status, 0);
    // The plug-in targets of the installation's definitions, then the kinds of the factory.
    EXPECT_EQ(result.out, "\nHalvane Target Interfaces\n-----------------------------\nBrisel\nOlimex ARM-USB-OCD\n"
                          "Olimex ARM-USB-TINY\nAmontec JTAGkey\nXverve Signalyzer\nXverve Signalyzer H\n"
                          "Luminary USB Debug\nTexas Instruments ICDI\nTexas Instruments CC3200-LAUNCHXL\n"
                          "Texas Instruments XDS100\nCodeRed Red Probe\nCodeRed Red Probe+\nHitex Stick\n"
                          "NGX ARM USB JTAG\nARM Simulator\nBrannoc Kestrix\nST-LINK/V2-V3\nST-LINK\nCMSIS-DAP\n"
                          "Stellaris ICDI\nKrisTech KT-LINK\nSheevaPlug JTAGKey\nOpenRD JTAGKey\n"
                          "DISTORTEC JTAG-lock-pick Tiny 2\nBOOTPROBE\n\nDefault Target Interfaces\n"
                          "-------------------------\nusb\nsim\nserial\nolimex_arm_usb_ocd\nolimex_arm_usb_tiny\n"
                          "amontec_jtagkey\nsignalyzer_h\ngeneric_ft2232\ncmsis_dap\nwiggler20\nwiggler14\ngeneric\n"
                          "zylin_zy1000\nGDB Server\nstlink\n\n");
    EXPECT_EQ(result.err, "");
    const ToolResult none = runTool("dorrin", {"-quiet"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "error: no target interface specified (use -target)\n\n");
}

TEST(DorrinTest, TheTargetsKeptInTheTargetsWindowAreListedAndSelectable)
{
    // The settings as the targets window leaves them in this release's store.
    QTemporaryDir root;
    setRootUserDirectory(root.path());
    QDir().mkpath(corvelUserDirectory());
    Settings store;
    store.setFile(Path(corvelUserDirectory() + "/settings.xml"));
    store.setValue("Target/Targets", "<objects><ARMSimulatorTargetInterface name=\"Bench Sim\"/></objects>");
    store.setValue("Target/Initialised Targets", "Brisel;Hitex Stick");
    ASSERT_TRUE(store.save());
    const QStringList user = {"-rootuserdir", root.path()};
    const ToolResult listed = runTool("dorrin", QStringList{"-listtargets"} + user);
    EXPECT_EQ(listed.status, 0) << listed.err.constData();
    EXPECT_TRUE(listed.out.startsWith("\nHalvane Target Interfaces\n-----------------------------\nBench Sim\nOlimex "))
        << listed.out.constData();
    // Definitions the window has merged into its own list show once, as the user keeps them.
    EXPECT_FALSE(listed.out.contains("\nBrisel\n")) << listed.out.constData();
    EXPECT_FALSE(listed.out.contains("\nHitex Stick\n")) << listed.out.constData();
    const ToolResult selected = runTool("dorrin", QStringList{"-target", "Bench Sim", "-listprops"} + user);
    EXPECT_EQ(selected.status, 0) << selected.err.constData();
    EXPECT_FALSE(selected.out.isEmpty());
}

TEST(DorrinTest, APluginTargetLoadsItsPluginFromTheInstallation)
{
    // The plug-in's own properties show only once the target has loaded it.
    const ToolResult result = runTool("dorrin", {"-target", "Brannoc Kestrix", "-listprops"});
    EXPECT_EQ(result.status, 0) << result.err.constData();
    EXPECT_TRUE(result.out.contains("Name:        Kestrix DLL File\n")) << result.out.constData();
    EXPECT_TRUE(result.out.contains("Name:        Use Built-in Flash Loader\n")) << result.out.constData();
    const ToolResult boot = runTool("dorrin", {"-target", "BOOTPROBE", "-listprops"});
    EXPECT_TRUE(boot.out.contains("Name:        VID\n")) << boot.out.constData();
}

TEST(DorrinTest, RefusesWhatItCannotUse)
{
    struct Case
    {
        QStringList arguments;
        const char *message;
    };
    const Case cases[] = {
        {{"-target", "board"}, "error: unknown target \"board\"\n\nHalvane Target Interfaces\n"},
        {{"-target", "GDB Server", "-setprop", "Port"}, "error: format for option should be \"-setprop PROPERTY=VALUE\""},
        {{"-target", "GDB Server", "-setprop", "=5"}, "error: format for option should be \"-setprop PROPERTY=VALUE\""},
        {{"-target", "GDB Server", "-setprop", "Port="}, "error: format for option should be \"-setprop PROPERTY=VALUE\""},
        {{"-target", "GDB Server", "-setprop", "Speed=5"}, "error: unknown property: Speed\n"},
        {{"-target", "GDB Server", "-filetype", "tiff"}, "error: unknown file type \"tiff\"\n"},
        {{"-bogus"}, "dorrin: error: unrecognised option -bogus"},
        // Another machine's program never reaches the ARM target.
        {{"-target", "sim", "/bin/true"}, "error: /bin/true not an ARM elf file\n"},
        // A choice outside its list would otherwise be taken silently.
        {{"-target", "GDB Server", "-setprop", "Register Access=Bogus", "-listprops"},
         "error: unknown value 'Bogus' of property 'Register Access'; the values are: General and Individual, "
         "General Only, Individual Only\n"},
        {{"-target", "sim", "-solution", kHello, "-project", "Hello", "-config", "Debug", "-setprojectprop",
          "arm_simulator_stop_on_read_write=Sometimes"},
         "error: unknown value 'Sometimes' of property 'arm_simulator_stop_on_read_write'; the values are: "},
        // The solution's projects, after an empty line as the configurations are.
        {{"-target", "sim", "-solution", kHello},
         "error: no project specified (use -project)\n\nProjects in \"hello.duz\":\n\n  Hello\n  ValueFormat\n\n"},
        {{"-target", "sim", "-solution", kHello, "-project", "Nope"},
         "error: invalid project \"Nope\"\n\nProjects in \"hello.duz\":\n\n  Hello\n  ValueFormat\n\n"},

    };
    for (const Case &c : cases) {
        const ToolResult result = runTool("dorrin", c.arguments);
        EXPECT_EQ(result.status, 1) << c.message;
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.constData();
    }
}

TEST(DorrinTest, RefusesCommandLineFilesItCannotPlace)
{
    QTemporaryDir directory;
    const auto write = [&](const char *name) {
        QFile file(directory.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x00\x10\x00\x20", 4);
        return file.fileName();
    };
    const QString first = write("first.bin"), second = write("second.bin"), odd = write("data.odd");
    struct Case
    {
        QStringList arguments;
        const char *message;
    };
    const Case cases[] = {
        {{"-target", "sim", "-loadaddress", "0x20000000", first, second},
         "error: only one load file without address information can be specified\n"},
        {{"-target", "sim", first}, "error: no load address specified (-loadaddress option)\n"},
        {{"-target", "sim", odd}, "error: Cannot determine type of file \"data.odd\"\n"},
        // The chosen type goes for every file, whatever its name.
        {{"-target", "sim", "-filetype", "Bin", odd}, "error: no load address specified (-loadaddress option)\n"},
    };
    for (const Case &c : cases) {
        const ToolResult result = runTool("dorrin", c.arguments);
        EXPECT_EQ(result.status, 1) << c.message;
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.constData();
    }
}

TEST(DorrinTest, ListsTheTargetsPropertiesWithTheirValues)
{
    const ToolResult result =
        runTool("dorrin", {"-target", "GDB Server", "-setprop", "Port=4321", "-setprop", "Host=a=b", "-listprops"});
    EXPECT_EQ(result.status, 0) << result.err.constData();
    EXPECT_TRUE(result.out.startsWith("\"GDB Server\" Properties:\n\n")) << result.out.constData();
    EXPECT_TRUE(result.out.contains("  Name:        Port\n  Description: The port number to use to connect to the GDB "
                                    "server.\n  Value      : 4321\n\n"))
        << result.out.constData();
    EXPECT_TRUE(result.out.contains("  Value      : a=b\n")) << result.out.constData();
}

// The project's properties as the build and the debugger resolve them: values inherited from the
// solution and its configurations, and the architecture the core implies.
TEST(DorrinTest, ListsTheProjectPropertiesAsTheConfigurationResolvesThem)
{
    const ToolResult result =
        runTool("dorrin", {"-solution", kHello, "-project", "Hello", "-config", "Debug", "-target", "sim",
                           "-listprojectprops"});
    EXPECT_EQ(result.status, 0) << result.err.constData();
    for (const char *line : {"\narm_architecture = v7M\n", "\narm_core_type = Cortex-M3\n",
                             "\nc_preprocessor_definitions = DEBUG\n",
                             "\nc_user_include_directories = $(SolutionDir)/format\n",
                             "\ndebug_startup_completion_point = main\n",
                             "\nstage_command = "}) // every property, not only those of the project's type
        EXPECT_TRUE(result.out.contains(line)) << line << result.out.constData();
}

// A served program gets the words after "-serve" as its arguments, blanks and all; a GDB server
// that cannot start is named by its command line.
TEST(DorrinTest, AServedProgramGetsItsArgumentsAndAServerThatCannotStartIsNamed)
{
    QTemporaryDir directory;
    const QString solution = builtExample(directory);
    const ToolResult served = runTool("dorrin", {"-solution", solution, "-project", "Hello", "-config", "Debug",
                                                 "-target", "sim", "-quiet", "-serve", "alpha", "be ta"});
    EXPECT_EQ(served.out, "3 [alpha] [be ta]\n") << served.err.constData();
    EXPECT_EQ(served.status, 7);

    const ToolResult server = runTool("dorrin", {"-solution", solution, "-project", "Hello", "-config", "Debug",
                                                 "-target", "GDB Server", "-quiet"});
    EXPECT_EQ(server.status, 1);
    EXPECT_TRUE(server.err.contains(
        "error: Failed to start \"$(KestrixDir)/KestrixGDBServerCLExe\" -device \"$(DeviceName)\" -silent"))
        << server.err.constData();
}

namespace {

// The emulated ZY1000 board in a process of its own, and the options that make dorrin's target
// reach it.
class ZY1000BoardServer : public BoardServerProcess
{
public:
    explicit ZY1000BoardServer(const QStringList &arguments = {})
        : BoardServerProcess("zy1000_board_server", QStringList{"60"} + arguments)
    {
    }
    bool started() const { return !port.isEmpty(); }
    QStringList targetOptions() const
    {
        return {"-target", "zylin_zy1000", "-setprop", "Hostname=127.0.0.1", "-setprop", "Port=" + port,
                "-setprojectprop", "arm_target_interface_type=JTAG"};
    }
};

// The example served with two arguments: the options every run takes, and what the run on the
// simulator printed and returned, for a run on hardware to match.
struct ServedExample
{
    explicit ServedExample(const QString &solution)
        : common{"-solution", solution, "-project", "Hello", "-config", "Debug", "-quiet"},
          simulated(runTool("dorrin", common + QStringList{"-target", "sim"} + serve))
    {
    }
    const QStringList common;
    const QStringList serve = {"-serve", "alpha", "be ta"};
    const ToolResult simulated;
};

} // namespace

// The example downloaded and verified through the ZY1000 target, over the network, into an
// emulated board.
TEST(DorrinTest, DownloadsAndVerifiesTheExampleOnAnEmulatedZY1000)
{
    QTemporaryDir directory;
    const QString solution = builtExample(directory);
    ZY1000BoardServer board;
    ASSERT_TRUE(board.started());
    const ToolResult result =
        runTool("dorrin", QStringList{"-solution", solution, "-project", "Hello", "-config", "Debug"} +
                              board.targetOptions());
    EXPECT_EQ(result.status, 0) << result.err.constData();
    EXPECT_TRUE(result.err.contains("Verifying completed") || result.out.contains("Verifying completed"))
        << result.out.constData() << result.err.constData();
}

// A program served on the emulated ZY1000 runs past its start-up stop and prints and returns what
// it does on the simulator.
TEST(DorrinTest, AProgramServedOnAnEmulatedZY1000PrintsWhatItPrintsOnTheSimulator)
{
    QTemporaryDir directory;
    const QString solution = builtExample(directory);
    const ServedExample example(solution);
    ZY1000BoardServer board;
    ASSERT_TRUE(board.started());
    const ToolResult served = runTool("dorrin", example.common + board.targetOptions() + example.serve);
    EXPECT_EQ(served.out, example.simulated.out) << served.err.constData();
    EXPECT_EQ(served.status, example.simulated.status);
}

// Every error exit with the ZY1000's session open ends with status 1, after the session ended.
TEST(DorrinTest, ErrorExitsOnAnEmulatedZY1000EndWithStatusOne)
{
    QTemporaryDir directory;
    const QString solution = builtExample(directory);
    std::vector<ErrorExit> exits = hardwareErrorExits(180000);
    // A core that ignores the halt, after a reset that does not stop it: nothing is written to it
    // as if it had stopped.
    exits.push_back({"core ignoring halt", {"nohalt"},
                     {"-setprojectprop", "target_reset_script=TargetInterface.resetDebugInterface();"}});
    for (const ErrorExit &exit : exits) {
        ZY1000BoardServer board(exit.serverArguments);
        ASSERT_TRUE(board.started());
        expectErrorExit(exit, runTool("dorrin", QStringList{"-solution", solution, "-project", "Hello", "-config",
                                                            "Debug"} + board.targetOptions() + exit.arguments));
    }
}

namespace {

// A loopback port free a moment ago, for a server the test starts.
int freeLoopbackPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

} // namespace

// dorrin through OpenOCD's GDB server, OpenOCD over the emulated board's JTAG by remote_bitbang:
// the served program's breakpoints (its start-up stop and its debug I/O) are set with the ARM
// kinds OpenOCD takes, and it prints and returns what it does on the simulator.
TEST(DorrinTest, AProgramServedThroughOpenOcdPrintsWhatItPrintsOnTheSimulator)
{
    QTemporaryDir directory;
    const QString solution = builtExample(directory);
    const ServedExample example(solution);
    BoardServerProcess board("zy1000_board_server", {"60", "bitbang"});
    ASSERT_FALSE(board.port.isEmpty());
    const int gdbPort = freeLoopbackPort();
    QStringList arguments;
    for (const QString &command :
         {QString("adapter driver remote_bitbang"), QString("remote_bitbang host 127.0.0.1"),
          "remote_bitbang port " + board.port, QString("transport select jtag"), "gdb_port " + QString::number(gdbPort),
          QString("tcl_port disabled"), QString("telnet_port disabled"),
          QString("jtag newtap chip cpu -irlen 4 -expected-id 0x4ba00477"),
          QString("dap create chip.dap -chain-position chip.cpu"),
          QString("target create chip.cpu cortex_m -dap chip.dap"), QString("init")})
        arguments << "-c" << command;
    QProcess openocd;
    openocd.setProcessChannelMode(QProcess::MergedChannels);
    openocd.start("openocd", arguments);
    ASSERT_TRUE(openocd.waitForStarted(5000));
    QByteArray said;
    while (!said.contains("for gdb connections") && openocd.waitForReadyRead(10000))
        said += openocd.readAll();
    ASSERT_TRUE(said.contains("for gdb connections")) << said.constData();
    const ToolResult served =
        runTool("dorrin", example.common + QStringList{"-target", "GDB Server",
                                               "-setprop", "Auto Start GDB Server=No", "-setprop",
                                               "Reset and Stop Command=reset halt", "-setprop", "Host=127.0.0.1",
                                               "-setprop", "Port=" + QString::number(gdbPort)} +
                              example.serve);
    openocd.kill();
    openocd.waitForFinished();
    EXPECT_EQ(served.out, example.simulated.out) << served.err.constData() << openocd.readAll().constData();
    EXPECT_EQ(served.status, example.simulated.status);
}
