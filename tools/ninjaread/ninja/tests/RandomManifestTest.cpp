// Random and mutated manifests for a few seconds: every one must end, crash-free, in a graph or
// an error. The seeds are the fuzzing corpus; a child process runs them under a time and memory
// limit, so a hang or a runaway expansion fails the test instead of stalling it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <cstring>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ManifestFuzzing.h"

using namespace ninja;

namespace {

// Reads each corpus file as one seed. Files that cannot be opened are passed over, so the caller
// checks that some seeds were found.
std::vector<std::string> corpus()
{
    std::vector<std::string> seeds;
    const QDir folder(QStringLiteral(QUENMARK_TEST_DATA "/fuzz-corpus"));
    for (const QString &name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            seeds.push_back(file.readAll().toStdString());
    }
    return seeds;
}

// Applies one to eight random edits to its own copy of the text: insert a piece of syntax,
// overwrite a byte, erase up to 15, copy a stretch of the text elsewhere, or insert a run of one
// special character.
std::string mutated(std::string text, std::mt19937 &random)
{
    static const char *const pieces[] = {"build ", "rule ", "pool ", "default ", "include sub.ninja\n",
                                         "subninja sub.ninja\n", ":", "|", "||", "|@", "$", "${", "}", "$$", "$ ",
                                         "$:", "$\n", "\n", "  ", "=", "#", "\r", "\t", "\\", "phony", "$in", "$out",
                                         "command = ", "depth = ", "dyndep = ", "\\\n", "\0"};
    const int edits = 1 + int(random() % 8);
    for (int i = 0; i < edits; ++i) {
        // The position may equal the size, which lets insertions append; an edit that overwrites
        // must check for it.
        const size_t at = text.empty() ? 0 : random() % (text.size() + 1);
        switch (random() % 5) {
        case 0: {
            const char *piece = pieces[random() % (sizeof pieces / sizeof *pieces)];
            // The last piece is a single zero byte, whose strlen is 0, so its length is given as
            // 1.
            text.insert(at, piece, *piece ? std::strlen(piece) : 1);
            break;
        }
        case 1:
            if (at < text.size())
                text[at] = char(random());
            break;
        case 2:
            text.erase(at, random() % 16);
            break;
        case 3:
            text.insert(at, text.substr(random() % (text.size() + 1), random() % 64));
            break;
        default:
            text.insert(at, std::string(1 + random() % 4, char(" \n$:|"[random() % 5])));
        }
    }
    return text;
}

TEST(RandomManifests, EndInAGraphOrAnErrorWithinBounds)
{
    const std::vector<std::string> seeds = corpus();
    ASSERT_FALSE(seeds.empty());
    // Output still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The loop ends after about three seconds; if a manifest hangs, the alarm signal kills the
        // child and the parent sees a death by signal.
        alarm(60);
        // Three GiB of address space; allocations beyond that fail.
        const struct rlimit memory = {rlim_t(3) << 30, rlim_t(3) << 30};
        setrlimit(RLIMIT_AS, &memory);
        // The warnings of thousands of manifests are noise here.
        if (!std::freopen("/dev/null", "w", stderr))
            _exit(2);
        // The fixed seed gives the same random sequence in each run, though the time limit decides
        // how much of it is used.
        std::mt19937 random(20261230);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        std::string text;
        while (std::chrono::steady_clock::now() < end) {
            // Three rounds in four start from a seed; the others edit the previous text further,
            // so that changes pile up.
            text = mutated(random() % 4 ? seeds[random() % seeds.size()] : text, random);
            if (text.size() > 65536)
                text.resize(4096);
            readAllWays(text);
        }
        // Leaves without the exit handlers and static destructors inherited from the parent test
        // process.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
