/*
 * Tests the memory map from single elements up to files on disk. The first tests parse literal
 * texts and check kinds, attribute accessors, resolved addresses, searches, builders and logging.
 * The MemoryMapFileTest cases start from a board file that imports a chip file, written anew for
 * each test, and check how imports are unfolded, saved, watched for changes and protected from
 * failures. RecordingMemoryMap keeps the reports it gets, so a test can also require that there
 * were none.
 */
#include "MemoryMapTestSupport.h"
#include "SimpleExpressionParser.h"
#include "Logging.h"
#include "base/core/tests/AsUser.h"
#include "base/core/tests/RunApart.h"
#include "base/core/tests/TempTree.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

namespace {
// The text has the exact form the saver writes, with two-space indents, attributes in alphabetical
// order and " />", because a test compares the saved file with it byte for byte. Keep that form
// when changing it.
const char *const kBoard = "<!DOCTYPE Board_Memory_Definition_File>\n"
                           "<Root name=\"Board\">\n"
                           "  <Import filename=\"parts/chip.xml\" />\n"
                           "  <MemorySegment access=\"ReadOnly\" name=\"FLASH\" size=\"0x40000\" start=\"0x0\" />\n"
                           "</Root>\n";
// Its one register resolves to 0x50000000 + 0x4 = 0x50000004, the address the import test looks
// for.
const char *const kChip = "<!DOCTYPE Register_Definition_File>\n"
                          "<Root name=\"Chip\">\n"
                          "  <RegisterGroup name=\"GPIO\" start=\"0x50000000\" size=\"0x1000\">\n"
                          "    <Register name=\"OUT\" start=\"+0x4\" size=\"4\"/>\n"
                          "  </RegisterGroup>\n"
                          "</Root>\n";

// The index counts from 0 over all child nodes, not just elements. The result is null when there
// are too few children or the node found is no MemoryMapElement.
MemoryMapElement *child(const XMLNode *node, int index)
{
    XMLNode *found = node->firstChild;
    while (found && index-- > 0)
        found = found->nextSibling;
    return dynamic_cast<MemoryMapElement *>(found);
}

// Joining the names lets one comparison check both which elements were found and their order.
QString names(const QLinkedList<MemoryMapElement *> &list)
{
    QStringList out;
    for (MemoryMapElement *element : list)
        out << QString::fromUtf8(element->name());
    return out.join(",");
}

// Takes seconds since 1970 and sets the access time too. A failed assertion leaves only this
// function; the calling test goes on, marked as failed.
void setModificationTime(const QString &path, time_t when)
{
    struct utimbuf times = {when, when};
    ASSERT_EQ(utime(QFile::encodeName(path).constData(), &times), 0);
}
}

TEST(MemoryMapElementTest, KindComesFromTheExactTag)
{
    const struct {
        const char *tag;
        MemoryMapElement::Kind kind;
    } cases[] = {
        {"MemorySegment", MemoryMapElement::MemorySegment}, {"Register", MemoryMapElement::Register},
        {"ProgramSection", MemoryMapElement::ProgramSection}, {"Root", MemoryMapElement::Root},
        {"RegisterGroup", MemoryMapElement::RegisterGroup}, {"BitField", MemoryMapElement::BitField},
        {"Enum", MemoryMapElement::Enum}, {"Processor", MemoryMapElement::Processor},
        {"Vector", MemoryMapElement::Vector}, {"Import", MemoryMapElement::Other},
        {"Memorysegment", MemoryMapElement::Other}, {"register", MemoryMapElement::Other},
    };
    // The last rows show that matching minds the case: "Memorysegment" and "register" are no known
    // kinds, just as "Import" is none.
    for (const auto &entry : cases)
        EXPECT_EQ(MemoryMapElement(entry.tag, false).kind, entry.kind) << entry.tag;
}

