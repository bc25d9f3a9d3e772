#include "Process.h"

#include "AsUser.h"
#include "AvailableBytes.h"
#include "RunApart.h"
#include "SystemServices.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <pwd.h>
#include <signal.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Keeps the lines of both streams.
class LineCollector : public Process
{
public:
    std::vector<std::string> lines[2];

protected:
    void output(bool fromStandardOutput, const char *line) override
    {
        lines[fromStandardOutput ? 0 : 1].push_back(line);
    }
};

using Words = std::vector<std::string>;

Words shell(const std::string &script)
{
    return {"sh", "-c", script};
}

// Polls until the child ends; the cap only keeps a broken child from hanging the suite.
int runToEnd(Process &process)
{
    int status = -99;
    const uint64_t cap = QTx::monotonicTimeMilliseconds() + 60000;
    while (process.poll(status) == 1 && QTx::monotonicTimeMilliseconds() < cap)
        QTx::sleepMilliseconds(1);
    return status;
}

// Polls until `done` holds or the child has ended.
template <class Done>
void pollUntil(Process &process, Done done)
{
    int status;
    const uint64_t cap = QTx::monotonicTimeMilliseconds() + 60000;
    while (!done() && process.poll(status) == 1 && QTx::monotonicTimeMilliseconds() < cap)
        QTx::sleepMilliseconds(1);
}

std::string fileText(const QString &path)
{
    std::ifstream in(path.toStdString());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int openDescriptorCount()
{
    int count = 0;
    DIR *dir = opendir("/proc/self/fd");
    while (readdir(dir))
        ++count;
    closedir(dir);
    return count;
}

} // namespace

TEST(Process, LinesOfBothStreams)
{
    struct Case { const char *bytes; Words out; };
    const Case cases[] = {
        {"a\\r\\nb\\n", {"a", "b"}},
        {"a\\rb\\n", {"a", "b"}}, // the byte after a lone CR is kept
        {"a\\n\\nb", {"a", "", "b"}}, // a last piece without line end still arrives
        {"x", {"x"}},
        {"\\r\\r\\n", {"", ""}},
        {"", {}},
    };
    for (const Case &c : cases) {
        LineCollector p;
        Words words = shell(std::string("printf '") + c.bytes + "'; echo e >&2");
        ASSERT_EQ(p.start(words, nullptr, true, false), 0);
        EXPECT_GT(p.processId(), 0);
        EXPECT_EQ(runToEnd(p), 0);
        EXPECT_EQ(p.lines[0], c.out) << c.bytes;
        EXPECT_EQ(p.lines[1], Words{"e"}) << c.bytes;
        EXPECT_FALSE(p.hasPendingOutput());
        EXPECT_EQ(p.processId(), 0);
    }
}

TEST(Process, LinesSplitAcrossReads)
{
    // The child waits for our go between the pieces, so they arrive in separate reads.
    struct Case { const char *first, *second; Words out; };
    const Case cases[] = {
        {"ab", "cd\\n", {"abcd"}},
        {"a\\r", "\\nb\\n", {"a", "b"}}, // CR LF across two reads is one line end
        {"a\\r", "b\\n", {"a", "b"}},
    };
    for (const Case &c : cases) {
        LineCollector p;
        Words words = shell(std::string("printf '") + c.first + "'; read go; printf '" + c.second + "'");
        ASSERT_EQ(p.start(words, nullptr, true, true), 0);
        pollUntil(p, [&] { return p.hasPendingOutput() || !p.lines[0].empty(); });
        EXPECT_EQ(p.writeInput("go\n", 3), 3);
        EXPECT_EQ(runToEnd(p), 0);
        EXPECT_EQ(p.lines[0], c.out) << c.first;
    }
}

