// Builds through real arm-none-eabi-gcc commands run as child processes.
#include "EngineFixture.h"
#include "ProcessBuilder.h"
#include "ToolRun.h"

#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <sys/resource.h>

namespace {
// Each test starts from a small solution on disk: a library of a.c and b.c, and an executable
// whose main.c calls both. Tests build it, change one thing, build again, and judge the result by
// the commands that ran.
class GccBuildTest : public EngineFixture
{
protected:
    GccBuildTest() : EngineFixture(true) {}

    void SetUp() override
    {
        EngineFixture::SetUp();
        lib = project("Lib", "Library");
        app = project("App", "Executable");
        dependsOn(app, "Lib");
        set(app, "linker_map_file", "No");
        // The header goes straight to disk instead of through file(), so no project element is
        // kept for it; a.c's include is what ties it to the build.
        header = projectDirectory(lib) + "/a.h";
        QDir().mkpath(projectDirectory(lib));
        QFile out(header);
        out.open(QIODevice::WriteOnly);
        out.write("int a(void);\n");
        out.close();
        file(lib, "a.c", "#include \"a.h\"\nint a(void) { return 1; }\n");
        file(lib, "b.c", "int b(void) { return 2; }\n");
        // main.c declares a() and b() itself instead of including a.h, so a touched header must
        // not recompile it.
        file(app, "main.c", "int a(void);\nint b(void);\nint main(void) { return a() + b(); }\n");
    }

    // A template, so that a test can pass an engine of its own, such as StoppingBuilder. Each slot
    // gets a builder of its own, and the array handed to the engine must hold `threads` of them.
    template <typename Engine> int buildWith(Engine &engine, ProjectElement *element, int threads = 4)
    {
        // Fresh builders for every build keep commands() and log() to the latest build; they stay
        // alive afterwards so that both can still be read.
        builders.clear();
        std::vector<Builder *> slotBuilders;
        for (int i = 0; i < threads; ++i) {
            builders.push_back(std::make_unique<ProcessBuilder>());
            slotBuilders.push_back(builders.back().get());
        }
        return engine.build(element, kDebug, threads, slotBuilders.data(), &idler, BuildFlag::Quiet, true, false);
    }
    int buildSolution()
    {
        ProjectSystemBuilder engine(&system);
        return buildWith(engine, system.solution);
    }
    // Shortens each command to its program and, for a compile, the source's file name:
    // "arm-none-eabi-gcc ... -c /x/a.c" becomes "arm-none-eabi-gcc a.c", while a link stays
    // "arm-none-eabi-gcc".
    QStringList commands() const
    {
        QStringList all;
        for (const auto &builder : builders)
            for (const QString &command : builder->commands) {
                const QStringList words = command.split(' ');
                // Without a -c, indexOf gives -1 and the sum is 0, which stands for "no source"
                // below.
                const int source = words.indexOf("-c") + 1;
                all.append(words.front() + (source > 0 ? ' ' + QFileInfo(words.value(source)).fileName() : QString()));
            }
        // Which slot runs which command varies from run to run, so comparisons need a fixed order.
        all.sort();
        return all;
    }
    QString log() const
    {
        QStringList all;
        for (const auto &builder : builders)
            all += builder->log;
        return all.join('\n');
    }