TEST(MemoryMapElementTest, AccessorsReadTheAttributes)
{
    RecordingMemoryMap map;
    // The values are picked for their spelling: "010" is octal and gives 8, "0x10" gives 16, and
    // "yES" counts as yes in any case. An empty runin tells presence from content.
    ASSERT_TRUE(map.loadText("<ProgramSection name='.text' alignment='0x10' size_alignment='010' load='yES'"
                             " keep='No' access='ReadOnly' runin='' fill='0xff' inputsections='*(.text*)'/>"));
    const MemoryMapElement *section = map.rootElement();
    EXPECT_STREQ(section->name(), ".text");
    EXPECT_EQ(section->description(), nullptr);
    EXPECT_EQ(section->alignment(), 16u);
    EXPECT_STREQ(section->alignmentText(), "0x10");
    EXPECT_EQ(section->sizeAlignment(), 8u);
    EXPECT_TRUE(section->isLoad());
    // hasKeep asks whether the attribute is there, isKeep whether it says yes; "No" separates the
    // two.
    EXPECT_TRUE(section->hasKeep());
    EXPECT_FALSE(section->isKeep());
    EXPECT_TRUE(section->isReadOnly());
    EXPECT_FALSE(section->isWriteOnly());
    EXPECT_TRUE(section->hasRunin());    // present, though empty
    EXPECT_FALSE(section->hasStart());   // absent
    EXPECT_TRUE(section->hasInputSections());
    EXPECT_FALSE(section->hasMemoryMapped());
    // This member is not the access attribute, which says ReadOnly here: the two are independent.
    EXPECT_EQ(section->readOnly, 0);
}

TEST(MemoryMapTest, StartsAndSizesAreCachedOnLoad)
{
    RecordingMemoryMap map;
    ASSERT_TRUE(map.loadText(
        "<Root>"
        "<RegisterGroup name='G' start='0x40001000' size='0x400'>"
        "<Register name='REL' start='+0x10' size='4+4'><BitField name='F' start='+3' size='2'>"
        "<Enum name='E' start='1 + 1' size='1'/></BitField></Register>"
        "<Register name='ABS' start='0x20' size='0x2'/>"
        "<Register name='BAD' start='junk'/>"
        "<Register name='BADREL' start='+junk'/>"
        "</RegisterGroup>"
        "<MemorySegment name='DRAM' start='0x80000000' size='0x100000000'>"
        "<ProgramSection name='.data' start='+0x100' size='0x20 * 2'/></MemorySegment>"
        "<MemorySegment name='UNSIZED' size='nonsense'/>"
        "<Processor start='0x10' size='4'/>"
        "</Root>"));
    // REL adds 0x10 to its group's 0x40001000, but a bit field's "+3" stays 3, since it is a bit
    // number and not an address. Text that cannot be read counts as 0, which leaves BADREL at the
    // group's own start. Spacing matters in the expected sizes and starts: "4+4" reads as 4, while
    // "1 + 1" reads as 2.
    const struct {
        const char *name;
        MemoryMapElement::Kind kind;
        uint64_t start;
        uint64_t size;
    } cases[] = {
        {"G", MemoryMapElement::RegisterGroup, 0x40001000, 0x400},
        {"REL", MemoryMapElement::Register, 0x40001010, 4},
        {"F", MemoryMapElement::BitField, 3, 2},
        {"E", MemoryMapElement::Enum, 2, 1},
        {"ABS", MemoryMapElement::Register, 0x20, 2},
        {"BAD", MemoryMapElement::Register, 0, 0},
        {"BADREL", MemoryMapElement::Register, 0x40001000, 0},
        // A 4 GiB segment keeps its real size.
        {"DRAM", MemoryMapElement::MemorySegment, 0x80000000, 0x100000000},
        {".data", MemoryMapElement::ProgramSection, 0x80000100, 0x40},
        {"UNSIZED", MemoryMapElement::MemorySegment, 0, 0},
    };
    for (const auto &entry : cases) {
        const MemoryMapElement *element = MemoryMap::findByName(map.rootElement(), entry.name, entry.kind);
        ASSERT_NE(element, nullptr) << entry.name;
        EXPECT_EQ(element->start(), entry.start) << entry.name;
        EXPECT_EQ(element->size(), entry.size) << entry.name;
    }
    const MemoryMapElement *processor = MemoryMap::findElement(map.rootElement(), MemoryMapElement::Processor,
                                                               nullptr, nullptr, true);
    // A processor's start and size are not evaluated, although the text above gives it both.
    EXPECT_EQ(processor->start(), 0u);
    EXPECT_EQ(processor->size(), 0u);
    // Unreadable starts and sizes are passed over without a report.
    EXPECT_TRUE(map.reports.isEmpty()) << map.reports.join("\n").toStdString();
}

