// tembrel as a user runs it from the installation, on a copy of the example solution: builds,
// rebuilds, cleans, configuration lists, selections, command-line properties, errors and exports.
#include "ToolRun.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {
const QString kExample = QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello");

class TembrelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDirIterator it(kExample, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            // Only the sources: build output of the checkout stays behind.
            if (source.contains(QLatin1String(" Debug/")) || source.contains(QLatin1String(" Release/")))
                continue;
            const QString target = dir.path() + source.mid(kExample.size());
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(source, target);
        }
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    QString solution() const { return path("hello.duz"); }
    ToolResult tembrel(const QStringList &arguments) { return runTool("tembrel", arguments, dir.path()); }
    ToolResult build(const QStringList &extra = {})
    {
        return tembrel(QStringList{solution(), "-config", "Debug"} + extra);
    }
    QString elf(const char *configuration = "Debug") const
    {
        return path(QStringLiteral("app/Hello %1/Hello.elf").arg(QLatin1String(configuration)));
    }
    // Every file the Debug build wrote below the solution, with its bytes.
    QMap<QString, QByteArray> outputs() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file.contains(QLatin1String(" Debug/")))
                files.insert(file.mid(dir.path().size()), readWholeFile(file));
        }
        return files;
    }

    QTemporaryDir dir;
};

#define EXPECT_OK(result) EXPECT_EQ((result).status, 0) << (result).out.toStdString() << (result).err.toStdString()

TEST_F(TembrelTest, TheExampleBuildsAnElfForTheCortexM3AndASecondBuildDoesNothing)
{
    const ToolResult first = build();
    EXPECT_OK(first);
    ASSERT_TRUE(QFileInfo::exists(elf()));
    const ToolResult attributes = runTool("/usr/bin/arm-none-eabi-readelf", {"-A", elf()});
    EXPECT_TRUE(attributes.out.contains("Tag_CPU_arch: v7") &&
                attributes.out.contains("Tag_CPU_arch_profile: Microcontroller"))
        << attributes.out.toStdString();
    const QDateTime written = QFileInfo(elf()).lastModified();

    const ToolResult again = build({"-echo"});
    EXPECT_OK(again);
    EXPECT_TRUE(again.out.isEmpty()) << "an up-to-date build runs and prints nothing: " << again.out.toStdString();
    EXPECT_EQ(QFileInfo(elf()).lastModified(), written);

    // Every source includes the header, which the builds know from their record of the dependency files.
    {
        QFile header(path("format/format.h"));
        ASSERT_TRUE(header.open(QIODevice::ReadWrite));
        ASSERT_TRUE(header.setFileTime(written.addSecs(2), QFileDevice::FileModificationTime));
    }
    const ToolResult touched = build({"-echo", "-threadnum", "1"});
    EXPECT_OK(touched);
    for (const char *source : {"main.c", "counter.cpp", "format.c"})
        EXPECT_TRUE(touched.out.contains(source)) << source << touched.out.toStdString();

    const ToolResult rebuilt = build({"-rebuild", "-echo", "-threadnum", "1"});
    EXPECT_OK(rebuilt);
    EXPECT_TRUE(rebuilt.out.contains("format.c")) << rebuilt.out.toStdString();
    EXPECT_FALSE(rebuilt.out.contains("1>")) << "one building thread prefixes nothing";

    EXPECT_OK(build({"-clean"}));
    EXPECT_FALSE(QFileInfo::exists(elf()));
    EXPECT_FALSE(QFileInfo::exists(path("format/Format Debug/format.o")));
}

