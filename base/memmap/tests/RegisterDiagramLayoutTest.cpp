/*
 * Feeds register markup through a memory map into the diagram layout and checks the rows that come
 * out: their cells, widths, heights and vertical positions. The fixture keeps one layout and one
 * map, and its helpers clear the rows before a pass, because the layout itself appends. Fixed text
 * measures make the expected pixel numbers exact. The last test runs real device descriptions and
 * is skipped where they are absent.
 */
#include "MemoryMapTestSupport.h"
#include "ProductInformation.h"
#include "RegisterDiagramLayout.h"
#include "RegisterDiagramMetrics.h"
#include "SvdRegisterTree.h"
#include "SharedTestData.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
// Fixed measures: 15 pixels between heading lines, 6 pixels a character.
class FixedMetrics : public RegisterDiagramMetrics
{
public:
    int headingLineSpacing() const override { return 15; }
    // Names in the tables can be measured by counting letters: "ABCD" is 24 pixels wide,
    // "LONGNAME" 48.
    int cellTextWidth(const QString &text) const override { return 6 * text.size(); }
};

// The row's cells from bit 0 as "name/span" (unnamed cells as "-/span").
std::string cells(const RegisterDiagramRow &row)
{
    std::string out;
    // Steps from cell to cell by the span at each cell's first bit, so spans must be at least 1
    // for the walk to advance. A later field that begins inside a cell is stepped over, so the
    // overlap test reads single bits instead.
    for (int bit = 0; bit < row.bitCount; bit += row.spans[bit]) {
        const QString name = row.bitNames[bit].isEmpty() ? "-" : row.bitNames[bit];
        out += (out.empty() ? "" : " ") + name.toStdString() + "/" + std::to_string(row.spans[bit]);
    }
    return out;
}

// Every span lies within the row, and without overlapping fields every bit of a cell carries the
// cell's name and span.
::testing::AssertionResult cellsAreConsistent(const RegisterDiagramRow &row, bool fieldsOverlap)
{
    // Covers the full array, also the bits beyond bitCount, and runs first because the walk below
    // advances by these spans.
    for (int bit = 0; bit < RegisterDiagramRow::kMaxBits; ++bit) {
        if (row.spans[bit] < 1 || row.spans[bit] > RegisterDiagramRow::kMaxBits)
            return ::testing::AssertionFailure() << row.name.toStdString() << ": span " << row.spans[bit]
                                                 << " at bit " << bit;
    }
    // With fieldsOverlap set this loop does not run at all, and the range check above is the whole
    // test.
    for (int bit = 0; bit < row.bitCount && !fieldsOverlap; bit += row.spans[bit]) {
        // A span may reach past the row's end, as a 4-bit field at bit 30 does, so the comparison
        // stops at bitCount.
        for (int other = bit; other < std::min(bit + row.spans[bit], row.bitCount); ++other) {
            if (row.spans[other] != row.spans[bit] || row.bitNames[other] != row.bitNames[bit])
                return ::testing::AssertionFailure() << row.name.toStdString() << ": bit " << other
                                                     << " differs from its cell at " << bit;
        }
    }
    return ::testing::AssertionSuccess();
}

// Fixture that carries a register's text to its laid-out rows. A test either takes the single row
// from layOut, or calls layOutTree and reads layout.rows itself.
class RegisterDiagramLayoutTest : public testing::Test
{
protected:
    // The text must hold exactly one register. The reference points into layout.rows and is valid
    // until the next pass clears or extends them.
    const RegisterDiagramRow &layOut(const QString &registerText)
    {
        EXPECT_TRUE(map.loadText(registerText));
        layOutTree(map.root);
        EXPECT_EQ(layout.rows.size(), 1u);
        return layout.rows.front();
    }

    // As the datasheet pane does: afresh, from the start position; gives the contents' height.
    int layOutTree(const XMLNode *first)
    {
        // layoutRegisters adds to the rows already there, so without this the rows of an earlier
        // call would be counted again.
        layout.rows.clear();
        int position = layout.startPosition();
        // Advances position past the last row, and the contents' height is then worked out from
        // that end position.
        layout.layoutRegisters(first, position);
        return RegisterDiagramLayout::contentsHeight(position);
    }

    // Must stay declared before layout, which is constructed from it: members are initialized in
    // declaration order.
    FixedMetrics metrics;
    RegisterDiagramLayout layout{metrics};
    RecordingMemoryMap map;
};
}

