// dorrin through the probe targets, on an emulated board in a process of its own: the Kestrix
// plug-in over the Kestrix library's test build, and the ST-LINK target over the driver library's
// test build beside a copy of the installed program (the target loads its driver from the
// program's folder, and the installation itself carries none). Both test libraries reach the
// board server by the port in QUENMARK_TEST_BOARD_PORT.
#include "DorrinExample.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ProbeTarget {
    const char *name;
    const char *server;  // the board server's probe
    bool ownInstallation;
    uint64_t pullAfter;  // link requests into the download
    uint64_t pullAtVerify;  // link requests to just after programming, 0 where not known
};

void PrintTo(const ProbeTarget &target, std::ostream *out)
{
    *out << target.name;
}

class DorrinProbeTargetsTest : public ::testing::TestWithParam<ProbeTarget>
{
protected:
    static void SetUpTestSuite()
    {
        directory = new QTemporaryDir;
        solution = builtExample(*directory);
        installation = stlinkInstallation();
        programmer = directory->filePath("programmer");
        QDir().mkpath(programmer + "/Data_Base");
        // The STM32F4 the board identifies as, with the board's RAM.
        writeWholeFile(programmer + "/Data_Base/STM32_Prog_DB_0x413.xml",
                       "<Root><Device><Name>STM32F405/F415/F407/F417</Name><Peripherals><Peripheral><Name>Embedded "
                       "SRAM</Name><Configuration><Parameters address=\"0x20000000\" size=\"0x400000\"/>"
                       "</Configuration></Peripheral></Peripherals></Device></Root>");
    }
    static void TearDownTestSuite()
    {
        delete directory;
        directory = nullptr;
    }

    // The installation's entries linked into a folder of the suite's own, but for dorrin and the
    // driver library beside it, which are copies: the program's folder is where it really lies.
    static QString stlinkInstallation()
    {
        const QString installed = QStringLiteral(QUENMARK_INSTALL_DIR);
        const QString root = directory->filePath("installation");
        QDir().mkpath(root + "/bin");
        for (const QString &entry : QDir(installed).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry != "bin")
                QFile::link(installed + "/" + entry, root + "/" + entry);
        for (const QString &entry : QDir(installed + "/bin").entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry != "dorrin")
                QFile::link(installed + "/bin/" + entry, root + "/bin/" + entry);
        EXPECT_TRUE(QFile::copy(installed + "/bin/dorrin", root + "/bin/dorrin"));
        EXPECT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/libSTLinkUSBDriver.so",
                                root + "/bin/libSTLinkUSBDriver.so"));
        return root + "/bin/dorrin";
    }

    // dorrin with the example and the target of the case, the board server's port in its environment.
    ToolResult onBoard(const BoardServerProcess &board, const QStringList &arguments)
    {
        const ProbeTarget &target = GetParam();
        QStringList all = {"-solution", solution, "-project", "Hello", "-config", "Debug"};
        if (target.ownInstallation)
            all << "-target" << "stlink" << "-setprop" << "STM32CubeProgrammer Directory=" + programmer
                << "-setprojectprop" << "arm_target_device_name=STM32F407VG";
        else
            all << "-target" << "Brannoc Kestrix" << "-setprop"
                << "Kestrix DLL File=" + QCoreApplication::applicationDirPath() + "/kestrix/whole/libkestrixarm.so";
        qputenv("QUENMARK_TEST_BOARD_PORT", board.port.toLatin1());
        const ToolResult result = runTool(target.ownInstallation ? installation : QStringLiteral("dorrin"), all + arguments);
        qunsetenv("QUENMARK_TEST_BOARD_PORT");
        return result;
    }

    static QTemporaryDir *directory;
    static QString solution, installation, programmer;
};

QTemporaryDir *DorrinProbeTargetsTest::directory = nullptr;
QString DorrinProbeTargetsTest::solution, DorrinProbeTargetsTest::installation, DorrinProbeTargetsTest::programmer;

TEST_P(DorrinProbeTargetsTest, DownloadsAndVerifiesTheExample)
{
    BoardServerProcess board("probe_board_server", {GetParam().server, "60"});
    ASSERT_FALSE(board.port.isEmpty());
    const ToolResult result = onBoard(board, {});
    EXPECT_EQ(result.status, 0) << result.err.constData();
    EXPECT_TRUE(result.err.contains("Verifying completed") || result.out.contains("Verifying completed"))
        << result.out.constData() << result.err.constData();
}

// The served program runs past its start-up stop to its end with the simulator's output and
// exit code; it had stopped at that breakpoint again on each resume, printing nothing.
TEST_P(DorrinProbeTargetsTest, ServesTheExampleWithTheSimulatorsOutput)
{
    const QStringList serve = {"-quiet", "-serve", "alpha", "be ta"};
    const ToolResult simulated = runTool("dorrin", QStringList{"-solution", solution, "-project", "Hello", "-config",
                                                               "Debug", "-target", "sim"} + serve);
    ASSERT_EQ(simulated.out, "3 [alpha] [be ta]\n") << simulated.err.constData();
    BoardServerProcess board("probe_board_server", {GetParam().server, "60"});
    ASSERT_FALSE(board.port.isEmpty());
    const ToolResult served = onBoard(board, serve);
    EXPECT_EQ(served.out, simulated.out) << served.err.constData();
    EXPECT_EQ(served.status, simulated.status);
}

// Every error exit with the probe's session open ends with status 1, after the session ended.
TEST_P(DorrinProbeTargetsTest, ErrorExitsEndWithStatusOne)
{
    std::vector<ErrorExit> exits = hardwareErrorExits(GetParam().pullAfter);
    // The cable pulled as the verify starts: its read fails, and says where (it said only "error: ").
    if (GetParam().pullAtVerify)
        exits.push_back({"lost link at verify", {"pull=" + QString::number(GetParam().pullAtVerify)}, {}});
    for (const ErrorExit &exit : exits) {
        BoardServerProcess board("probe_board_server", QStringList{GetParam().server, "60"} + exit.serverArguments);
        ASSERT_FALSE(board.port.isEmpty());
        expectErrorExit(exit, onBoard(board, exit.arguments));
    }
}

INSTANTIATE_TEST_SUITE_P(Probes, DorrinProbeTargetsTest,
                         ::testing::Values(ProbeTarget{"Kestrix", "kestrix", false, 62, 63},
                                           ProbeTarget{"STLink", "stlink", true, 200, 0}),
                         [](const ::testing::TestParamInfo<ProbeTarget> &info) { return info.param.name; });

} // namespace