TEST(MemoryMapTest, StartsReadAsTheExpressionEvaluatorReadsThem)
{
    // These cover decimal, octal and hexadecimal forms, signs, stray blanks and suffixes, and the
    // values on either side of the 64-bit limit.
    const char *const texts[] = {"0", "7", "42", "0x10", "0XfF", "+0x10", "+12", "010", "08", "00", "1u", "0x1p",
                                 " 1", "1 ", "0x", "+", "", "-1", "18446744073709551615", "0xFFFFFFFFFFFFFFFF",
                                 "18446744073709551616", "0x10000000000000000", "1+1", "0b11"};
    RecordingMemoryMap map;
    for (const char *text : texts) {
        ASSERT_TRUE(map.loadText("<RegisterGroup/>"));
        map.root->setAttribute("start", text);
        map.root->setAttribute("size", text);
        // 99 is a marker: when the evaluator rejects the text, the size must keep its earlier
        // value, whereas the start takes whatever the evaluator returned.
        map.rootElement()->setSize(99);
        map.resolveStartAndSize(map.rootElement(), 0);
        bool ok = false;
        const uint64_t expected = evaluateExpressionToUnsigned(SimpleExpressionParser::instance(), text, &ok);
        EXPECT_EQ(map.rootElement()->start(), expected) << '"' << text << '"';
        EXPECT_EQ(map.rootElement()->size(), ok ? expected : 99u) << '"' << text << '"';
    }
}

TEST(MemoryMapTest, RangesPastTheAddressSpaceAreReported)
{
    RecordingMemoryMap map;
    // TOP ends exactly at 2^64 and is still allowed. OVER runs 0x10 past it, and R's offset
    // carries 0xFFFFFFFFFFFFFF00 + 0x200 beyond it, so these two are reported.
    ASSERT_TRUE(map.loadText("<Root>\n"
                             "<MemorySegment name='TOP' start='0xFFFFFFFF00000000' size='0x100000000'/>\n"
                             "<MemorySegment name='OVER' start='0xFFFFFFFFFFFFFFF0' size='0x20'/>"
                             "<RegisterGroup name='G' start='0xFFFFFFFFFFFFFF00'>"
                             "<Register name='R' start='+0x200' size='4'/></RegisterGroup>"
                             "</Root>"));
    ASSERT_EQ(map.reports.size(), 2) << map.reports.join("\n").toStdString();
    EXPECT_TRUE(map.reports[0].startsWith("<text>:3: the range of MemorySegment \"OVER\"")) << map.reports[0].toStdString();
    EXPECT_TRUE(map.reports[0].contains("64-bit address space"));
    EXPECT_TRUE(map.reports[1].contains("\"R\"")) << map.reports[1].toStdString();
    EXPECT_EQ(MemoryMap::findByName(map.rootElement(), "TOP", MemoryMapElement::MemorySegment)->size(),
              0x100000000u);
}

