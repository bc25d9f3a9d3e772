// A solution packed with packmake and unpacked elsewhere, as a user hands a project on: the
// unpacked copy builds, with the memory map and section placement its properties name.
#include "ToolRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PackmakeSolutionTest, TheExamplePackedAndUnpackedElsewhereBuilds)
{
    QTemporaryDir dir;
    const QString example = QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello");
    for (QDirIterator files(example, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString file = files.next();
        const QString copy = dir.filePath("hello" + file.mid(example.size()));
        QDir().mkpath(QFileInfo(copy).path());
        ASSERT_TRUE(QFile::copy(file, copy)) << copy.toStdString();
    }
    const ToolResult packed = runTool("packmake", {"-dur", "hello/hello.duz", "hello.dur"}, dir.path());
    ASSERT_EQ(packed.status, 0) << packed.err.toStdString();
    const ToolResult unpacked = runTool("packmake", {"-x", "hello.dur", "elsewhere"}, dir.path());
    ASSERT_EQ(unpacked.status, 0) << unpacked.err.toStdString();
    for (const char *file : {"board/MPS2_AN385_MemoryMap.xml", "board/flash_placement.xml"})
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("elsewhere/") + file)) << file;
    const ToolResult built = runTool("tembrel", {"-config", "Debug", "hello.duz"}, dir.filePath("elsewhere"));
    EXPECT_EQ(built.status, 0) << built.out.toStdString() << built.err.toStdString();
}

} // namespace
