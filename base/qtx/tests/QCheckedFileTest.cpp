/*
 * Opens files through QCheckedFile with a scripted prompt in place of message boxes, then compares
 * the questions asked and the state on disk. Opening for writing asks before it touches an
 * existing file or makes a missing directory; opening for reading asks nothing. The prompt is set
 * for the class as a whole, so the fixture installs it before each test and removes it afterwards.
 */
#include "QCheckedFile.h"
#include "base/core/tests/TempTree.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Answers the questions from a script and records what was asked.
class ScriptedPrompt : public QTx::CheckedFilePrompt
{
public:
    // Both answers start as a refusal, so a test must allow a change explicitly.
    bool replace = false;
    bool create = false;
    QStringList asked;

    bool confirmReplace(const QString &name) override
    {
        asked << QStringLiteral("replace ") + name;
        return replace;
    }
    bool confirmCreateDirectory(const QString &directory) override
    {
        asked << QStringLiteral("create ") + directory;
        return create;
    }
    void reportDirectoryNotCreated(const QString &directory) override
    {
        asked << QStringLiteral("failed ") + directory;
    }
};

class QCheckedFileTest : public ::testing::Test
{
protected:
    void SetUp() override { QTx::QCheckedFile::setPrompt(&prompt); }
    // The class holds a pointer to the fixture's member, which must be withdrawn before the member
    // is destroyed.
    void TearDown() override { QTx::QCheckedFile::setPrompt(nullptr); }

    ScriptedPrompt prompt;
    TempTree tree;
};

}

TEST_F(QCheckedFileTest, ReadingNeverAsks)
{
    const QString existing = tree.write(QStringLiteral("f"), "content");
    QTx::QCheckedFile file(existing);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // Even with the directory missing, reading simply fails and offers to create nothing.
    QTx::QCheckedFile missing(tree.path(QStringLiteral("no/such/file")));
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_TRUE(prompt.asked.isEmpty());
}

TEST_F(QCheckedFileTest, ReplacingAsksFirst)
{
    const QString name = tree.write(QStringLiteral("f"), "content");
    {
        QTx::QCheckedFile file(name);
        // The question comes before the file is opened; otherwise Truncate would have emptied it
        // by the time of the refusal.
        EXPECT_FALSE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(TempTree::read(name), QByteArray("content"));
    EXPECT_EQ(prompt.asked, QStringList{QStringLiteral("replace ") + name});

    prompt.replace = true;
    {
        QTx::QCheckedFile file(name);
        // Appending keeps the old content but still counts as a change that must be confirmed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write("+more");
    }
    // The block above has closed the file, so the added text is on disk when it is read.
    EXPECT_EQ(TempTree::read(name), QByteArray("content+more"));
    EXPECT_EQ(prompt.asked.size(), 2);
}

TEST_F(QCheckedFileTest, MissingDirectoryIsOfferedOnce)
{
    const QString name = tree.path(QStringLiteral("one/two/file"));
    {
        QTx::QCheckedFile file(name);
        EXPECT_FALSE(file.open(QIODevice::WriteOnly));
    }
    // A refusal must leave no part of the path behind, not even the first level.
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("one"))));
    prompt.create = true;
    prompt.asked.clear();
    QTx::QCheckedFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // One question covers both missing levels, and no replace question follows because the file is
    // new.
    EXPECT_EQ(prompt.asked, QStringList{QStringLiteral("create ") + tree.path(QStringLiteral("one/two"))});
    EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral("one/two"))).isDir());
}

TEST_F(QCheckedFileTest, DirectoryThatCannotBeMadeIsReported)
{
    // A plain file stands where a directory is needed, so creating "blocker/sub" must fail
    // although the prompt agrees.
    tree.write(QStringLiteral("blocker"));
    prompt.create = true;
    const QString name = tree.path(QStringLiteral("blocker/sub/file"));
    QTx::QCheckedFile file(name);
    EXPECT_FALSE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(prompt.asked, QStringList({QStringLiteral("create ") + tree.path(QStringLiteral("blocker/sub")),
                                         QStringLiteral("failed ") + tree.path(QStringLiteral("blocker/sub"))}));
}

// Uses no fixture, so no prompt is set: an existing file is refused and kept, while a new file in
// an existing directory needs no question and opens.
TEST(QCheckedFileWithoutWindows, RefusesWhatItWouldHaveToAsk)
{
    TempTree tree;
    const QString name = tree.write(QStringLiteral("f"), "content");
    QTx::QCheckedFile file(name);
    EXPECT_FALSE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(TempTree::read(name), QByteArray("content"));
    QTx::QCheckedFile fresh(tree.path(QStringLiteral("new")));
    EXPECT_TRUE(fresh.open(QIODevice::WriteOnly));
}