TEST(MemoryMapTest, FindAndCollect)
{
    RecordingMemoryMap map;
    ASSERT_TRUE(map.loadText("<Root>"
                             "<MemorySegment name='A'><ProgramSection name='s1'/><ProgramSection name='s2'/>"
                             "<MemorySegment name='inner'/></MemorySegment>"
                             "<Other><MemorySegment name='B'/></Other>"
                             "<MemorySegment name='C'/>"
                             "<RegisterGroup name='NVIC'/>"
                             "</Root>"));
    // "B" is found below an element of no known kind, but "inner" is missing because the walk does
    // not go into a segment it has collected.
    EXPECT_EQ(names(map.memorySegments(false)), "A,B,C");
    // Here true asks for the reverse order, while for programSections below true asks for document
    // order.
    EXPECT_EQ(names(map.memorySegments(true)), "C,B,A");
    MemoryMapElement *a = map.memorySegments(false).first();
    EXPECT_EQ(names(MemoryMap::programSections(a, true)), "s1,s2");
    EXPECT_EQ(names(MemoryMap::programSections(a, false)), "s2,s1");
    // Starting at a section yields that section itself.
    EXPECT_EQ(names(MemoryMap::programSections(child(a, 0), true)), "s1");
    EXPECT_TRUE(MemoryMap::programSections(map.memorySegments(false).last(), true).isEmpty());
    // The count includes the root: Root, A, s1, s2, inner, Other, B, C and NVIC.
    EXPECT_EQ(map.allElements().size(), 9);
    EXPECT_EQ(map.allElements().last()->kind, MemoryMapElement::RegisterGroup);

    MemoryMapElement *top = map.rootElement();
    // The last argument decides whether case matters, so "nvic" finds NVIC only with false.
    EXPECT_EQ(MemoryMap::findElement(top, MemoryMapElement::RegisterGroup, "name", "nvic", true), nullptr);
    EXPECT_NE(MemoryMap::findElement(top, MemoryMapElement::RegisterGroup, "name", "nvic", false), nullptr);
    // A null value matches an element that lacks the attribute.
    EXPECT_EQ(MemoryMap::findElement(top, MemoryMapElement::RegisterGroup, "description", nullptr, true),
              MemoryMap::findByName(top, "NVIC", MemoryMapElement::RegisterGroup));
    // The attribute's text is compared, not the resolved number: no segment here has a start text,
    // though their start() is 0.
    EXPECT_EQ(MemoryMap::findElement(top, MemoryMapElement::MemorySegment, "start", "0", false), nullptr);

    // A search by name does go into nested segments, unlike memorySegments.
    EXPECT_STREQ(MemoryMap::findByName(top, "inner", MemoryMapElement::MemorySegment)->name(), "inner");
    // Like every walk of the tree, a search ends a child list at its first child that is no element.
    ASSERT_TRUE(map.loadText("<Root><MemorySegment name='A'/><![CDATA[note]]><RegisterGroup name='NVIC'/></Root>"));
    // A stands before the CDATA node and is found; NVIC stands after it and is not.
    EXPECT_NE(MemoryMap::findByName(map.rootElement(), "A", MemoryMapElement::MemorySegment), nullptr);
    EXPECT_EQ(MemoryMap::findElement(map.rootElement(), MemoryMapElement::RegisterGroup, nullptr, nullptr, true),
              nullptr);
}

TEST(MemoryMapTest, BuildersAndClones)
{
    RecordingMemoryMap map;
    ASSERT_TRUE(map.loadText("<Processor name='CM4'/>"));
    // The null size leaves the attribute out of the written text below, while the empty
    // description is written as an empty attribute.
    MemoryMapElement *group = map.addRegisterGroup(map.root, "0xE000E000", QString(), "NVIC", "");
    MemoryMapElement *reg = map.addRegister(group, "+0x100", "4", "ReadOnly", "ISER0", QString());
    map.addBitField(reg, "0", "32", "SETENA", "Enable bits");
    // The builders only store texts; without this call the register would not have its address of
    // 0xE000E000 + 0x100.
    map.resolveStartAndSize(map.rootElement(), 0);
    EXPECT_EQ(documentText(map), "<Processor name=\"CM4\">\n"
                                 "  <RegisterGroup description=\"\" name=\"NVIC\" start=\"0xE000E000\">\n"
                                 "    <Register access=\"ReadOnly\" name=\"ISER0\" size=\"4\" start=\"+0x100\">\n"
                                 "      <BitField description=\"Enable bits\" name=\"SETENA\" size=\"32\" start=\"0\" />\n"
                                 "    </Register>\n"
                                 "  </RegisterGroup>\n"
                                 "</Processor>\n");
    EXPECT_EQ(reg->start(), 0xE000E100u);

    // The copy belongs to no tree, so the test owns it. It carries the resolved starts and sizes
    // without another resolve call.
    std::unique_ptr<MemoryMapElement> copy(map.cloneElement(group));
    EXPECT_EQ(copy->parent, nullptr);
    EXPECT_EQ(copy->kind, MemoryMapElement::RegisterGroup);
    EXPECT_EQ(child(copy.get(), 0)->start(), 0xE000E100u);
    EXPECT_EQ(child(copy.get(), 0)->size(), 4u);
    EXPECT_STREQ(child(child(copy.get(), 0), 0)->description(), "Enable bits");
    EXPECT_EQ(child(copy.get(), 0)->readOnly, 0);
}

