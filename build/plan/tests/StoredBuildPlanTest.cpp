// The stored plan of a build request: it holds while its key and every path it lists are as they
// were, and a damaged file is never trusted.
#include "StoredBuildPlan.h"

#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>

namespace {
// Gives each test its own temporary folder holding a source, an object and a directory. The key
// stays fixed, so whether a stored plan still holds depends on the files alone.
class StoredBuildPlanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeWholeFile(path("source.c"), "int x;\n"));
        ASSERT_TRUE(writeWholeFile(path("source.o"), "object"));
        ASSERT_TRUE(QDir().mkpath(path("include")));
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // The plan of a run that saw the files as they are now, and an absent one.
    void storeNow(const StoredBuildPlan &plan) const
    {
        std::vector<FileObservations::Entry> entries;
        // SetUp never creates absent.h, so its entry records a path that does not exist, and
        // creating it later must break the plan.
        for (const char *name : {"source.c", "source.o", "include", "absent.h"}) {
            const QByteArray file = QFile::encodeName(path(name));
            entries.push_back({file, FileState::of(file)});
        }
        ASSERT_TRUE(plan.store(key, entries));
    }

    QTemporaryDir dir;
    // Computed once when the fixture is built, so a later change of environment or working
    // directory does not alter it.
    const QByteArray key = StoredBuildPlan::requestKey({"tembrel", "a.duz"});
};

// Sets the access and modification times to whole seconds and leaves content and size alone.
void setModified(const QString &file, time_t seconds)
{
    const struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(file).constData(), times), 0);
}
}

TEST_F(StoredBuildPlanTest, HoldsUntilAPathItListsChanges)
{
    struct Case
    {
        const char *what;
        std::function<void()> change;
    };
    // The lambdas only run at c.change(), after the plan has been stored and found to hold.
    const Case cases[] = {
        {"a newer source", [&] { setModified(path("source.c"), 2000000000); }},
        {"an older object", [&] { setModified(path("source.o"), 1000000000); }},
        {"another size", [&] { writeWholeFile(path("source.o"), "longer object"); }},
        {"new content under the old time and size",
         [&] {
             // Both texts are 7 bytes long and the old times are put back to the nanosecond, so of
             // the stored fields only `changed` can still tell the files apart.
             struct stat before;
             ASSERT_EQ(::stat(QFile::encodeName(path("source.c")).constData(), &before), 0);
             writeWholeFile(path("source.c"), "int y;\n");
             const struct timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path("source.c")).constData(), times, 0), 0);
         }},
        {"a removed object", [&] { QFile::remove(path("source.o")); }},
        {"a file where none was", [&] { writeWholeFile(path("absent.h"), ""); }},
        {"a file where a folder was",
         [&] {
             // The folder has to go first, since a file cannot be written under its name.
             QDir(path("include")).removeRecursively();
             writeWholeFile(path("include"), "");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const StoredBuildPlan plan(path("a Debug.qmplan"));
        // Stored anew for each case, because putting files back restores their content but not
        // their times.
        storeNow(plan);
        EXPECT_TRUE(plan.holds(key));
        // Checked before any file changes, so only the differing key can be the reason for the
        // refusal.
        EXPECT_FALSE(plan.holds(StoredBuildPlan::requestKey({"tembrel", "a.duz", "-rebuild"})));
        c.change();
        EXPECT_FALSE(plan.holds(key));
        // Put back what the next case changes.
        QFile::remove(path("absent.h"));
        // Does nothing to a real folder, which QFile::remove cannot delete; it clears the plain
        // file the last case leaves, so mkpath can succeed.
        QFile::remove(path("include"));
        QDir().mkpath(path("include"));
        writeWholeFile(path("source.o"), "object");
        writeWholeFile(path("source.c"), "int x;\n");
    }
    EXPECT_FALSE(StoredBuildPlan(path("missing.qmplan")).holds(key));
}

