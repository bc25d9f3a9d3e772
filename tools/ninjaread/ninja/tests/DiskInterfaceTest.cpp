// The disk interface over the real file system, and the metrics that time it.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "BuildGraph.h"
#include "ManifestParser.h"
#include "Metrics.h"
#include "NinjaPeer.h"
#include "RealDiskInterface.h"

using namespace ninja;

namespace {

TEST(RealDiskInterface, StatTimesAndMissingFiles)
{
    PeerFolder folder;
    folder.write("file", "x");
    const std::string file = folder.path() + "/file";
    RealDiskInterface disk;
    std::string err;
    // A missing file has time 0 and is no error. The same holds for a path that leads through a
    // plain file, as "file/below" does, and err stays empty for both.
    EXPECT_EQ(disk.stat(folder.path() + "/missing", err), 0);
    EXPECT_EQ(disk.stat(file + "/below", err), 0);
    EXPECT_EQ(err, "");
    struct stat status;
    ::stat(file.c_str(), &status);
    // Times are nanoseconds since the epoch: 3 s and 5 ns would give 3000000005.
    EXPECT_EQ(disk.stat(file, err), int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec);
    struct utimbuf epoch = {0, 0};
    utime(file.c_str(), &epoch);
    // The true time would be 0, which already means a missing file, so an existing one is reported
    // as 1.
    EXPECT_EQ(disk.stat(file, err), 1);
    // The name is too long for the file system, which is a real failure: the result is -1 and err
    // tells the cause.
    EXPECT_EQ(disk.stat(std::string(5000, 'n'), err), -1);
    EXPECT_EQ(err.rfind("stat(nnn", 0), 0u);
}

TEST(RealDiskInterface, FoldersFilesAndRemoval)
{
    PeerFolder folder;
    RealDiskInterface disk;
    const std::string base = folder.path();
    EXPECT_TRUE(disk.makeDir(base));
    // Just the parents of the path are made, here "a" and "a/b", and the doubled slash does no
    // harm. That leaves "c" free to become a file below. "nodir" has no parent, so there is
    // nothing to do and the call succeeds.
    EXPECT_TRUE(disk.makeDirs(base + "/a//b/c"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(base + "/a/b")).isDir());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(base + "/a/b/c")));
    EXPECT_TRUE(disk.makeDirs("nodir"));

    EXPECT_TRUE(disk.writeFile(base + "/a/b/c", "content"));
    std::string contents, err;
    EXPECT_EQ(disk.readFile(base + "/a/b/c", contents, err), FileReader::ReadOkay);
    EXPECT_EQ(contents, "content");
    EXPECT_EQ(disk.readFile(base + "/none", contents, err), FileReader::ReadNotFound);
    EXPECT_EQ(disk.readFile(base + "/a", contents, err), FileReader::ReadOtherError);

    testing::internal::CaptureStderr();
    EXPECT_EQ(disk.removeFile(base + "/a/b/c"), 0);
    // Removing a file that is already gone returns 1 instead of 0 and prints nothing.
    EXPECT_EQ(disk.removeFile(base + "/a/b/c"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    // The parent folder does not exist, so both calls fail and print the system's reason to
    // standard error.
    EXPECT_FALSE(disk.writeFile(base + "/none/x", "y"));
    EXPECT_FALSE(disk.makeDir(base + "/none/x"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ninja: error: WriteFile(" + base + "/none/x): Unable to create file. No such file or directory\n"
              "ninja: error: mkdir(" + base + "/none/x): No such file or directory\n");
}

TEST(Metrics, OffUnlessSwitchedOnAndReported)
{
    // Nothing has switched timing on in this process, so the stat above made no record.
    EXPECT_EQ(Metrics::instance(), nullptr);
    Metrics metrics;
    Metric *metric = metrics.newMetric("node stat");
    {
        MetricTimer timer(metric);
    }
    {
        // A timer without a metric is allowed and counts nowhere, so the count below stays 1.
        MetricTimer none(nullptr);
    }
    EXPECT_EQ(metric->count, 1);
    // Replaces the measured time so that the report is predictable: 2500000 ns over one call is an
    // average of 2500.0 us and a total of 2.5 ms. The second metric has no calls and shows 0.0;
    // its name of 22 characters sets the width of the first column.
    metric->total = 2500000;
    metrics.newMetric(".ninja parse long name");
    testing::internal::CaptureStdout();
    metrics.report();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "metric                \tcount \tavg (us) \ttotal (ms)\n"
              "node stat             \t1     \t2500.0  \t2.5\n"
              ".ninja parse long name\t0     \t0.0     \t0.0\n");
    EXPECT_GE(elapsedSeconds(steadyNanoseconds()), 0.0);
}

TEST(Metrics, SwitchedOnTheOuterLoadAndTheStatsAreTimed)
{
    // A fresh process, so the metric of the first load is made with the registry present.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, whose standard error is matched against the pattern. The
    // report goes to standard output, so that is flushed and then redirected to standard error
    // before reporting. Parsing counts 1 although an included file is read too, and stat counts 2
    // because the call for the missing file is timed as well.
    EXPECT_EXIT(
        {
            Metrics::switchOn();
            PeerFolder folder;
            folder.write("build.ninja", "include inner.ninja\n");
            folder.write("inner.ninja", "build a: phony\n");
            QDir::setCurrent(QString::fromStdString(folder.path()));
            BuildGraph graph;
            RealDiskInterface disk;
            ManifestParser parser(graph, disk, 0);
            std::string err;
            parser.load("build.ninja", err);
            disk.stat("build.ninja", err);
            disk.stat("missing", err);
            std::fflush(stdout);
            dup2(2, 1);
            Metrics::instance()->report();
            std::fflush(stdout);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "\\.ninja parse\t1 .*\nnode stat   \t2 ");
}

}  // namespace