    ProjectElement *lib = nullptr;
    ProjectElement *app = nullptr;
    QString header;
    std::vector<std::unique_ptr<ProcessBuilder>> builders;
};

TEST_F(GccBuildTest, ATouchedHeaderRebuildsTheFilesThatIncludeItAndWhatDependsOnThem)
{
    ASSERT_EQ(buildSolution(), BuildResult::Complete) << log().toStdString();
    const QString elf = system.outputPathFor(StandardProjectSystem::LinkExecutable, app, kDebug, true);
    EXPECT_GT(QFileInfo(elf).size(), 0);
    // Three compiles, one archive and one link.
    EXPECT_EQ(commands().size(), 5);
    ageEverything();
    // With nothing to do before the touch, whatever runs after it can be put down to the header.
    EXPECT_EQ(buildSolution(), BuildResult::UpToDate) << log().toStdString();
    EXPECT_TRUE(commands().isEmpty());
    touch(header);
    EXPECT_EQ(buildSolution(), BuildResult::Complete) << log().toStdString();
    // b.c and main.c stay as they are; the new a.o renews the archive, and the renewed archive
    // brings on the link.
    EXPECT_EQ(commands(), (QStringList{"arm-none-eabi-ar", "arm-none-eabi-gcc", "arm-none-eabi-gcc a.c"}));
}

// Sources that share their name compile to objects of their own and link together: in other
// folders each object takes its source's folder, in one folder its source's whole name; a source
// in the project's folder, and one whose name no other shares, keep the object they had.
TEST_F(GccBuildTest, SourcesOfOneNameCompileToObjectsOfTheirOwn)
{
    const char *assembly = ".syntax unified\n.thumb\n.globl util_asm\n.thumb_func\nutil_asm:\n  bx lr\n";
    // Object paths are relative to $(IntDir), where ".." turns into "__". Every text defines a
    // symbol of its own, so the objects can link into one program without clashing.
    const struct {
        const char *source;
        QByteArray text;
        const char *object;
    } cases[] = {
        {"util.c", "int util_top(void) { return 0; }\n", "util.o"},
        {"one/util.c", "int util_one(void) { return 1; }\n", "one/util.o"},
        {"../shared/util.c", "int util_shared(void) { return 2; }\n", "__/shared/util.o"},
        {"two/util.c", "int util_two(void) { return 3; }\n", "two/util.c.o"},
        {"two/util.s", assembly, "two/util.s.o"},
    };
    QList<ProjectElement *> sources;
    for (const auto &each : cases)
        sources.append(file(app, each.source, each.text));
    ASSERT_EQ(buildSolution(), BuildResult::Complete) << log().toStdString();
    const QString objects = system.expandMacros(app, "$(IntDir)", kDebug);
    for (int i = 0; i < sources.size(); ++i) {
        // Asked after all the files are added, since a source's object name depends on its
        // neighbours: two/util.c gets util.c.o because util.s stands beside it.
        const QString object = system.outputFilePath(sources[i], kDebug, false);
        EXPECT_EQ(object, objects + '/' + cases[i].object) << cases[i].source;
        EXPECT_TRUE(QFile::exists(projectDirectory(app) + '/' + object)) << object.toStdString();
    }
    ProjectElement *main = system.findFileByName(app, "main.c");
    EXPECT_EQ(system.outputFilePath(main, kDebug, false), objects + "/main.o");
    EXPECT_EQ(system.outputFilePath(system.findFileByName(lib, "a.c"), kDebug, false),
              system.expandMacros(lib, "$(IntDir)", kDebug) + "/a.o");
}

// Each step starts from what is on the disk, as a new run of the command-line builder does.
class DependencyRecordTest : public GccBuildTest
{
protected:
    void SetUp() override
    {
        GccBuildTest::SetUp();
        // Switched on before the first build, so that this build already writes the record.
        system.dependencyRecordsEnabled = true;
        ASSERT_EQ(buildSolution(), BuildResult::Complete) << log().toStdString();
        ASSERT_TRUE(QFile::exists(record())) << "the compiles' dependency files are recorded as they end";
        ageEverything();
        ASSERT_EQ(rebuilt(), QStringList{});
    }
    // The library's compiles of a build begun with nothing in memory.
    QStringList rebuilt()
    {
        // Emptying the memory forces the build to go by the record and the files on disk.
        system.dependencyRecords.clear();
        EXPECT_NE(buildSolution(), BuildResult::Failed) << log().toStdString();
        QStringList compiled;
        // Archive and link entries have no source name at their end, and main.c belongs to the
        // executable, so what remains is the library's compiles.
        for (const QString &command : commands())
            if (command.endsWith(".c") && !command.endsWith("main.c"))
                compiled.append(command.section(' ', 1));
        return compiled;
    }
    QString dependencyFile(const char *name)
    {
        ProjectElement *element = system.findFileByName(lib, name);
        return system.dependencyFileName(element, kDebug, objectOf(element), true, false);
    }
    // The record's path comes from the folder that holds the dependency files, here found through
    // a.c's.
    QString record() { return DependencyRecord::recordPath(QFileInfo(dependencyFile("a.c")).absolutePath()); }
    // ASSERT_TRUE returns from the function it stands in, so a failed write marks the test as
    // failed but does not end the calling test.
    static void rewrite(const QString &path, const QByteArray &bytes) { ASSERT_TRUE(writeWholeFile(path, bytes)); }
};

TEST_F(DependencyRecordTest, EveryChangeStillRebuildsWhatItDidWithoutTheRecord)
{
    touch(header);
    EXPECT_EQ(rebuilt(), QStringList{"a.c"}) << "the header comes from the record";
    ageEverything();
    EXPECT_EQ(rebuilt(), QStringList{});

    // An edited dependency file is read again, not answered from the record.
    const QString b = dependencyFile("b.c");
    // Trimming the final newline puts the header on the last line of prerequisites instead of on a
    // line of its own. The record still lacks this dependency, so b.c recompiles below only if the
    // edited file is read.
    rewrite(b, readWholeFile(b).trimmed() + " " + header.toUtf8() + "\n");
    ageEverything();
    touch(header);
    EXPECT_EQ(rebuilt(), (QStringList{"a.c", "b.c"}));

    ageEverything();
    QFile::remove(objectOf(system.findFileByName(lib, "a.c")));
    EXPECT_EQ(rebuilt(), QStringList{"a.c"});

    ageEverything();
    set(lib, "c_preprocessor_definitions", "CHANGED");
    EXPECT_EQ(rebuilt(), (QStringList{"a.c", "b.c"}));
}

// A record that cannot be written (here a folder stands where it goes) fails the build that
// could not write it, naming the record.
TEST_F(DependencyRecordTest, ARecordThatCannotBeWrittenFailsTheBuild)
{
    ASSERT_TRUE(QFile::remove(record()));
    // mkpath cannot make a folder where a file stands, hence the removal first; the inner folder
    // keeps the outer one from being empty.
    ASSERT_TRUE(QDir().mkpath(record() + "/blocked"));
    touch(header);
    system.dependencyRecords.clear();
    EXPECT_EQ(buildSolution(), BuildResult::Failed) << log().toStdString();
    EXPECT_TRUE(log().contains("error: cannot write the dependency record " + record())) << log().toStdString();
    // The record it could not write is written by the next build.
    QDir(record()).removeRecursively();
    // Complete and UpToDate are both accepted, as the sources may need no further compile. Unlike
    // rebuilt(), this keeps the records in memory from the failed build.
    EXPECT_NE(buildSolution(), BuildResult::Failed) << log().toStdString();
    EXPECT_TRUE(QFileInfo(record()).isFile());
}

TEST_F(DependencyRecordTest, ADamagedRecordIsIgnored)
{
    // Were the record believed, a.c would depend on itself instead of the header.
    QByteArray bytes = readWholeFile(record());
    const QByteArray headerPath = header.toUtf8();
    // a.h and a.c are equally long, so the altered record keeps its size and layout, and a check
    // of lengths alone would not notice the change.
    const QByteArray sourcePath = QString(header).replace("a.h", "a.c").toUtf8();
    ASSERT_TRUE(bytes.contains(headerPath));
    rewrite(record(), bytes.replace(headerPath, sourcePath));
    touch(header);
    EXPECT_EQ(rebuilt(), QStringList{"a.c"});

    // An empty record, one of four bytes and one cut to at most 40. The last is read when the list
    // is made, before the first round overwrites the record.
    for (const QByteArray &damage : {QByteArray(), QByteArray("QMDR"), readWholeFile(record()).left(40)}) {
        ageEverything();
        rewrite(record(), damage);
        touch(header);
        EXPECT_EQ(rebuilt(), QStringList{"a.c"}) << damage.size();
    }
}

TEST_F(GccBuildTest, ACompileErrorFailsTheBuildAndLeavesNoObject)
{
    ProjectElement *broken = file(lib, "broken.c", "int broken(void) { return }\n");
    EXPECT_EQ(buildSolution(), BuildResult::Failed);
    EXPECT_TRUE(log().contains("error: Build failed, exit status 0x1")) << log().toStdString();
    EXPECT_TRUE(log().contains("broken.c")) << "the compiler's message is kept";
    // An object left behind would be newer than its source and could pass for a finished compile
    // in the next build.
    EXPECT_FALSE(QFile::exists(objectOf(broken)));
}

// Stops the build a second after the files it waits for appeared, time enough for the quick
// steps to end while the slow one still runs.
class StoppingBuilder : public ProjectSystemBuilder
{
public:
    StoppingBuilder(StandardProjectSystem *system, QStringList waitFor)
        : ProjectSystemBuilder(system), waitFor(std::move(waitFor))
    {
    }
    void idle() override
    {
        // The timer starts once, when all the files exist; without the isValid() test every later
        // call would restart it and the second would never pass.
        if (!seen.isValid() &&
            std::all_of(waitFor.begin(), waitFor.end(), [](const QString &file) { return QFile::exists(file); }))
            seen.start();
        if (seen.isValid() && seen.elapsed() > 1000)
            requestStop();
    }

private:
    QStringList waitFor;
    QElapsedTimer seen;
};

// Signal 0 delivers nothing and just asks whether the process exists. A killed process may take a
// moment to vanish, so this asks up to 200 times, 10 ms apart, about two seconds in all.
bool processGone(qint64 pid)
{
    for (int i = 0; i < 200; ++i) {
        if (::kill(pid_t(pid), 0) != 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}

TEST_F(GccBuildTest, CancellingEndsTheRunningStepsAndKeepsWhatWasFinished)
{
    ProjectElement *slow = file(lib, "slow.c", "int slow(void) { return 3; }\n");
    // The step leaves a partial output and then waits on a sleep that is a child of its shell, so
    // ending the shell alone would leave the sleep running.
    const QString directory = projectDirectory(lib);
    set(slow, "compile_pre_build_command",
        "sh -c \"sleep 30 & echo $! > sleep.pid; echo partial > slow.gen; wait\"");
    set(slow, "compile_pre_build_command_output_file_name", "slow.gen");
    const QString a = objectOf(system.findFileByName(lib, "a.c"));
    const QString b = objectOf(system.findFileByName(lib, "b.c"));
    StoppingBuilder engine(&system, {a, b, directory + "/sleep.pid"});
    QElapsedTimer timer;
    timer.start();
    // Three slots let a.c and b.c compile while the slow step holds the third.
    EXPECT_EQ(buildWith(engine, system.solution, 3), BuildResult::Terminated) << log().toStdString();
    // Well below the 30 seconds of the sleep, so the build cannot have waited for it to end.
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
    EXPECT_FALSE(QFile::exists(directory + "/slow.gen")) << "the interrupted step's output goes";
    EXPECT_FALSE(QFile::exists(objectOf(slow)));
    // sleep.pid is not named as the step's output, so it is still there to read after the stop.
    QFile pidFile(directory + "/sleep.pid");
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(processGone(pidFile.readAll().trimmed().toLongLong())) << "the step's whole process group ends";
}
}

namespace {
TEST_F(GccBuildTest, WaitingForACommandDoesNotSpin)
{
    set(lib, "pre_build_command", "sleep 1");
    set(lib, "pre_build_command_control", "Always Run");
    rusage before;
    // RUSAGE_SELF leaves out child processes, so the compilers' time does not count against the
    // builder.
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(buildSolution(), BuildResult::Complete) << log().toStdString();
    rusage after;
    getrusage(RUSAGE_SELF, &after);
    // User plus system time. The microsecond part may be negative and still sums correctly: from
    // 1.9 s to 2.1 s gives 1 - 0.8 = 0.2.
    const double cpu = double(after.ru_utime.tv_sec - before.ru_utime.tv_sec + after.ru_stime.tv_sec -
                              before.ru_stime.tv_sec) +
                       double(after.ru_utime.tv_usec - before.ru_utime.tv_usec + after.ru_stime.tv_usec -
                              before.ru_stime.tv_usec) /
                           1e6;
    // Shows that the sleep really ran; without it a low CPU time would prove nothing.
    EXPECT_GE(timer.elapsed(), 1000);
    EXPECT_LT(cpu, 0.5) << "the build slept on its commands for a second";
}
}
