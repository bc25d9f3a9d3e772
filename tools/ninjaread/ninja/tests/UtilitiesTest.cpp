// The layer's shared helpers: canonical paths, quoting, suggestions, text helpers, the version
// check and the processor count.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sstream>

#include "Diagnostics.h"
#include "EditDistance.h"
#include "FileUtil.h"
#include "NinjaPeer.h"
#include "Paths.h"
#include "ProcessorCount.h"
#include "Quoting.h"
#include "TextUtil.h"
#include "Version.h"

using namespace ninja;

namespace {

// Paths are shortened by their text alone. In "foo/../../bar" the first ".." cancels "foo" and the
// second has nothing left to cancel, so it stays: "../bar". Trailing and doubled slashes go, and a
// path that cancels out entirely becomes ".".
TEST(NormalizePath, CanonicalForms)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},           {".", "."},         {"./", "."},         {"./a/./b/", "a/b"},   {"a//b", "a/b"},
        {"a/..", "."},      {"foo/../../bar", "../bar"},             {"../a", "../a"},      {"../../a/../b", "../../b"},
        {"/foo/..", "/"},   {"/..", "/.."},     {"/", "/"},          {"..", ".."},          {"a/../../..", "../.."},
        {".hidden/x", ".hidden/x"},             {"a/b/../c//./d/", "a/c/d"},                {"//a", "/a"},
    };
    for (const auto &c : cases) {
        std::string path = c.first;
        // Starts at 1 so that the 0 expected below shows that the call set it.
        uint64_t slashBits = 1;
        normalizePath(path, &slashBits);
        EXPECT_EQ(path, c.second) << c.first;
        EXPECT_EQ(slashBits, 0u);
    }
}

TEST(Quoting, ShellAndWindows)
{
    const std::pair<const char *, const char *> shell[] = {
        {"a b", "'a b'"}, {"az_AZ09+-./", "az_AZ09+-./"}, {"", ""}, {"it's", "'it'\\''s'"}, {"$x", "'$x'"}};
    for (const auto &c : shell) {
        // Quoting appends to the result, so the text already there must survive.
        std::string result = "pre:";
        shellQuote(c.first, result);
        EXPECT_EQ(result, std::string("pre:") + c.second) << c.first;
    }
    const std::pair<const char *, const char *> windows[] = {
        {"plain\\path", "plain\\path"}, {"a b\\", "\"a b\\\\\""}, {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"x\\\"y", "\"x\\\\\\\"y\""}};
    for (const auto &c : windows) {
        std::string result;
        windowsQuote(c.first, result);
        EXPECT_EQ(result, c.second) << c.first;
    }
}

TEST(EditDistance, DistancesAndSuggestions)
{
    // "book" becomes "back" by two replacements; without replacements each costs a deletion and an
    // insertion, which makes 4. The last argument is a limit, with 0 for none; under a limit of 1
    // the answer is still above it.
    EXPECT_EQ(editDistance("book", "back", true, 0), 2);
    EXPECT_EQ(editDistance("book", "back", false, 0), 4);
    EXPECT_EQ(editDistance("book", "back", true, 1), 2);
    EXPECT_EQ(editDistance("", "abc", true, 0), 3);
    EXPECT_STREQ(nearestWord("tagets", {"commands", "targets", "tarpits"}), "targets");
    // When no word is close enough the result is null, not the least distant word.
    EXPECT_EQ(nearestWord("zzzzzzzz", {"commands", "targets"}), nullptr);
    EXPECT_STREQ(nearestWordIn("qurey", "query", "targets", nullptr), "query");
}

TEST(TextUtil, EscapesAndEliding)
{
    // A sequence from the escape character and "[" up to its final letter is removed. An escape
    // without the bracket loses just itself, so the "X" stays.
    EXPECT_EQ(stripEscapeSequences("\x1b[1;31mred\x1b[0m plain\x1bX"), "red plainX");
    EXPECT_EQ(stripEscapeSequences("end\x1b"), "end");
    // Of the 10 columns three go to the dots, and half of the other seven, rounded down, gives
    // three letters on each side. Widths too small for that leave just dots, or nothing.
    EXPECT_EQ(shortenMiddle("abcdefghijklmnopqrst", 10), "abc...rst");
    EXPECT_EQ(shortenMiddle("abc", 2), "..");
    EXPECT_EQ(shortenMiddle("abcdef", 0), "");
    EXPECT_EQ(shortenMiddle("short", 10), "short");
    EXPECT_TRUE(isLatinAlpha('q'));
    EXPECT_FALSE(isLatinAlpha('5'));
}