TEST_F(TembrelTest, BatchBuildsAndConfigurationLists)
{
    const ToolResult list = build({"-showconfigs"});
    EXPECT_OK(list);
    EXPECT_TRUE(list.out.contains("Debug\n") && list.out.contains("Release\n")) << list.out.toStdString();
    const ToolResult wrong = tembrel({solution(), "-config", "Nightly", "-showconfigs"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(wrong.out.startsWith("can't find configuration 'Nightly' supported configurations:\n"))
        << wrong.out.toStdString();

    const ToolResult batchList = tembrel({solution(), "-batch", "-showconfigs"});
    EXPECT_EQ(batchList.out, "Debug\nRelease\n");
    EXPECT_OK(tembrel({solution(), "-batch", "-project", "Hello"}));
    EXPECT_TRUE(QFileInfo::exists(elf("Release")));
    EXPECT_TRUE(QFileInfo::exists(elf("Debug")));
    EXPECT_TRUE(QFileInfo::exists(path("format/Format Release/Format.a"))) << "dependencies are built first";
}

TEST_F(TembrelTest, CommandLineErrorsEndWithStatusOne)
{
    struct Case
    {
        QStringList arguments;
        int status;
        const char *text;
    };
    const Case cases[] = {
        {{}, 0, "Usage: tembrel [option] <project>.duz"},
        {{"-help", "x.duz"}, 0, "-threadnum 'n'"},
        {{"-help", "-bogus"}, 1, "unrecognised option"},
        {{"x.duz", "-solution", "", "-project", "P"}, 1, "-solution and -project are exclusive."},
        {{"-config", "Debug"}, 1, ".duz file or -template or -type must be specified."},
        {{"x.duz"}, 1, "-config must be specified."},
        {{"-batch", "-template", "T"}, 1, "-project must be specified with -template."},
        {{"missing.duz", "-config", "Debug"}, 1, "missing.duz"},
        {{"-type", "Nonsense", "-project", "P", "-config", "Debug"}, 1, "can't find project type 'Nonsense'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolResult result = tembrel(c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE((result.out + result.err).contains(c.text)) << result.out.toStdString() << result.err.toStdString();
    }
}

TEST_F(TembrelTest, ProjectNamesAndPropertiesThatMatchNothingAreReported)
{
    const ToolResult prefix = build({"-project", "Hel", "-show"});
    EXPECT_OK(prefix);
    EXPECT_TRUE(prefix.out.contains("project 'Hel' not found, building project 'Hello'")) << prefix.out.toStdString();

    writeWholeFile(path("hello.duz"), readWholeFile(path("hello.duz"))
                                          .replace("<project Name=\"Hello\">",
                                                   "<project Name=\"Help\"><configuration Name=\"Common\" "
                                                   "project_type=\"Library\"/></project>\n<project Name=\"Hello\">"));
    const ToolResult ambiguous = build({"-project", "Hel"});
    EXPECT_EQ(ambiguous.status, 1);
    EXPECT_TRUE(ambiguous.out.startsWith("project 'Hel' is ambiguous") && ambiguous.out.contains("\nHelp\n") &&
                ambiguous.out.contains("\nHello\n"))
        << ambiguous.out.toStdString();

    const ToolResult none = build({"-project", "Zzz"});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.out.startsWith("can't find project 'Zzz' supported projects:\n")) << none.out.toStdString();

    const ToolResult property = build({"-property", "no_such_property=1"});
    EXPECT_EQ(property.status, 1);
    EXPECT_TRUE(property.out.startsWith("can't find property 'no_such_property' supported properties:\n"));
    EXPECT_TRUE(property.out.contains("\narm_core_type=Cortex-M3\n")) << property.out.toStdString();

    const ToolResult solutionProperty = build({"-sproperty", "no_such_property=1"});
    EXPECT_EQ(solutionProperty.status, 1);
    EXPECT_TRUE(solutionProperty.err.contains("no_such_property")) << solutionProperty.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(elf()));
}

TEST_F(TembrelTest, FailuresOfStepsAndOfTheLockGiveStatusOne)
{
    const ToolResult lock = build({"-lock", path("no/such/folder/build.lock")});
    EXPECT_EQ(lock.status, 1);
    EXPECT_TRUE(lock.err.contains("Failed to claim lock file: " + path("no/such/folder/build.lock").toUtf8()))
        << lock.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(elf()));

    writeWholeFile(path("format/format.c"), "int broken(void) { return }\n");
    const ToolResult failed = build({"-threadnum", "2"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.err.contains("There were 1 build errors")) << failed.err.toStdString();
    EXPECT_TRUE((failed.out + failed.err).contains("Compiling 'format.c'")) << "the failing step's description";
    EXPECT_TRUE(failed.out.contains(">Error executing ")) << "two building threads number their lines";
    EXPECT_FALSE(QFileInfo::exists(path("format/Format Debug/format.o")));

    const ToolResult redirected = build({"-nostderr", "-threadnum", "1"});
    EXPECT_EQ(redirected.status, 1);
    EXPECT_TRUE(redirected.out.contains("format.c:1:")) << "the compiler's errors come on standard output";
    EXPECT_EQ(redirected.err, "There were 1 build errors\n");
}

TEST_F(TembrelTest, TheExportedScriptPassesShellcheckAndRebuildsTheSameFiles)
{
    EXPECT_OK(build());
    const QMap<QString, QByteArray> built = outputs();
    ASSERT_TRUE(built.contains("/app/Hello Debug/Hello.elf"));
    for (const char *form : {"-export-build", "-export-par-build"}) {
        SCOPED_TRACE(form);
        const ToolResult script = build({form, "-time"});
        EXPECT_OK(script);
        EXPECT_TRUE(script.err.contains("export time ")) << "times stay out of the script";
        EXPECT_TRUE(script.out.contains("\ncd " + dir.path().toUtf8() + "/format || exit\n"));
        writeWholeFile(path("build.sh"), script.out);
        if (QFileInfo::exists("/usr/bin/shellcheck")) {
            const ToolResult check = runTool("/usr/bin/shellcheck", {"-s", "bash", path("build.sh")});
            EXPECT_OK(check);
        }
    }
    // The plain script names the installation's utilities and runs without tembrel.
    writeWholeFile(path("build.sh"), build({"-export-build"}).out);
    EXPECT_OK(build({"-clean"}));
    ASSERT_FALSE(QFileInfo::exists(elf()));
    const ToolResult run = runTool("/bin/bash", {path("build.sh")}, dir.path());
    EXPECT_OK(run);
    EXPECT_EQ(outputs().keys(), built.keys());
    EXPECT_TRUE(outputs() == built) << "the script's outputs equal the build's, byte for byte";
}
}