TEST(Process, ExitStatuses)
{
    const std::pair<const char *, int> cases[] = {
        {"exit 0", 0}, {"exit 3", 3}, {"exit 200", -56}, {"exit 255", -1}, {"kill -9 $$", 9}, {"kill -HUP $$", 1}};
    for (const auto &[script, expected] : cases) {
        LineCollector p;
        Words words = shell(script);
        ASSERT_EQ(p.start(words, nullptr, true, false), 0);
        EXPECT_EQ(runToEnd(p), expected) << script;
        int again = -99;
        EXPECT_EQ(p.poll(again), 0);
        EXPECT_EQ(again, expected);
        EXPECT_EQ(p.exitStatus(), expected);
    }
}

TEST(Process, CommandsThatCannotStart)
{
    // A program that exits with 255 is told apart from one that could not be executed.
    for (bool capture : {true, false}) {
        LineCollector p;
        Words missing{"/nonexistent/program", "-a"};
        EXPECT_EQ(p.start(missing, nullptr, capture, false), -1);
        Words empty;
        EXPECT_EQ(p.start(empty, nullptr, capture, false), -1);
        Words onlyRedirection{">", "never-created.txt"};
        EXPECT_EQ(p.start(onlyRedirection, nullptr, capture, false), -1);
        // A command never runs, nor creates files, anywhere but in its own directory.
        Words elsewhere{"true", ">", "never-created.txt"};
        EXPECT_EQ(p.start(elsewhere, "/nonexistent/directory", capture, false), -1);
        EXPECT_FALSE(QFile::exists("never-created.txt"));
        int status = 0;
        EXPECT_EQ(p.poll(status), 0);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(p.processId(), 0);
        EXPECT_EQ(p.kill(), 0);
    }
}

TEST(Process, FailedPipeOrForkLeavesNoProcessId)
{
    // Without descriptors to spare no pipe can be made.
    EXPECT_APART([] {
        const rlimit few{3, 3};
        setrlimit(RLIMIT_NOFILE, &few);
        LineCollector p;
        Words words{"true"};
        return p.start(words, nullptr, true, true) == -1 && p.processId() == 0 && p.kill() == 0;
    });
    // An unprivileged user with no processes to spare cannot fork.
    EXPECT_APART([] {
        const passwd *nobody = getpwnam("nobody");
        if (!nobody || (getuid() == 0 && setuid(nobody->pw_uid) != 0))
            return false;
        const rlimit none{0, 0};
        setrlimit(RLIMIT_NPROC, &none);
        for (bool capture : {true, false}) {
            LineCollector p;
            Words words{"true"};
            int status = 0;
            if (p.start(words, nullptr, capture, false) != -1 || p.processId() != 0 || p.kill() != 0
                || p.poll(status) != 0 || status != -1)
                return false;
        }
        return true;
    });
}

TEST(Process, DirectoryThatCannotBeEnteredFailsTheStart)
{
    // Found but not searchable: the child cannot change into it, so nothing runs at all.
    QTemporaryDir dir;
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    const std::string closed = dir.filePath("closed").toStdString();
    ASSERT_EQ(mkdir(closed.c_str(), 0), 0);
    EXPECT_TRUE(checkAsUnprivilegedUser([&] {
        LineCollector p;
        Words words{"sh", "-c", "echo ran > " + dir.filePath("ran.txt").toStdString()};
        return p.start(words, closed.c_str(), true, false) == -1 && p.processId() == 0;
    }));
    EXPECT_FALSE(QFile::exists(dir.filePath("ran.txt")));
}