TEST_F(RegisterDiagramLayoutTest, CellsFollowTheBitFields)
{
    // Sizes are in bytes: 3 gives 24 bits, while 0x10 would give 128 and is held at 32. TOP covers
    // bits 30 to 33 and keeps its span of 4 although two bits remain in the row; GONE starts at
    // bit 32 and gets no cell. A name too wide for its cell doubles the cell width in the 8-bit
    // row, but makes the 32-bit row taller.
    const struct {
        const char *text;
        int bitCount;
        const char *cells;
        int cellWidth;
        int height;
    } cases[] = {
        {"<Register size='4'><BitField name='A' start='0' size='1'/><BitField name='B' start='4' size='4'/></Register>",
         32, "A/1 -/3 B/4 -/24", 30, 30},
        {"<Register size='2'><BitField name='LOW' start='0' size='8'/></Register>", 16, "LOW/8 -/8", 60, 30},
        {"<Register size='1'><BitField name='X' start='0' size='1'/></Register>", 8, "X/1 -/7", 30, 30},
        // "ABCD" needs 24 + 9 pixels: one cell of 30 is too narrow, so all cells double.
        {"<Register size='1'><BitField name='ABCD' start='7' size='1'/></Register>", 8, "-/7 ABCD/1", 60, 30},
        // At 30 pixels a cell is too narrow for "LONGNAME" (48 pixels): the row grows to fit it standing.
        {"<Register size='4'><BitField name='LONGNAME' start='3' size='1'/></Register>", 32, "-/3 LONGNAME/1 -/28", 30,
         76},
        {"<Register size='4'><BitField name='TOP' start='30' size='4'/><BitField name='GONE' start='32' size='1'/>"
         "</Register>",
         32, "-/30 TOP/4", 30, 30},
        // A field without a name merges into its unnamed neighbours and never widens past the row.
        {"<Register size='4'><BitField start='31' size='4'/><BitField name='N' start='0' size='0'/></Register>", 32,
         "-/32", 30, 30},
        {"<Register size='0x10'/>", 32, "-/32", 30, 30},
        {"<Register size='3'/>", 24, "-/24", 40, 30},
    };
    for (const auto &entry : cases) {
        const RegisterDiagramRow &row = layOut(entry.text);
        EXPECT_EQ(row.bitCount, entry.bitCount) << entry.text;
        EXPECT_EQ(cells(row), entry.cells) << entry.text;
        EXPECT_EQ(row.cellWidth, entry.cellWidth) << entry.text;
        EXPECT_EQ(row.height, entry.height) << entry.text;
        // No entry has overlapping fields inside the row, so the strict comparison of each cell's
        // bits applies.
        EXPECT_TRUE(cellsAreConsistent(row, false)) << entry.text;
    }
}

TEST_F(RegisterDiagramLayoutTest, LaterFieldsTakeOverTheirBits)
{
    // A takes bits 0 to 7, then B takes 4 and 5. Bit 6 still carries A with its full span of 8,
    // not the length of the piece left over, so the bits of a cell no longer agree and the check
    // below is told about the overlap.
    const RegisterDiagramRow &row =
        layOut("<Register size='4'><BitField name='A' start='0' size='8'/><BitField name='B' start='4' size='2'/></Register>");
    EXPECT_EQ(row.bitNames[3], "A");
    EXPECT_EQ(row.bitNames[4], "B");
    EXPECT_EQ(row.spans[4], 2);
    EXPECT_EQ(row.bitNames[6], "A");
    EXPECT_EQ(row.spans[6], 8);
    EXPECT_TRUE(cellsAreConsistent(row, true));
}

TEST_F(RegisterDiagramLayoutTest, UnsizedRegistersShowTheAddressWidth)
{
    // The digit count is a setting outside the fixture, so it is saved here and put back at the
    // end for the tests that follow. The loop uses EXPECT, which lets a failure still reach the
    // restoring call.
    const int digits = addressDigits();
    // Eight hex digits make 32 bits. Sixteen make 64, yet the row is expected to stop at 32.
    for (int width : {8, 16}) {
        setAddressDigits(width);
        EXPECT_EQ(layOut("<Register name='R'/>").bitCount, 32);
    }
    setAddressDigits(digits);
}