TEST_F(StoredBuildPlanTest, ADamagedOrTruncatedPlanIsNeverTrusted)
{
    const StoredBuildPlan plan(path("a Debug.qmplan"));
    storeNow(plan);
    const QByteArray whole = readWholeFile(path("a Debug.qmplan"));
    ASSERT_TRUE(plan.holds(key));
    // Cuts below 12 bytes fail the header size check; longer ones leave a body that no longer
    // matches its checksum.
    for (int size = 0; size < whole.size(); ++size) {
        writeWholeFile(path("a Debug.qmplan"), whole.left(size));
        EXPECT_FALSE(plan.holds(key)) << "cut to " << size << " bytes";
    }
    // Flipping one bit hits the magic in bytes 0 to 3, the version in 4 to 7, the checksum in 8 to
    // 11 and the checksummed body from 12 on.
    for (int at = 0; at < whole.size(); ++at) {
        QByteArray damaged = whole;
        damaged[at] = char(damaged[at] ^ 0x10);
        writeWholeFile(path("a Debug.qmplan"), damaged);
        EXPECT_FALSE(plan.holds(key)) << "byte " << at << " changed";
    }
    writeWholeFile(path("a Debug.qmplan"), whole + "x");
    EXPECT_FALSE(plan.holds(key)) << "a byte more";
    plan.remove();
    EXPECT_FALSE(QFile::exists(path("a Debug.qmplan")));
}

TEST_F(StoredBuildPlanTest, TheKeyIsTheArgumentsTheWorkingDirectoryAndTheEnvironment)
{
    const QStringList arguments{"tembrel", "a.duz", "-config", "Debug"};
    const QByteArray first = StoredBuildPlan::requestKey(arguments);
    EXPECT_EQ(StoredBuildPlan::requestKey(arguments), first);
    EXPECT_NE(StoredBuildPlan::requestKey({"tembrel", "a.duz", "-config", "Release"}), first);
    // A NUL is hashed after each argument, so joining two with a space gives other bytes.
    EXPECT_NE(StoredBuildPlan::requestKey({"tembrel", "a.duz -config", "Debug"}), first) << "words stay apart";
    qputenv("QUENMARK_PLAN_KEY_TEST", "1");
    EXPECT_NE(StoredBuildPlan::requestKey(arguments), first);
    qunsetenv("QUENMARK_PLAN_KEY_TEST");
    const QString directory = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_NE(StoredBuildPlan::requestKey(arguments), first);
    // The working directory belongs to the whole process, so it is restored before the key is
    // compared again.
    QDir::setCurrent(directory);
    EXPECT_EQ(StoredBuildPlan::requestKey(arguments), first);
    // The slash in the configuration becomes an underscore, keeping the output folder a single
    // level.
    EXPECT_EQ(StoredBuildPlan::pathFor("/work/app/hello.duz", "Debug/Thumb"), "/work/app/hello Debug_Thumb/hello.qmplan");
}

TEST_F(StoredBuildPlanTest, APlanOfManyPathsSeesAChangeWhereverItIs)
{
    // Enough paths that several threads share the looking.
    std::vector<FileObservations::Entry> entries;
    // 3000 paths in batches of 512 allow up to 3000 / 512 + 1 = 6 threads, fewer on a machine with
    // fewer cores.
    for (int i = 0; i < 3000; ++i) {
        const QString file = path(QStringLiteral("f%1.c").arg(i));
        ASSERT_TRUE(writeWholeFile(file, "int x;\n"));
        const QByteArray name = QFile::encodeName(file);
        entries.push_back({name, FileState::of(name)});
    }
    const StoredBuildPlan plan(path("a Debug.qmplan"));
    ASSERT_TRUE(plan.store(key, entries));
    EXPECT_TRUE(plan.holds(key));
    // These fall in the first batch (0 to 511), the third (1024 to 1535) and the short last one
    // (2560 to 2999).
    for (int changed : {0, 1500, 2999}) {
        SCOPED_TRACE(changed);
        const QString file = path(QStringLiteral("f%1.c").arg(changed));
        ASSERT_TRUE(writeWholeFile(file, "int changed;\n"));
        EXPECT_FALSE(plan.holds(key));
        ASSERT_TRUE(writeWholeFile(file, "int x;\n"));
        const QByteArray name = QFile::encodeName(file);
        // The rewritten file has its old content but new times, so its entry is refreshed;
        // otherwise the plan would fail in the next round whatever file changed.
        entries[size_t(changed)].state = FileState::of(name);
        ASSERT_TRUE(plan.store(key, entries));
        EXPECT_TRUE(plan.holds(key));
    }
}