TEST(Process, RedirectionWords)
{
    const char *script = "echo \"out $#$*\"; echo err >&2";
    struct Case {
        Words tail;                        // words after the script and $0
        std::vector<std::pair<const char *, const char *>> files; // name, expected content
        Words outLines, errLines;
    };
    const Case cases[] = {
        {{"-a", ">", "out.txt"}, {{"out.txt", "out 1-a\n"}}, {}, {"err"}},
        {{"2>&1"}, {{"&1", "err\n"}}, {"out 0"}, {}},
        {{">", "a.txt", ">", "b.txt"}, {{"a.txt", "out 0\n"}, {"b.txt", nullptr}}, {}, {"err"}},
        {{">", "o.txt", "-v"}, {{"o.txt", "out 0\n"}}, {}, {"err"}},
        // An ordinary word takes the word after it along: this "2>" redirects nothing.
        {{">", "o.txt", "-v", "2>", "e.txt"}, {{"o.txt", "out 0\n"}, {"e.txt", nullptr}}, {}, {"err"}},
        {{">o.txt", "2>e.txt"}, {{"o.txt", "out 0\n"}, {"e.txt", "err\n"}}, {}, {}},
        {{"&>", "both.txt"}, {{"both.txt", "out 0\nerr\n"}}, {}, {}},
        {{"2>", "e.txt", "&>", "both.txt"}, {{"e.txt", "err\n"}, {"both.txt", nullptr}}, {"out 0"}, {}},
        {{">>old.txt"}, {{"old.txt", "old\nout 0\n"}}, {}, {"err"}},
        {{"&>>", "old.txt"}, {{"old.txt", "old\nout 0\nerr\n"}}, {}, {}},
        {{"x", ">"}, {}, {"out 1x"}, {"err"}}, // an operator standing last names no file
        {{">", "missing/dir/file"}, {}, {"out 0"}, {"err"}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        std::ofstream(dir.filePath("old.txt").toStdString()) << "old\n";
        LineCollector p;
        Words words{"sh", "-c", script, "sh"};
        words.insert(words.end(), c.tail.begin(), c.tail.end());
        const std::string where = dir.path().toStdString();
        ASSERT_EQ(p.start(words, where.c_str(), true, false), 0);
        EXPECT_EQ(runToEnd(p), 0);
        const std::string label = c.tail.empty() ? "" : c.tail[0] + " " + c.tail.back();
        for (const auto &[name, content] : c.files) {
            if (content)
                EXPECT_EQ(fileText(dir.filePath(name)), content) << label << ": " << name;
            else
                EXPECT_FALSE(QFile::exists(dir.filePath(name))) << label << ": " << name;
        }
        EXPECT_EQ(p.lines[0], c.outLines) << label;
        EXPECT_EQ(p.lines[1], c.errLines) << label;
        // The caller's list keeps the words before the first redirection.
        for (const std::string &word : words)
            EXPECT_FALSE(word[0] == '>' || word == "2>&1" || word == "&>" || word == "2>" || word == "&>>");
    }
}

TEST(Process, ExpandedWordsNeverBecomeRedirections)
{
    QTemporaryDir dir;
    const std::string where = dir.path().toStdString();
    Words written{"sh", "-c", "echo \"$@\"", "sh", "$(Name)", ">", "out.txt"};
    Words redirections = Process::takeRedirections(written);
    EXPECT_EQ(redirections, (Words{">", "out.txt"}));
    written[4] = ">value.txt"; // what the macro expanded to
    LineCollector p;
    ASSERT_EQ(p.start(written, redirections, where.c_str(), true, false), 0);
    EXPECT_EQ(runToEnd(p), 0);
    EXPECT_EQ(fileText(dir.filePath("out.txt")), ">value.txt\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("value.txt")));
}

TEST(Process, InputPipeAndRawOutput)
{
    LineCollector p;
    Words words{"head", "-n", "1"};
    ASSERT_EQ(p.start(words, nullptr, true, true), 0);
    EXPECT_EQ(p.writeInput("hello\nworld\n", 12), 12);
    EXPECT_EQ(runToEnd(p), 0);
    EXPECT_EQ(p.lines[0], Words{"hello"});

    LineCollector raw;
    Words cat{"cat"};
    ASSERT_EQ(raw.start(cat, nullptr, true, true), 0);
    EXPECT_EQ(raw.writeInput("abc", 3), 3);
    char buffer[8] = {};
    EXPECT_EQ(raw.readOutput(buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_GT(raw.kill(), 0);
    EXPECT_EQ(raw.kill(), 0); // nothing is tracked after the first
}

// Settings reach the child only, over the parent's variables of their names, with or without
// capture; the closed input ends a reader at once.
TEST(Process, EnvironmentSettingsAndClosedInput)
{
    setenv("QUENMARK_PROCESS_TEST", "parent", 1);
    for (bool capture : {true, false}) {
        const QTemporaryDir dir;
        const std::string file = dir.filePath("seen").toStdString();
        LineCollector p;
        p.setEnvironment({"QUENMARK_PROCESS_TEST=child", "QUENMARK_PROCESS_EXTRA=1"});
        // Without capture there is no input pipe, and the child would read the test's own input.
        Words words = shell(std::string("echo \"$QUENMARK_PROCESS_TEST $QUENMARK_PROCESS_EXTRA ") +
                            (capture ? "$(cat)" : "") + "\" > " + file);
        ASSERT_EQ(p.start(words, nullptr, capture, capture), 0);
        p.closeInput();
        if (capture)
            EXPECT_EQ(runToEnd(p), 0);
        else
            for (int waited = 0; fileText(dir.filePath("seen")).empty() && waited < 5000; ++waited)
                QTx::sleepMilliseconds(1);
        EXPECT_EQ(fileText(dir.filePath("seen")), "child 1 \n") << capture;
    }
    EXPECT_STREQ(getenv("QUENMARK_PROCESS_TEST"), "parent");
    EXPECT_EQ(getenv("QUENMARK_PROCESS_EXTRA"), nullptr);
    unsetenv("QUENMARK_PROCESS_TEST");
}

TEST(Process, WritingToAGoneReaderFailsQuietly)
{
    // Without care the broken pipe's signal would end the test program itself.
    LineCollector p;
    Words words{"sh", "-c", "exec 0<&-; sleep 100"};
    ASSERT_EQ(p.start(words, nullptr, true, true), 0);
    long written = 0;
    int error = 0;
    for (int i = 0; i < 60000 && written >= 0; ++i) {
        written = p.writeInput("x", 1);
        error = errno;
        QTx::sleepMilliseconds(1);
    }
    EXPECT_EQ(written, -1);
    EXPECT_EQ(error, EPIPE);
    EXPECT_GT(p.kill(), 0);
    int status = 0;
    EXPECT_EQ(p.poll(status), 0);
    EXPECT_EQ(status, SIGHUP);
}

TEST(Process, KillCollectsTheChild)
{
    LineCollector p;
    Words words{"sh", "-c", "echo started; exec sleep 100"};
    ASSERT_EQ(p.start(words, nullptr, true, false), 0);
    pollUntil(p, [&] { return !p.lines[0].empty(); });
    const int pid = p.processId();
    EXPECT_EQ(p.kill(), pid);
    EXPECT_EQ(p.processId(), 0);
    EXPECT_EQ(p.exitStatus(), SIGHUP);
    EXPECT_EQ(p.kill(), 0); // no second signal to a process id that may have been reused
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), -1); // already collected
}

TEST(Process, KillEndsAChildThatIgnoresHangUp)
{
    LineCollector p;
    Words words{"sh", "-c", "trap '' HUP; echo ready; exec sleep 100"};
    ASSERT_EQ(p.start(words, nullptr, true, false), 0);
    pollUntil(p, [&] { return !p.lines[0].empty(); });
    EXPECT_GT(p.kill(), 0);
    EXPECT_EQ(p.exitStatus(), SIGKILL);
}

TEST(Process, DestructorClosesDescriptorsAndTheChildIsCollected)
{
    const int before = openDescriptorCount();
    int pid = 0;
    {
        LineCollector p;
        Words words{"cat"};
        ASSERT_EQ(p.start(words, nullptr, true, true), 0);
        pid = p.processId();
        // The three pipes and the descriptor that tells of the child's end.
        EXPECT_EQ(openDescriptorCount(), before + 4);
    }
    EXPECT_EQ(openDescriptorCount(), before);

    // cat saw the end of its input and ends; the next start collects it.
    const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
    const uint64_t cap = QTx::monotonicTimeMilliseconds() + 60000;
    auto isZombie = [&] {
        std::ifstream in(stat);
        std::string pidField, name, state;
        in >> pidField >> name >> state;
        return state == "Z";
    };
    while (!isZombie() && QTx::monotonicTimeMilliseconds() < cap)
        QTx::sleepMilliseconds(1);
    ASSERT_TRUE(isZombie());
    LineCollector next;
    Words words{"true"};
    ASSERT_EQ(next.start(words, nullptr, true, false), 0);
    EXPECT_EQ(runToEnd(next), 0);
    int status = 0;
    const pid_t collected = waitpid(pid, &status, WNOHANG);
    const int error = errno;
    EXPECT_EQ(collected, -1);
    EXPECT_EQ(error, ECHILD);
}

TEST(Process, ChildrenWithoutCaptureAreNotLeftBehind)
{
    EXPECT_APART([] {
        QTemporaryDir dir;
        LineCollector p;
        Words words{"sh", "-c", "sleep 0.2; echo done", ">", "out.txt"};
        const std::string where = dir.path().toStdString();
        if (p.start(words, where.c_str(), false, false) != 0 || p.processId() != 0)
            return false;
        int status;
        if (waitpid(-1, &status, WNOHANG) != -1 || errno != ECHILD)
            return false; // the running child is no child of ours to collect
        // Its redirection still applies; wait for it to write.
        const uint64_t cap = QTx::monotonicTimeMilliseconds() + 60000;
        while (fileText(dir.filePath("out.txt")) != "done\n" && QTx::monotonicTimeMilliseconds() < cap)
            QTx::sleepMilliseconds(5);
        return fileText(dir.filePath("out.txt")) == "done\n";
    });
    LineCollector quick;
    Words words{"sh", "-c", "exit 7"};
    const int result = quick.start(words, nullptr, false, false);
    EXPECT_TRUE(result == 0 || result == 7); // 7 only when it ended within the start-up check
}

TEST(Process, WorkingDirectory)
{
    QTemporaryDir dir;
    LineCollector p;
    Words words{"pwd"};
    const std::string where = QDir(dir.path()).canonicalPath().toStdString();
    ASSERT_EQ(p.start(words, where.c_str(), true, false), 0);
    EXPECT_EQ(runToEnd(p), 0);
    EXPECT_EQ(p.lines[0], Words{where});
}

TEST(AvailableBytes, ReadsExactlyWhatIsThere)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    unsigned char *buffer = reinterpret_cast<unsigned char *>(1);
    EXPECT_EQ(readAvailableBytes(fds[0], &buffer), 0);
    EXPECT_EQ(buffer, nullptr);
    ASSERT_EQ(write(fds[1], "12345", 5), 5);
    EXPECT_EQ(availableByteCount(fds[0]), 5);
    EXPECT_EQ(readAvailableBytes(fds[0], &buffer), 5);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(buffer), 5), "12345");
    free(buffer);
    close(fds[0]);
    close(fds[1]);
    EXPECT_EQ(availableByteCount(fds[0]), 0);
}

// A loop that sleeps on the children's descriptors wakes when a child ends, whether it closed
// its output long before or left it to a child of its own that outlives it.
TEST(ProcessTest, TheWaitDescriptorsWakeTheWaiterWhenTheChildEnds)
{
    for (const char *script : {"exec >/dev/null 2>&1; sleep 0.2; exit 3", "sleep 1 & exit 3"}) {
        LineCollector process;
        Words words = shell(script);
        ASSERT_EQ(process.start(words, nullptr, true, false), 0);
        int status = -1;
        while (process.poll(status, 0) == 1) {
            std::vector<int> descriptors;
            process.waitDescriptors(descriptors);
            ASSERT_FALSE(descriptors.empty()) << script << ": a running child with nothing to wake its waiter";
            QTx::waitForInput(descriptors, 10000);
        }
        EXPECT_EQ(status, 3) << script;
    }
}