TEST_F(RegisterDiagramLayoutTest, RowsStackThroughGroupsAndSegments)
{
    // The line breaks matter: SECOND stands two lines below FIRST, which the line check relies on.
    // HIDDEN sits in a ProgramSection and gets no row, while THIRD is found under Processor.
    ASSERT_TRUE(map.loadText("<Root>\n"
                             "<MemorySegment name='S'>\n"
                             "<RegisterGroup name='G'>\n"
                             "<Register name='FIRST' access='ReadOnly' size='4'/>\n"
                             "<ProgramSection name='skipped'><Register name='HIDDEN'/></ProgramSection>\n"
                             "<Register name='SECOND' size='4'><BitField name='LONGNAME' start='0' size='1'/></Register>\n"
                             "</RegisterGroup>\n"
                             "</MemorySegment>\n"
                             "<Processor><Register name='THIRD' size='1'/></Processor>\n"
                             "</Root>"));
    const int height = layOutTree(map.root);
    ASSERT_EQ(layout.rows.size(), 3u);
    // These references hold until the second pass below appends to layout.rows.
    const RegisterDiagramRow &first = layout.rows[0], &second = layout.rows[1], &third = layout.rows[2];
    EXPECT_EQ(first.name, "FIRST");
    EXPECT_EQ(first.access, "ReadOnly");
    // SECOND has no access attribute, so this is the default text.
    EXPECT_EQ(second.access, "Read/Write");
    EXPECT_EQ(first.line, MemoryMap::findByName(map.rootElement(), "FIRST", MemoryMapElement::Register)->line);
    EXPECT_EQ(second.line, first.line + 2);
    // Starting at -10 - 2 * 15; each row begins 2 * 15 + 20 lower and takes its height less one.
    EXPECT_EQ(first.top, 10);
    // In numbers: 10 + 29 + 50 = 89 for the second row, 89 + 75 + 50 = 214 for the third, and 214
    // + 29 + 40 = 283 for the height.
    EXPECT_EQ(second.top, first.top + 29 + 50);
    EXPECT_EQ(second.height, 76);
    EXPECT_EQ(third.top, second.top + 75 + 50);
    EXPECT_EQ(height, third.top + 29 + 40);

    // Laying out more appends rows below the position given (the rows above may move in memory).
    const int firstPassAdvance = (third.top + 29) - (first.top - 50);
    int position = height;
    // Starts at 283, so the fourth row's top is 333. The pass advances by the same 283 as the
    // first, from -40 to 243, and ends at 566.
    layout.layoutRegisters(map.root, position);
    ASSERT_EQ(layout.rows.size(), 6u);
    EXPECT_EQ(layout.rows[3].top, height + 50);
    EXPECT_EQ(position, height + firstPassAdvance);
}

TEST_F(RegisterDiagramLayoutTest, RealRegisterDescriptionsLayOut)
{
    const QString directory = sharedTestDataDirectory("svd");
    if (directory.isEmpty())
        GTEST_SKIP() << "no register descriptions beside the sources";
    const QStringList files = QDir(directory).entryList({"*.svd"});
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        RecordingMemoryMap device;
        ASSERT_TRUE(buildSvdRegisterTree(directory + "/" + file, device)) << file.toStdString();
        // Filled in the order of allElements, which has to match the order of the rows, since the
        // lookup of CR below uses one index for both.
        std::vector<MemoryMapElement *> registers;
        for (MemoryMapElement *element : device.allElements()) {
            if (element->kind == MemoryMapElement::Register)
                registers.push_back(element);
        }
        layOutTree(device.root);
        // Keeps a description that yields hardly any registers from passing with next to nothing
        // checked.
        ASSERT_GT(registers.size(), 50u) << file.toStdString();
        ASSERT_EQ(layout.rows.size(), registers.size()) << file.toStdString();
        for (const RegisterDiagramRow &row : layout.rows) {
            // Vendors' files do have overlapping fields; the later field wins those bits.
            EXPECT_TRUE(cellsAreConsistent(row, true)) << file.toStdString();
            // Two heading lines of 15 pixels are the least a row takes.
            EXPECT_GE(row.height, 30);
        }
        if (file == "STM32F103xx.svd") {
            MemoryMapElement *rcc = MemoryMap::findByName(device.rootElement(), "RCC", MemoryMapElement::RegisterGroup);
            // Searched from RCC and not from the root, because other groups may have a register of
            // the same name.
            MemoryMapElement *cr = MemoryMap::findByName(rcc, "CR", MemoryMapElement::Register);
            // Turns the register's place in the element list into the row at the same place.
            auto control = layout.rows.begin() + (std::find(registers.begin(), registers.end(), cr) - registers.begin());
            EXPECT_EQ(control->name, "CR");
            EXPECT_EQ(control->bitCount, 32);
            EXPECT_EQ(control->bitNames[0], QString("HSION"));
            EXPECT_EQ(control->bitNames[1], QString("HSIRDY"));
        }
    }
}
