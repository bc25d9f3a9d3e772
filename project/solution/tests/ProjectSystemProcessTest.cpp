/*
 * Runs small shell commands through ProjectSystemProcess and checks their output, exit status and
 * environment.
 */
#include <project/tests/CollectingLoadProgress.h>
#include "ProjectSystemProcess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProjectSystemProcess, SetsTheEnvironmentRunsToTheEndAndReportsTheStatus)
{
    QTemporaryDir directory;
    CollectingLoadProgress progress;
    // A setting is split at its first equals sign; QM_B, which has none, comes out empty.
    const ProjectSystemProcess process(&progress, {"sh", "-c", "echo \"$QM_A|$QM_B\"; echo err >&2; exit 200"},
                                       directory.path(), {"QM_A=b=c", "QM_B"});
    // The status is read as a signed byte: 200 - 256 = -56.
    EXPECT_EQ(process.exitStatus(), -56);
    EXPECT_EQ(qgetenv("QM_A"), "b=c") << "the variable stays for later children";
    EXPECT_EQ(progress.depth(), 0);
    const QStringList lines = progress.messages();
    EXPECT_TRUE(lines.contains("b=c|")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("err"));

    EXPECT_EQ(ProjectSystemProcess(nullptr, {"true"}, directory.path(), {}).exitStatus(), 0);
    EXPECT_EQ(ProjectSystemProcess(nullptr, {"/nonexistent/tool"}, directory.path(), {}).exitStatus(), -1);
}