TEST(Version, ParsesAndChecks)
{
    int major, minor;
    parseVersion("1.12.1", &major, &minor);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 12);
    // Parts that are not numbers, or are absent, count as 0.
    parseVersion("x.y", &major, &minor);
    EXPECT_EQ(major, 0);
    EXPECT_EQ(minor, 0);
    parseVersion("7", &major, &minor);
    EXPECT_EQ(minor, 0);
    // A major number too large for an int must not spoil the minor one.
    parseVersion("99999999999999999999.3", &major, &minor);
    EXPECT_EQ(minor, 3);

    // The version checked against is 1.12.1. A different patch number or an older minor passes
    // silently, an older major gives a warning, and a newer major or minor ends the program.
    testing::internal::CaptureStderr();
    checkRequiredVersion("1.12.7");
    checkRequiredVersion("1.9");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    checkRequiredVersion("0.9");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ninja: warning: ninja executable version (1.12.1) greater than build file ninja_required_version "
              "(0.9); versions may be incompatible.\n");
    // The call exits the process, so the check runs it in a child.
    EXPECT_EXIT(checkRequiredVersion("2.0"), testing::ExitedWithCode(1), "incompatible");
    EXPECT_EXIT(checkRequiredVersion("1.13"), testing::ExitedWithCode(1), "incompatible");
}

TEST(Diagnostics, Prefixes)
{
    // Warnings and errors go to stderr, plain information to stdout, and a fatal message also
    // exits with 1.
    testing::internal::CaptureStderr();
    warning("w %d", 1);
    error("e %s", "x");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ninja: warning: w 1\nninja: error: e x\n");
    testing::internal::CaptureStdout();
    info("i");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ninja: i\n");
    EXPECT_EXIT(fatal("f %d", 2), testing::ExitedWithCode(1), "^ninja: fatal: f 2\n$");
}

TEST(ProcessorCount, ControlGroupQuota)
{
    // One line can name several controllers, and each gets its own entry with the line's id and
    // path. The malformed and empty lines must not disturb the others.
    std::istringstream cgroup("12:cpu,cpuacct:/user.slice/job\n3:memory:/other\nbad line\n\n");
    auto controllers = readControllerTable(cgroup);
    ASSERT_EQ(controllers.count("cpuacct"), 1u);
    EXPECT_EQ(controllers["cpu"].id, 12);
    EXPECT_EQ(controllers["cpu"].name, "/user.slice/job");

    PeerFolder folder;
    folder.write("cg/job/cpu.cfs_quota_us", "50000\n");
    folder.write("cg/job/cpu.cfs_period_us", "100000\n");
    folder.write("wide/job/cpu.cfs_quota_us", "250000\n");
    folder.write("wide/job/cpu.cfs_period_us", "100000\n");
    // Mounts the group root /user.slice at the scratch folder, so the group /user.slice/job is
    // looked up in its "job" subfolder. The second line is not a cgroup mount.
    auto mountinfo = [&](const std::string &point) {
        return "30 25 0:26 /user.slice " + folder.path() + "/" + point
               + " rw,nosuid shared:9 - cgroup cgroup rw,cpu,cpuacct\n"
                 "31 25 0:27 / /sys/fs/cgroup/memory rw - tmpfs tmpfs rw\n";
    };
    std::istringstream half(mountinfo("cg"));
    // The limit is quota divided by period, rounded down: 50000 / 100000 gives 0, and 250000 /
    // 100000 gives 2.
    EXPECT_EQ(cgroupCpuLimit(readCgroupMounts(half, controllers)), 0);
    auto fresh = readControllerTable(*std::make_unique<std::istringstream>("12:cpu:/user.slice/job\n"));
    std::istringstream wide(mountinfo("wide"));
    EXPECT_EQ(cgroupCpuLimit(readCgroupMounts(wide, fresh)), 2);

    // A group outside the mount's root gives no limit.
    auto outside = readControllerTable(*std::make_unique<std::istringstream>("12:cpu:/elsewhere\n"));
    std::istringstream again(mountinfo("cg"));
    // No limit is -1, which keeps it apart from a quota below one processor, which gives 0.
    EXPECT_EQ(cgroupCpuLimit(readCgroupMounts(again, outside)), -1);

    // The values depend on the machine, so just their lower bounds are checked.
    EXPECT_GE(processorCount(), 1);
    EXPECT_GE(loadAverage(), 0.0);
}

TEST(FileUtil, ReadAppendsOrFailsWithTheSystemText)
{
    PeerFolder folder;
    folder.write("f.txt", std::string(200000, 'z'));
    std::string contents = "kept:";
    std::string err;
    EXPECT_EQ(readFile(folder.path() + "/f.txt", contents, err), 0);
    // Five characters were there before, and the 200000 read are added after them.
    EXPECT_EQ(contents.size(), 200005u);
    EXPECT_EQ(readFile(folder.path() + "/missing", contents, err), -ENOENT);
    EXPECT_EQ(err, "No such file or directory");
    EXPECT_TRUE(truncateFile(folder.path() + "/f.txt", 10, err));
    // Reading appends, so the old contents must be cleared first.
    contents.clear();
    readFile(folder.path() + "/f.txt", contents, err);
    EXPECT_EQ(contents, "zzzzzzzzzz");
    EXPECT_FALSE(truncateFile(folder.path() + "/missing", 1, err));

    FILE *file = std::fopen((folder.path() + "/f.txt").c_str(), "r");
    ASSERT_TRUE(file);
    setCloseOnExec(fileno(file));
    // With this flag set, a program started by exec does not inherit the descriptor.
    EXPECT_TRUE(fcntl(fileno(file), F_GETFD) & FD_CLOEXEC);
    std::fclose(file);
}

}  // namespace