TEST(MemoryMapTest, ReportsAreWarningsInTheLog)
{
    TempTree tree;
    const std::string log = tree.path("log.txt").toStdString();
    EXPECT_APART([&] {
        setLogFile(log.c_str());
        SystemMacros table;
        MemoryMap map(&table);
        // Mask 1 leaves warnings out and mask 2 lets them through, so the log must hold the second
        // report alone.
        setLogMask(1);
        map.reportError("dropped");
        setLogMask(2);
        map.reportError("import of \"x.xml\" failed");
        return true;
    });
    EXPECT_EQ(TempTree::read(QString::fromStdString(log)).toStdString(), "warning: import of \"x.xml\" failed\n");
}

class MemoryMapFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        boardPath = tree.write("board.xml", kBoard);
        // The chip file lies in a subfolder, so the board's relative import has to be looked up
        // from the board file's own folder.
        chipPath = tree.write("parts/chip.xml", kChip);
    }

    TempTree tree;
    QString boardPath;
    QString chipPath;
    RecordingMemoryMap map;
};

TEST_F(MemoryMapFileTest, ImportsTakeThePlaceOfTheirElements)
{
    ASSERT_TRUE(map.loadFile(boardPath, QString(), false));
    EXPECT_EQ(map.documentType, "Board_Memory_Definition_File");
    EXPECT_EQ(map.fileName, boardPath);
    // The chip's root stands at index 0, where the Import element was; that element lives on as
    // importLink.
    MemoryMapElement *imported = child(map.root, 0);
    EXPECT_STREQ(imported->name(), "Chip");
    ASSERT_NE(imported->importLink, nullptr);
    EXPECT_STREQ(imported->importLink->attribute("filename"), "parts/chip.xml");
    EXPECT_EQ(MemoryMap::findByName(map.rootElement(), "OUT", MemoryMapElement::Register)->start(), 0x50000004u);
    EXPECT_TRUE(imported->lastModified.isValid());
    EXPECT_TRUE(map.isUpToDate());
    EXPECT_TRUE(map.reports.isEmpty());
}

TEST_F(MemoryMapFileTest, SavingWritesTheImportsNotTheirContents)
{
    ASSERT_TRUE(map.loadFile(boardPath, QString(), false));
    // Saving puts the Import elements back for writing and unfolds them again afterwards, so the
    // text before and after must be equal.
    const std::string before = documentText(map);
    const QString saved = tree.path("saved.xml");
    ASSERT_TRUE(map.saveFile(saved));
    EXPECT_EQ(documentText(map), before);
    // A save under another name moves the document to that file, and it counts as up to date
    // there.
    EXPECT_EQ(map.fileName, saved);
    EXPECT_TRUE(map.isUpToDate());

    // The imported file's declaration and document type never replace the importing file's.
    EXPECT_EQ(TempTree::read(saved).toStdString(), kBoard);
    QProcess lint;
    lint.start("xmllint", {"--noout", saved});
    // -1 waits without a time limit.
    lint.waitForFinished(-1);
    EXPECT_EQ(lint.exitCode(), 0);

    // The copy lies beside the board file, so "parts/chip.xml" still leads to the same import.
    RecordingMemoryMap again;
    ASSERT_TRUE(again.loadFile(saved, QString(), false));
    EXPECT_EQ(documentText(again), before);

    // Loading a file without a document type into the same document forgets the earlier one.
    ASSERT_TRUE(again.loadFile(tree.write("plain.xml", "<Root/>"), QString(), false));
    EXPECT_TRUE(again.documentType.isNull());
    EXPECT_EQ(documentText(again), "<Root/>\n");
}