namespace {
TEST_F(TembrelTest, AnInterruptedBuildLeavesNoHalfWrittenOutputAndTheNextBuildFinishes)
{
    // format.c's step first writes the source it compiles, slowly, so the interrupt finds it running.
    writeWholeFile(path("hello.duz"),
                   readWholeFile(path("hello.duz"))
                       .replace("<file file_name=\"format.c\"/>",
                                "<file file_name=\"format.c\"><configuration Name=\"Common\" "
                                "compile_pre_build_command=\"sh -c &quot;echo partial &gt; slow.gen; sleep 30; cat format.c &gt; slow.gen&quot;\" "
                                "compile_pre_build_command_output_file_name=\"slow.gen\"/></file>"));
    QProcess build;
    build.setWorkingDirectory(dir.path());
    build.start(installedTool("tembrel"), {solution(), "-config", "Debug", "-threadnum", "2"});
    ASSERT_TRUE(build.waitForStarted());
    for (int i = 0; i < 1000 && !QFileInfo::exists(path("format/slow.gen")); ++i)
        QThread::msleep(10);
    ASSERT_TRUE(QFileInfo::exists(path("format/slow.gen")));
    ::kill(pid_t(build.processId()), SIGINT);
    ASSERT_TRUE(build.waitForFinished(10000)) << "the interrupt ends the build at once";
    EXPECT_EQ(build.exitCode(), 1);
    EXPECT_TRUE(build.readAllStandardError().contains("Build interrupted"));
    EXPECT_FALSE(QFileInfo::exists(path("format/slow.gen"))) << "the interrupted step's output goes";
    EXPECT_FALSE(QFileInfo::exists(elf()));

    writeWholeFile(path("hello.duz"), readWholeFile(path("hello.duz")).replace("sleep 30", "true"));
    EXPECT_OK(this->build());
    EXPECT_TRUE(QFileInfo::exists(elf()));
}
}
