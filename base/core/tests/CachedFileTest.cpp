/*
 * Exercises readCachedTextFile with one record kept across several reads, so each expectation
 * depends on the reads before it. A stale text as the result shows that the cached copy was used,
 * since the bytes on disk had already changed. The cached text holds for one path, key and
 * modification time together.
 */
#include <base/core/CachedFile.h>
#include <base/core/HException.h>

#include "TempTree.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Rewrites the file and puts its modification time back, so only a re-read can see the change.
void rewriteKeepingTime(const QString &name, const QByteArray &content)
{
    QFile file(name);
    const QDateTime before = QFileInfo(name).lastModified();
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    file.write(content);
    // The flush comes before the time is set: bytes still buffered would be written on close and
    // move the modification time again.
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(before, QFileDevice::FileModificationTime));
}

TEST(CachedFileTest, AnUnchangedFileIsReadOnce)
{
    TempTree tree;
    const QString name = tree.write("script.js", "first");
    CachedFile record;
    EXPECT_EQ(readCachedTextFile(record, name, "k"), "first");
    rewriteKeepingTime(name, "second");
    EXPECT_EQ(readCachedTextFile(record, name, "k"), "first");
    // A new modification time reads the file anew.
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write("third");
    file.flush();
    file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    file.close();
    EXPECT_EQ(readCachedTextFile(record, name, "k"), "third");
    EXPECT_TRUE(record.isCurrent(name, "k"));
    EXPECT_FALSE(record.isCurrent(tree.write("copy.js", "third"), "k")) << "another path";
    // Another key reads the unchanged file anew.
    rewriteKeepingTime(name, "fourth");
    EXPECT_EQ(readCachedTextFile(record, name, "k"), "third");
    EXPECT_EQ(readCachedTextFile(record, name, "other"), "fourth");
    // The read with "other" took over the record, so the first key is no longer current although
    // path and time are the same.
    EXPECT_FALSE(record.isCurrent(name, "k"));
}

TEST(CachedFileTest, MissingFileThrowsWithItsPath)
{
    TempTree tree;
    CachedFile record;
    const QString name = tree.path("missing.js");
    try {
        readCachedTextFile(record, name, "k");
        FAIL();
    } catch (const HException &error) {
        EXPECT_EQ(error.message, ("Cannot open " + name).toStdString());
    }
}

}