TEST_F(MemoryMapFileTest, ChangedFilesAreNotUpToDate)
{
    ASSERT_TRUE(map.loadFile(boardPath, QString(), false));
    ASSERT_TRUE(map.isUpToDate());
    // The time lies long before the load, so a file counts as changed when its time differs, not
    // just when it is newer. Here only the import changed.
    setModificationTime(chipPath, 1000000);
    EXPECT_FALSE(map.isUpToDate());

    // Loading again takes the new time of the chip file, so the next check sees the change of the
    // board file alone.
    ASSERT_TRUE(map.loadFile(boardPath, QString(), false));
    ASSERT_TRUE(map.isUpToDate());
    setModificationTime(boardPath, 1000000);
    EXPECT_FALSE(map.isUpToDate());
}

TEST_F(MemoryMapFileTest, RelativePathsFollowThePreviousFile)
{
    ASSERT_TRUE(map.loadFile(boardPath, QString(), false));
    tree.write("parts/pins.xml", "<Root name='Pins'/>");
    tree.write("parts/other.xml", "<Root><Import filename='pins.xml'/></Root>");
    // The relative name is looked up from the folder of the file loaded before, so the first load
    // is needed. The import "pins.xml" is in turn looked up from "parts", the folder of the file
    // that names it.
    ASSERT_TRUE(map.loadFile("parts/other.xml", QString(), false));
    EXPECT_EQ(map.fileName, tree.path("parts/other.xml"));
    EXPECT_STREQ(child(map.root, 0)->name(), "Pins");
    EXPECT_TRUE(map.isUpToDate());
}

TEST_F(MemoryMapFileTest, ImportNamesExpandMacrosAndFailedImportsStay)
{
    // Replaces the board file that SetUp wrote. An import of a missing file and one without a
    // filename both keep their place, so RAM stays at index 3 and the load still succeeds.
    tree.write("board.xml", "<Root><Import filename='$(ChipDir)/chip.xml'/><Import filename='missing.xml'/>"
                            "<Import/><MemorySegment name='RAM'/></Root>");
    map.systemMacros.setMacro("ChipDir", tree.path("parts"), "");
    ASSERT_TRUE(map.loadFile(boardPath, QString(), false));
    EXPECT_STREQ(child(map.root, 0)->name(), "Chip");
    EXPECT_STREQ(child(map.root, 1)->tagName, "Import");
    EXPECT_STREQ(child(map.root, 2)->tagName, "Import");
    EXPECT_STREQ(child(map.root, 3)->name(), "RAM");
}

TEST_F(MemoryMapFileTest, ImportsThatLeadBackAreReadOnceMore)
{
    // A file that imports itself, and two files that import each other.
    const char *const self = "<Root name=\"self\">\n"
                             "  <Import filename=\"self.xml\" />\n"
                             "  <MemorySegment name=\"S\" />\n"
                             "</Root>\n";
    // The text is in the saver's form, since it is compared with the saved file further down.
    const QString selfPath = tree.write("self.xml", self);
    tree.write("a.xml", "<Root name='a'><Import filename='b.xml'/></Root>");
    tree.write("b.xml", "<Root name='b'><Import filename='a.xml'/></Root>");

    ASSERT_TRUE(map.loadFile(selfPath, QString(), false));
    // The first import is followed once, giving a copy of the whole file; the Import inside that
    // copy stays an element without an importLink.
    MemoryMapElement *copy = child(map.root, 0);
    EXPECT_STREQ(copy->name(), "self");
    ASSERT_NE(copy->importLink, nullptr);
    EXPECT_STREQ(copy->importLink->attribute("filename"), "self.xml");
    EXPECT_STREQ(child(copy, 0)->tagName, "Import") << "the copy's own import is not followed";
    EXPECT_EQ(child(copy, 0)->importLink, nullptr);
    // One S comes from the file and one from its copy; a third would mean the import was followed
    // again.
    EXPECT_EQ(names(map.memorySegments(false)), "S,S");
    ASSERT_TRUE(map.saveFile(selfPath));
    EXPECT_EQ(TempTree::read(selfPath).toStdString(), self) << "the Import element is written back, not the copy";
    EXPECT_TRUE(map.reports.isEmpty()) << map.reports.join("\n").toStdString();

    ASSERT_TRUE(map.loadFile(tree.path("a.xml"), QString(), false));
    // The chain ends in b: its Import of a.xml is left as it is, and no report is made.
    MemoryMapElement *b = child(map.root, 0);
    EXPECT_STREQ(b->name(), "b");
    EXPECT_STREQ(child(b, 0)->tagName, "Import");
    EXPECT_EQ(child(b, 0)->importLink, nullptr);
    EXPECT_TRUE(map.reports.isEmpty()) << map.reports.join("\n").toStdString();
}

