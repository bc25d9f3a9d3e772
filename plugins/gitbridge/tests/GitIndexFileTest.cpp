// Whether an index can hold a submodule, read from indexes the real git wrote in every form it
// writes: each version, names of every padding, entries with extended flags, a submodule, an
// embedded repository, a split index, another hash and a damaged file.
#include "GitIndexFile.h"

#include <VersionControlTool.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

const QString gitProgram = QStringLiteral("git");

class GitIndexFileTest : public ::testing::Test
{
public:
    // A repository with files whose names take each length from 1 to 17, all added.
    QString repository(const QString &name, const QStringList &initOptions = {})
    {
        const QString root = QDir(dir.path()).filePath(name);
        vcs(dir.path(), gitProgram, QStringList{"init", "-q"} << initOptions << root);
        for (int length = 1; length <= 17; ++length)
            writeText(root + "/" + QString(length, QChar('a' + length % 26)), "x\n");
        vcs(root, gitProgram, {"add", "."});
        return root;
    }
    bool mayHold(const QString &root) const { return GitIndexFile::mayHoldSubmodules(root.toStdString()); }

    QTemporaryDir dir;
};

TEST_F(GitIndexFileTest, OnlyAnIndexReadWholeWithoutASubmoduleSaysNone)
{
    const struct {
        const char *name;
        std::function<void(GitIndexFileTest &, const QString &)> change;
        bool mayHold;
    } cases[] = {
        {"plain", [](GitIndexFileTest &, const QString &) {}, false},
        {"version 4",
         [](GitIndexFileTest &, const QString &root) { vcs(root, gitProgram, {"update-index", "--index-version", "4"}); },
         false},
        {"extended flags",
         [](GitIndexFileTest &, const QString &root) {
             writeText(root + "/later.c", "y\n");
             vcs(root, gitProgram, {"add", "-N", "later.c"});
         },
         false},
        {"embedded repository",
         [](GitIndexFileTest &test, const QString &root) {
             const QString inner = test.repository("inner");
             vcs(inner, gitProgram, {"-c", "user.name=T", "-c", "user.email=t@example.com", "commit", "-q", "-m", "i"});
             QDir().rename(inner, root + "/inner");
             vcs(root, gitProgram, {"add", "inner"});
         },
         true},
        {"split index",
         [](GitIndexFileTest &, const QString &root) { vcs(root, gitProgram, {"update-index", "--split-index"}); },
         true},
        {"damaged",
         [](GitIndexFileTest &, const QString &root) {
             QFile index(root + "/.git/index");
             ASSERT_TRUE(index.resize(index.size() - 30));
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString root = repository(c.name);
        c.change(*this, root);
        EXPECT_EQ(mayHold(root), c.mayHold);
        // Git's own answer where the reader says none: an empty listing that succeeds.
        if (!c.mayHold) {
            const ToolResult listed = runVersionControl(root, gitProgram, {"submodule", "status"});
            EXPECT_EQ(listed.status, 0);
            EXPECT_EQ(listed.out.toStdString(), "");
        }
    }
    EXPECT_TRUE(mayHold(repository("sha256", {"--object-format=sha256"}))) << "another hash is not read";
    EXPECT_TRUE(mayHold(dir.filePath("nowhere"))) << "no index";
}

} // namespace
