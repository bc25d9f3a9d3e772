// ulbrac and dorrin from the installation, made to crash while their program waits for input on
// the simulator: each leaves a minidump in the user folder's dumps and ends with status 1, and its
// start-up tidied the dumps of earlier runs.
#include "CrashDumpFolder.h"
#include "ProgramOutputWait.h"
#include "ToolRun.h"
#include "tools/loader/tests/ExampleBoardBuild.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Both tools run the same ELF: ulbrac takes it directly, dorrin through a solution that names it.
// The program prints a line and then blocks in getchar, which gives the test a known moment to
// send SIGSEGV to the tool. Each run has its own dump folder, handed over through the process
// environment, and the test then checks how the tool ended and what it wrote there.
const char *const kWaitingProgram = "#include <stdio.h>\n"
                                    "int main(void)\n"
                                    "{\n"
                                    "    printf(\"ready\\n\");\n"
                                    "    return getchar();\n"
                                    "}\n";

TEST(LoaderCrashTest, ACrashLeavesAMinidumpAndEndsWithStatusOneAndOldDumpsAreDeleted)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "the ARM cross toolchain is missing";
    QTemporaryDir work;
    writeWholeFile(work.filePath("wait.c"), kWaitingProgram);
    const ToolResult built = buildForExampleBoard(work.path(), "wait.c", "wait.elf", {});
    ASSERT_EQ(built.status, 0) << built.err.constData() << built.out.constData();
    // The project looks for its program one folder above the solution, so the solution sits below
    // wait.elf.
    QDir(work.path()).mkdir("solution");
    writeWholeFile(work.filePath("solution/run.duz"), externalProgramSolution("wait.elf"));

    const struct
    {
        const char *program;
        QStringList arguments;
    } runs[] = {
        {"ulbrac", {work.filePath("wait.elf")}},
        {"dorrin",
         {"-quiet", "-target", "sim", "-solution", work.filePath("solution/run.duz"), "-project", "Run", "-config",
          "Debug", "-setprojectprop",
          "arm_simulator_memory_simulation_parameter=RWX 0x0 0x400000;RWX 0x20000000 0x400000", "-serve"}},
    };
    for (const auto &run : runs) {
        // A fresh folder for each run, so the single dump expected below cannot be one left by the
        // other tool.
        CrashDumpFolder dumps;
        QProcess process;
        process.setProcessEnvironment(dumps.environment());
        process.setWorkingDirectory(work.path());
        process.start(installedTool(run.program), run.arguments);
        ASSERT_TRUE(process.waitForStarted()) << run.program;
        // Seeing the line proves that the program is running, so the signal does not land in the
        // tool's start-up.
        ASSERT_TRUE(waitForOutput(process, "ready\n")) << run.program << "\n"
                                                        << process.readAllStandardError().constData();
        ::kill(pid_t(process.processId()), SIGSEGV);
        ASSERT_TRUE(process.waitForFinished(60000)) << run.program;
        // A process killed by the signal itself would count as CrashExit; a normal exit shows that
        // the tool handled it and chose its own status.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << run.program;
        EXPECT_EQ(process.exitCode(), 1) << run.program;
        EXPECT_TRUE(dumps.tidiedAtStart()) << run.program;
        const QStringList written = dumps.written();
        // Asserted rather than expected, because the next line indexes the first entry.
        ASSERT_EQ(written.size(), 1) << run.program;
        EXPECT_TRUE(readWholeFile(written[0]).startsWith("MDMP")) << run.program;
    }
}

} // namespace