TEST_F(MemoryMapFileTest, PreprocessedFilesSeeTheMacros)
{
    tree.write("pp.xml", "<Root><if CHIP='big'><MemorySegment name='RAM' start='0x20000000' size='$(RAMSIZE)'/></if>"
                         "<Import filename='parts/chip.xml'/></Root>");
    // The final true switches preprocessing on. The definitions are separated by ";", and RAMSIZE
    // reaches the size attribute as 0x8000. The import next to the condition is still unfolded.
    ASSERT_TRUE(map.loadFile(tree.path("pp.xml"), "CHIP=big;RAMSIZE=0x8000", true));
    ASSERT_EQ(map.memorySegments(false).size(), 1);
    EXPECT_EQ(map.memorySegments(false).first()->size(), 0x8000u);
    EXPECT_STREQ(child(map.root, 1)->name(), "Chip");

    // A condition that fails removes its content, so no segment is left.
    ASSERT_TRUE(map.loadFile(tree.path("pp.xml"), "CHIP=small", true));
    EXPECT_TRUE(map.memorySegments(false).isEmpty());
}

TEST_F(MemoryMapFileTest, LoadFailuresLeaveNoRoot)
{
    // The end tag does not match the open segment, so parsing fails.
    tree.write("broken.xml", "<Root><MemorySegment></Root>");
    EXPECT_FALSE(map.loadFile(tree.path("broken.xml"), QString(), false));
    EXPECT_EQ(map.root, nullptr);
    // A missing file has to fail in the same way when preprocessing is on.
    EXPECT_FALSE(map.loadFile(tree.path("absent.xml"), QString(), true));
    EXPECT_EQ(map.root, nullptr);
    // With no root to work on, saving answers false and the searches give null or empty lists.
    EXPECT_FALSE(map.saveFile(tree.path("out.xml")));
    EXPECT_EQ(MemoryMap::findByName(map.rootElement(), "RAM", MemoryMapElement::MemorySegment), nullptr);
    EXPECT_TRUE(map.memorySegments(false).isEmpty());
    EXPECT_TRUE(map.allElements().isEmpty());
    EXPECT_FALSE(map.loadText("not xml"));
}

TEST_F(MemoryMapFileTest, AFailedSaveAnswersFalseAndKeepsTheOldFile)
{
    ASSERT_TRUE(map.loadFile(boardPath, QString(), false));
    const std::string before = documentText(map);
    // The folder does not exist, so the file cannot be created.
    EXPECT_FALSE(map.saveFile(tree.path("no/such/folder/out.xml")));
    EXPECT_STREQ(map.errorText, ("couldn't write " + tree.path("no/such/folder/out.xml")).toUtf8().constData());
    // The result and errorText tell the caller; nothing goes to the log.
    EXPECT_TRUE(map.reports.isEmpty()) << map.reports.join("\n").toStdString();
    EXPECT_EQ(documentText(map), before);  // imports unfolded again

    // An unprivileged user who cannot write the folder gets a failure and the file stays whole.
    ASSERT_EQ(chmod(QFile::encodeName(tree.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(boardPath).constData(), 0644), 0);
    EXPECT_TRUE(checkAsUnprivilegedUser([&] {
        RecordingMemoryMap other;
        // readOnly is 1 because this user may not write the imported file. All conditions are
        // joined into one result, since the lambda can report just a bool.
        return other.loadFile(boardPath, QString(), false) && child(other.root, 0)->readOnly == 1
               && !other.saveFile(boardPath) && other.reports.isEmpty();
    }));
    // Comparing the content shows that the refused save neither emptied nor shortened the file.
    EXPECT_EQ(TempTree::read(boardPath).toStdString(), kBoard);
}
