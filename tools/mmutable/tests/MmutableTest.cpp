// mmutable as a build command runs it: which sections come out cacheable, the command line and the
// output, assembled by the cross assembler.
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
class MmutableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeWholeFile(path("map.xml"),
                       "<!DOCTYPE Board_Memory_Definition_File>\n<Root name=\"b\">"
                       "<MemorySegment name=\"FLASH\" start=\"0x00000000\" size=\"0x80000\"/>"
                       "<MemorySegment name=\"SRAM\" start=\"$(SRAM_START:0x20000000)\" size=\"0x10000\"/>"
                       "<MemorySegment name=\"DRAM\" start=\"0x60000000\" size=\"0x300000\"/>"
                       "<MemorySegment name=\"LATE\" start=\"0x70000400\" size=\"0x1000\"/>"
                       "<MemorySegment name=\"SMALL\" start=\"0x80000000\" size=\"0x10000\">"
                       "<MemorySegment name=\"INNER\" start=\"0x90000000\" size=\"0x10000\"/></MemorySegment>"
                       "<RegisterGroup name=\"G\" start=\"0xA0000000\"><MemorySegment name=\"GROUPED\" "
                       "start=\"0xA0000000\" size=\"0x10\"/></RegisterGroup>"
                       "<MemorySegment name=\"NOSIZE\" start=\"0\"/>"
                       "<Processor name=\"cpu\"><MemorySegment name=\"TCM\" start=\"0xB0000000\" size=\"4\"/></Processor>"
                       "</Root>");
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // The table's low bytes as a text of "1" (cacheable) and "." (not), one per section.
    QString cacheable(const QStringList &extra)
    {
        last = runTool("mmutable", QStringList{path("map.xml"), path("table.s")} + extra);
        QString marks;
        for (const QByteArray &line : readWholeFile(path("table.s")).split('\n')) {
            if (!line.startsWith("  .word 0x"))
                continue;
            const unsigned section = marks.size();
            EXPECT_EQ(line.mid(10, 6), QString::asprintf("%03x000", section).toLatin1());
            marks += line.endsWith("1a") ? QLatin1Char('1') : line.endsWith("12") ? QLatin1Char('.') : QLatin1Char('?');
        }
        return marks;
    }
    static QString only(const QList<int> &sections)
    {
        QString marks(4096, QLatin1Char('.'));
        for (int section : sections)
            marks[section] = QLatin1Char('1');
        return marks;
    }

    QTemporaryDir dir;
    ToolResult last;
};
}

TEST_F(MmutableTest, SectionsWhoseFirstAddressLiesInAChosenSegmentAreCacheable)
{
    EXPECT_EQ(cacheable({"FLASH;SRAM"}), only({0x000, 0x200}));
    EXPECT_EQ(last.status, 0);
    EXPECT_EQ(cacheable({"DRAM;LATE;SMALL;;"}), only({0x600, 0x601, 0x602, 0x800}));
    EXPECT_EQ(cacheable({"INNER;GROUPED;TCM;flash"}), only({0xB00}));
    EXPECT_EQ(cacheable({}), only({}));
    EXPECT_EQ(cacheable({""}), only({}));
    // A segment without a size holds no address, rather than ending just below its start.
    EXPECT_EQ(cacheable({"NOSIZE"}), only({}));
    // Macros reach the loader only as the fourth of exactly four words.
    EXPECT_EQ(cacheable({"SRAM", "SRAM_START=0x30000000"}), only({0x300}));
    EXPECT_EQ(cacheable({"SRAM", "SRAM_START=0x30000000", "extra"}), only({0x200}));
}

TEST_F(MmutableTest, OutputAssemblesToTheSixteenKilobyteTable)
{
    ASSERT_EQ(cacheable({"FLASH"}).size(), 4096);
    const QByteArray text = readWholeFile(path("table.s"));
    EXPECT_TRUE(text.contains("\n\n\n  .section .mmu_translation_table,\"a\",%progbits\n"
                              "  .type mmu_translation_table, %object\n"
                              "  .size\tmmu_translation_table, 16384\nmmu_translation_table:\n  .word 0x0000001a\n"));
    EXPECT_TRUE(text.endsWith("  .word 0xfff00012\n"));
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-as"))
        GTEST_SKIP() << "arm-none-eabi-as missing";
    ASSERT_EQ(runTool("/usr/bin/arm-none-eabi-as", {path("table.s"), "-o", path("table.o")}).status, 0);
    const QByteArray sections = runTool("/usr/bin/arm-none-eabi-readelf", {"-W", "-S", "-s", path("table.o")}).out;
    EXPECT_TRUE(QRegExp("\\.mmu_translation_table +PROGBITS +0+ [0-9a-f]+ 004000 ").indexIn(sections) >= 0)
        << sections.toStdString();
    EXPECT_TRUE(QRegExp("16384 OBJECT +LOCAL +DEFAULT +\\d+ mmu_translation_table").indexIn(sections) >= 0);
}

TEST_F(MmutableTest, CommandLineAndFailures)
{
    ToolResult result = runTool("mmutable", {});
    EXPECT_EQ(result.status, 0) << "the usage alone is no failure";
    EXPECT_TRUE(result.err.contains("\nUsage: mmutable <inputfile> <outputfile> [<segments>] [<macros>]\n\n"
                                    "  <inputfile>      memory map file name\n"));
    result = runTool("mmutable", {path("map.xml"), "-w", path("table.s")});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.endsWith(": error: unrecognised option -w\n"));
    result = runTool("mmutable", {path("map.xml")});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.endsWith(": error: input and output files required.\n"));

    writeWholeFile(path("table.s"), "old table");
    writeWholeFile(path("broken.xml"), "<Root");
    result = runTool("mmutable", {path("broken.xml"), path("table.s")});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.startsWith("load error "));
    result = runTool("mmutable", {path("map.xml"), path("none/table.s")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.toStdString(), "mmutable can't create " + path("none/table.s").toStdString() + "\n");
    EXPECT_EQ(readWholeFile(path("table.s")), "old table");
}

TEST_F(MmutableTest, OnlyAnOldFileMakesWayForTheTable)
{
    // A device (as /dev/null for the superuser), pipe or folder named as output stays what it is and the run fails;
    // a link makes way for the table, and the file it led to stays as it was.
    ASSERT_EQ(mkfifo(path("pipe").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    writeWholeFile(path("outside.s"), "kept");
    ASSERT_TRUE(QFile::link(path("outside.s"), path("link.s")));
    const struct {
        const char *name;
        mode_t type;
        int status;
    } cases[] = {{"pipe", S_IFIFO, 1}, {"folder", S_IFDIR, 1}, {"link.s", S_IFREG, 0}};
    for (const auto &c : cases) {
        const ToolResult result = runTool("mmutable", {path("map.xml"), path(c.name), "FLASH"});
        EXPECT_EQ(result.status, c.status) << c.name;
        if (c.status) {
            EXPECT_EQ(result.err.toStdString(), "mmutable can't create " + path(c.name).toStdString() + "\n");
        }
        struct stat status;
        ASSERT_EQ(lstat(path(c.name).toLocal8Bit().constData(), &status), 0) << c.name;
        EXPECT_EQ(status.st_mode & S_IFMT, c.type) << c.name;
    }
    EXPECT_TRUE(readWholeFile(path("link.s")).endsWith("  .word 0xfff00012\n"));
    EXPECT_EQ(readWholeFile(path("outside.s")), "kept");
}
