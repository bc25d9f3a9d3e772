// Bounded readers, range lists, constant names, expression texts and macro lookups.
#include "DwarfConstantNames.h"
#include "DwarfLeb128.h"
#include "DwarfTestSupport.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A read that would pass its limit gives 0 and leaves the cursor on the limit, so a loop that
// compares the cursor with the end still finishes. Reads that fit consume exactly their own width,
// in little-endian order.
TEST(DwarfDecoderTest, FixedSizeReadsStopAtTheirLimit)
{
    DwarfFile file(Endian::LittleEndian, true);
    const uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const uint8_t *p = bytes;
    // Three bytes are left for a four-byte read: the result is 0, not a partial 0x030201, and the
    // cursor moves on to the limit.
    EXPECT_EQ(file.readUInt32(&p, bytes + 3), 0u);
    EXPECT_EQ(p, bytes + 3);
    EXPECT_EQ(file.readUInt16(&p, bytes + 3), 0u);
    p = bytes;
    // Without a size argument the file decides the address width, 4 bytes here, so the 24-bit read
    // after it begins at the byte 5.
    EXPECT_EQ(file.readAddress(&p, bytes + 9), 0x04030201u);
    EXPECT_EQ(p, bytes + 4);
    EXPECT_EQ(file.readUInt24(&p, bytes + 9), 0x070605u);
    // An address of a unit with 8-byte addresses is 8 bytes also in a 32-bit file.
    p = bytes;
    EXPECT_EQ(file.readAddress(&p, bytes + 9, 8), 0x0807060504030201u);
    const uint8_t endless[] = {0x80, 0x80, 0x80};
    p = endless;
    // Each byte has its continuation bit set, so the number has no last byte; the reader has to
    // stop at the limit and gives 0.
    EXPECT_EQ(readULEB128(&p, endless + 3), 0u);
    EXPECT_EQ(p, endless + 3);
    // 0x1b means pc-relative signed 4-byte data. Only the stored value comes back; no position is
    // added to it.
    EXPECT_EQ(file.readEncodedValue(0x1b, &(p = bytes), 4), 0x04030201);
    // The unsigned 4-byte format 0x03 gives -1 instead of the value of the bytes.
    EXPECT_EQ(file.readEncodedValue(0x03, &(p = bytes), 4), -1);
}

// Each lookup is tried inside its section and at the first place past its end. Past the end a
// string lookup gives null and an address lookup gives 0.
TEST(DwarfDecoderTest, StringsAndIndexedValuesStayInsideTheirSections)
{
    Bytes strings;
    // Each text is stored with its terminating zero: "zero" takes bytes 0 to 4, "one" starts at 5,
    // and the section is 9 bytes long.
    strings.str("zero").str("one");
    Bytes offsets;
    // Two header words come before the entries, so index 0 is the word at byte 8, which holds 5,
    // and index 2 would begin at byte 16, the end of the section.
    offsets.u32(0).u32(0).u32(5).u32(0);
    Bytes addresses;
    addresses.u64(0).u64(0x1111).u64(0x2222).u64(0x100000000ull).u64(0x4444);
    RecordingDwarfFile file(Endian::LittleEndian, true);
    file.str = DwarfSectionTable(reinterpret_cast<const uint8_t *>(strings.data.constData()), strings.size(), Endian::LittleEndian);
    file.strOffsets = DwarfSectionTable(reinterpret_cast<const uint8_t *>(offsets.data.constData()), offsets.size(), Endian::LittleEndian);
    // This is a bare pointer into the array's buffer, so the array has to outlive the lookups and
    // must not be changed from here on.
    file.addressTable.data = reinterpret_cast<const uint8_t *>(addresses.data.constData());
    file.addressTable.size = addresses.size();
    EXPECT_STREQ(file.string(5), "one");
    EXPECT_EQ(file.string(uint64_t(strings.size())), nullptr);
    EXPECT_STREQ(file.stringByIndex(nullptr, 0), "one");
    EXPECT_EQ(file.stringByIndex(nullptr, 2), nullptr);

    DwarfCompilationUnit unit(Endian::LittleEndian);
    unit.file = &file;
    unit.addressSize = 8;
    // The base skips the first 8 bytes: index 2 is read at 8 + 2 * 8 = 24, and index 4 would start
    // at 40, the size of the section.
    unit.addrBase = 8;
    unit.version = 5;
    EXPECT_EQ(file.addressByIndex(&unit, 2), 0x100000000ull);
    EXPECT_EQ(file.addressByIndex(&unit, 4), 0u);

    // base_addressx 2, offset_pair 0x10 0x20, offset_pair 5 5 (empty), startx_length 3 8, end.
    Bytes list;
    // Address 2 is 0x100000000 and becomes the base, so the pair 0x10 0x20 means 0x100000010 to
    // 0x100000020. The last range starts at address 3, 0x4444, and is 8 long. The 7 lies behind
    // the end entry and marks where the reader has to stop.
    list.u8(1).uleb(2).u8(4).uleb(0x10).uleb(0x20).u8(4).uleb(5).uleb(5).u8(3).uleb(3).uleb(8).u8(0).u8(7);
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    const uint8_t *p = reinterpret_cast<const uint8_t *>(list.data.constData());
    // The result 2 matches the ranges appended: the empty pair is not counted, and the base entry
    // only affects what follows it.
    EXPECT_EQ(file.readRangeList(&unit, &p, p + list.size(), ranges), 2);
    const std::vector<std::pair<uint64_t, uint64_t>> expected{{0x100000010ull, 0x100000020ull}, {0x4444, 0x444c}};
    EXPECT_EQ(ranges, expected);
    EXPECT_EQ(*p, 7);
}

// Ranges are half open: 0x1000 with length 0x100 holds 0x10ff but not 0x1100. A range of length 0
// does not even hold its own start, yet it stays in the table and is printed.
TEST(DwarfDecoderTest, UnitRangesFindTheRangeHoldingAnAddress)
{
    DwarfFile file(Endian::LittleEndian, true);
    file.addUnitRange(0x10, 0x1000, 0x100);
    file.addUnitRange(0x20, 0x2000, 0);
    ASSERT_NE(file.unitRangeAt(0x1000), nullptr);
    EXPECT_EQ(file.unitRangeAt(0x10ff)->unitOffset, 0x10u);
    EXPECT_EQ(file.unitRangeAt(0x1100), nullptr);
    EXPECT_EQ(file.unitRangeAt(0x2000), nullptr);
    EXPECT_EQ(file.unitRangeAt(0xfff), nullptr);
    EXPECT_EQ(printed([&](FILE *f) { file.printUnitRanges(f); }),
              QByteArray("cuoffset 0x10 address 0x1000 length 256\ncuoffset 0x20 address 0x2000 length 0\n"));
}

// A set of length 0 is a bare length word. Taking it for the end of the section would lose the
// ranges of the sets behind it.
TEST(DwarfDecoderTest, AddressRangeSetsAfterAnEmptySetAreRead)
{
    Bytes set;
    // With the length word the header is 12 bytes, so one word of padding brings the tuples to
    // offset 16, a multiple of the 8-byte tuple. The tuples are 0x3000 with length 0x20, 0x3100
    // with length 0, and the closing pair of zeros.
    set.u16(2).u32(0x40).u8(4).u8(0).u32(0).u32(0x3000).u32(0x20).u32(0x3100).u32(0).u32(0).u32(0);
    Bytes aranges;
    aranges.u32(0).u32(uint32_t(set.size())).raw(set.data);
    LoadedDwarf l = loadSections({{".debug_aranges", aranges.data}});
    // The tuple of length 0 adds no range here, while a direct call of addUnitRange() keeps an
    // empty one.
    ASSERT_EQ(l.dwarf->unitRanges.size(), 1u);
    const DwarfUnitRange *range = l.dwarf->unitRangeAt(0x301f);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->unitOffset, 0x40u);
    EXPECT_EQ(l.dwarf->unitRangeAt(0x3020), nullptr);
}

TEST(DwarfDecoderTest, AddressRangeSetsOfTheSixtyFourBitFormat)
{
    // A 24-byte header (8-byte length and unit offset), then tuples aligned to twice the address size:
    // at 32 for 8-byte addresses, right after the header for 4-byte ones.
    Bytes wide;
    // The zero after the two size bytes is the padding from 24 to 32. Read as part of a tuple, it
    // would become a start address of 0 with the length 0x100000000.
    wide.u16(2).u64(0x80).u8(8).u8(0).u64(0).u64(0x100000000ull).u64(0x40).u64(0).u64(0);
    Bytes narrow;
    // 24 is already a multiple of 8, so there is no padding. Aligning this set to 16 as well would
    // skip its only range and land on the closing zeros.
    narrow.u16(2).u64(0xc0).u8(4).u8(0).u32(0x5000).u32(0x10).u32(0).u32(0);
    Bytes aranges;
    // The word 0xffffffff announces an 8-byte length, and that length counts neither itself nor
    // the word.
    aranges.u32(0xffffffff).u64(uint64_t(wide.size())).raw(wide.data);
    aranges.u32(0xffffffff).u64(uint64_t(narrow.size())).raw(narrow.data);
    LoadedDwarf l = loadSections({{".debug_aranges", aranges.data}});
    ASSERT_EQ(l.dwarf->unitRanges.size(), 2u);
    // The wide range is probed at its first and last address and one past its end, the narrow one
    // at its last address and one past its end. The wide range starts at 4 GiB, so an address cut
    // to 32 bits would miss it.
    const struct {
        uint64_t address;
        uint32_t unit; // 0: none
    } cases[] = {{0x100000000ull, 0x80}, {0x10000003full, 0x80}, {0x100000040ull, 0}, {0x500f, 0xc0}, {0x5010, 0}};
    for (const auto &c : cases) {
        const DwarfUnitRange *range = l.dwarf->unitRangeAt(c.address);
        EXPECT_EQ(range ? range->unitOffset : 0u, c.unit) << std::hex << c.address;
    }
}

// A number without a name gives a text with the prefix and the value in hex, so a dump still shows
// which number was met.
TEST(DwarfDecoderTest, ConstantNames)
{
    // The type of the function member picks the overload of dwarfOperationName() that takes just a
    // number. The two pointer-encoding functions split one byte: 0x1b gives sdata4 from its low
    // four bits and pcrel from the bits above. A call-frame name expects the opcode without its
    // packed operand, so 0x80 is known and 0x41 is not.
    const struct { DwarfConstantName (*function)(uint32_t); uint32_t value; const char *name; } cases[] = {
        {dwarfTagName, 0x2f, "DW_TAG_template_type_param"},
        {dwarfTagName, 0x4b, "DW_TAG_immutable_type"},
        {dwarfTagName, 0x4c, "unexpected DW_TAG 0x4c"},
        {dwarfFormName, 0x1b, "DW_FORM_addrx"},
        {dwarfFormName, 0x2b, "DW_FORM_addrx"},
        {dwarfAttributeName, 0x2119, "DW_AT_GNU_macros"},
        {dwarfDecimalSignName, 4, "DW_DS_leading_seperate"},
        {dwarfCallFrameName, 0x41, "unexpected DW_CFA 0x41"},
        {dwarfCallFrameName, 0x80, "DW_CFA_offset"},
        {dwarfPointerFormatName, 0x1b, "DW_EH_PE_sdata4"},
        {dwarfPointerApplicationName, 0x1b, "DW_EH_PE_pcrel"},
        {dwarfPointerApplicationName, 0x03, "unexpected DW_EH_PE_format 0x3"},
        {dwarfLanguageName, 0x1d, "DW_LANG_C11"},
        {dwarfLanguageName, 0x14, "unexpected DW_LANG 0x14"},
        {dwarfOperationName, 0xa0, "unexpected DW_OP 0xa0"},
        {dwarfExtendedOpcodeName, 4, "unexpected DW_LNE 0x4"},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(c.function(c.value).text(), c.name);
    const int list[] = {0x03, 0x06};
    EXPECT_STREQ(dwarfOperationName(list, 0x06).text(), "DW_OP_deref") << "the list does not choose the name";
    // A null list is accepted and gives the same text as the one-argument form.
    EXPECT_STREQ(dwarfOperationName(nullptr, 0xa0).text(), "unexpected DW_OP 0xa0");
    // Names are values: a second unknown constant does not overwrite the first.
    const DwarfConstantName first = dwarfTagName(0x5000), second = dwarfFormName(0x99);
    // Both texts are compared after the second call, because a buffer shared between calls would
    // show the DW_FORM text here.
    EXPECT_STREQ(first.text(), "unexpected DW_TAG 0x5000");
    EXPECT_STREQ(second.text(), "unexpected DW_FORM 0x99");
    DwarfAttributeValue signature;
    signature.attribute = 0x49;
    signature.form = 0x20;
    signature.value = 0xabcdef;
    // This form labels its value as a signature in hex, and the space at the end belongs to the
    // text.
    EXPECT_EQ(printed([&](FILE *f) { signature.print(f); }), QByteArray("DW_AT_type DW_FORM_ref_sig8 signature: 0xabcdef "));
}

// The bytes are printed in one pass and nothing is executed. If an operand were read with the
// wrong width, the names after it would come out wrong, which is why many cases end with a known
// one-byte operation.
TEST(DwarfDecoderTest, ExpressionTexts)
{
    // The arrays state their length because some contain zero bytes, which would end a plain C
    // string. In the first case 0x70 has the sign bit 0x40 set and gives 0x70 - 0x80 = -16. The
    // operand fd ff of DW_OP_bra prints unsigned, as 65533, though as a signed distance it is -3.
    // DW_OP_const4u with a single byte left gives 0.
    const struct { QByteArray bytes; const char *text; } cases[] = {
        {QByteArray("\x91\x70", 2), "DW_OP_fbreg: -16"},
        {QByteArray("\x50\x93\x04", 3), "DW_OP_reg0; DW_OP_piece: 4"},
        {QByteArray("\x0b\xff\xff", 3), "DW_OP_const2s: -1"},
        {QByteArray("\x0a\xff\xff", 3), "DW_OP_const2u: 65535"},
        {QByteArray("\x03\x78\x56\x34\x12", 5), "DW_OP_addr: 0x12345678"},
        // A branch back to itself is printed, not followed.
        {QByteArray("\x30\x28\xfd\xff", 4), "DW_OP_lit0; DW_OP_bra: 65533"},
        {QByteArray("\x9e\x02\x34\x12", 4), "DW_OP_implicit_value_2: 4660"},
        {QByteArray("\x0c\x01", 2), "DW_OP_const4u: 0"},
        // Operations printed by name alone still step over their operands, so what follows them is
        // read as operations.
        {QByteArray("\xa6\x04\x2a\x9f", 4), "DW_OP_deref_type; DW_OP_stack_value"},
        {QByteArray("\xf6\x08\x10\x30", 4), "DW_OP_deref_type; DW_OP_lit0"},
        {QByteArray("\xa7\x02\x81\x01\x30", 5), "DW_OP_xderef_type; DW_OP_lit0"},
        {QByteArray("\xa9\x2a\x30", 3), "DW_OP_reinterpret; DW_OP_lit0"},
        {QByteArray("\xfa\x10\x00\x00\x00\x30", 6), "DW_OP_GNU_parameter_ref; DW_OP_lit0"},
        {QByteArray("\xfb\x81\x01\x30", 4), "DW_OP_GNU_addr_index; DW_OP_lit0"},
        {QByteArray("\xf1\x03\x78\x56\x34\x12\x30", 7), "DW_OP_GNU_encoded_addr; DW_OP_lit0"},
        {QByteArray("\xf1\x09\x80\x7f\x30", 5), "DW_OP_GNU_encoded_addr; DW_OP_lit0"},
        // An encoding of no known size leaves nothing readable after it.
        {QByteArray("\xf1\x05\x30", 3), "DW_OP_GNU_encoded_addr"},
        {QByteArray("\xfc\x01\x9f", 3), "DW_OP_GNU_const_index"},
        // An operation whose operands are unknown ends the expression on a line of its own.
        {QByteArray("\x30\xe1\x93\x04", 4), "DW_OP_lit0; unsupported opcode 225\n"},
        {QByteArray("\x07\x30", 2), "unsupported opcode 7\n"},
        {QByteArray("\xa0\x2a\x00\x00\x00\x08\x9f", 7), "unsupported opcode 160\n"},
        {QByteArray("\xfd\x10\x00\x00\x00\x30", 6), "unsupported opcode 253\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(printed([&](FILE *f) {
                      dumpExpression(f, true, Endian::LittleEndian, reinterpret_cast<const uint8_t *>(c.bytes.constData()),
                                     uint32_t(c.bytes.size()));
                  }),
                  QByteArray(c.text));
}

// A base selection moves the offsets that follow it; an empty range holds only at its function's
// entry; both list formats dump every entry, and unsupported DWARF 5 kinds are reported.
TEST(DwarfDecoderTest, LocationListsFindAndDumpTheirEntries)
{
    Bytes loc;
    // The first pair sets the base to 0x8000. The entries start at 0x08, 0x13 and 0x1e, because
    // the first two take 8 bytes of offsets, 2 of length and 1 of expression. The third claims
    // 0x8000 bytes where 9 are left, and the closing zeros are among those 9.
    loc.u32(0xffffffff).u32(0x8000).u32(0x10).u32(0x20).u16(1).u8(0x50).u32(0x30).u32(0x30).u16(1).u8(0x51)
        .u32(0x40).u32(0x50).u16(0x8000).u8(0x52).u32(0).u32(0);
    Bytes loclists;
    // After the base 0x1000 comes the pair 0 to 4, whose expression is byte 9. The kinds 5 and
    // 0x33 take one byte each. The start_length entry at byte 12 covers 0x2000 up to 0x2002, and
    // its expression begins at byte 19.
    loclists.u8(6).u32(0x1000).u8(4).uleb(0).uleb(4).uleb(1).u8(0x50).u8(5).u8(0x33).u8(8).u32(0x2000).uleb(2)
        .uleb(2).u8(0x91).u8(0x70).u8(0);
    RecordingDwarfFile file(Endian::LittleEndian, true);
    file.locationLists.loc = reinterpret_cast<const uint8_t *>(loc.data.constData());
    file.locationLists.locSize = loc.size();
    file.locationLists.loclists = reinterpret_cast<const uint8_t *>(loclists.data.constData());
    file.locationLists.loclistsSize = loclists.size();
    DwarfCompilationUnit unit(Endian::LittleEndian);
    unit.file = &file;
    unit.addressSize = 4;
    unit.version = 4;

    // An entry of all ones matches no function here. So 0x8030 finds nothing in the empty range
    // 0x8030 to 0x8030 until the same address is also given as the function's entry.
    const struct { uint64_t address, functionEntry; int expected; } lookups[] = {
        {0x8010, ~uint64_t(0), 0x50}, {0x801f, ~uint64_t(0), 0x50}, {0x8020, ~uint64_t(0), -1},
        {0x800f, ~uint64_t(0), -1},   {0x8030, ~uint64_t(0), -1},  {0x8030, 0x8030, 0x51},
        // The third expression claims more bytes than the section holds.
        {0x8040, ~uint64_t(0), -1},
    };
    for (const auto &l : lookups) {
        uint32_t length = 0;
        const uint8_t *expression = file.locationLists.find(0, l.address, &length, &unit, l.functionEntry);
        EXPECT_EQ(expression ? int(*expression) : -1, l.expected) << std::hex << l.address;
        if (expression) {
            EXPECT_EQ(length, 1u);
        }
    }
    // The dump goes on where the lookup gives up: the third expression is cut to the bytes that
    // are left, so the zero after 0x52 prints as an unsupported opcode and ends it. The newline is
    // part of that text and pushes the closing bracket to the next line.
    EXPECT_EQ(printed([&](FILE *f) { file.locationLists.dump(f, 0, &file, &unit); }),
              QByteArray("0x00000000 0x00008000 (base address)\n"
                         "0x00000008 0x0000000000008010 0x0000000000008020 (DW_OP_reg0)\n"
                         "0x00000013 0x0000000000008030 0x0000000000008030 (DW_OP_reg1)\n"
                         "0x0000001e 0x0000000000008040 0x0000000000008050 (DW_OP_reg2; unsupported opcode 0\n)\n"));

    // The version chooses the section that find() searches: the same offset 0 now means the start
    // of loclists instead of loc.
    unit.version = 5;
    uint32_t length = 0;
    // The result points into the section itself, so it can be compared with a byte position.
    EXPECT_EQ(file.locationLists.find(0, 0x1003, &length, &unit), file.locationLists.loclists + 9);
    EXPECT_EQ(file.locationLists.find(0, 0x2001, &length, &unit), file.locationLists.loclists + 19);
    EXPECT_EQ(length, 2u);
    EXPECT_EQ(file.locationLists.find(0, 0x1004, &length, &unit), nullptr);
    EXPECT_EQ(printed([&](FILE *f) { file.locationLists.dumpDwarf5(f, 0, &unit, false); }),
              QByteArray("DW_LLE_base_address 0x0000000000001000\n"
                         "DW_LLE_offset_pair  0x0000000000001000 0x0000000000001004(DW_OP_reg0)\n"
                         "DW_LLE_start_length  0x0000000000002000 0x0000000000002002(DW_OP_fbreg: -16)\n"));
    // Each kind is reported once although two of the lookups above passed over the same bytes, so
    // the reports come from the dump and not from find().
    EXPECT_EQ(file.messages, QStringList({QStringLiteral("DW_LLE_default_location not supported"),
                                          QStringLiteral("Unexpected DW_LLE_tag 0x33")}));
}

// A ".debug_macro" with two units: 0 imports 1 first, then defines DEBUG itself; 1 defines
// DEBUG 2, MAX(a), LEVEL and imports itself.
QByteArray macroSection(uint32_t &second)
{
    Bytes first;
    first.u16(5).u8(0);
    Bytes one;
    // The special inputs are a name without a value, a value after several spaces, a macro with
    // parameters, and an undef record (kind 2) for a name defined earlier.
    one.u16(5).u8(0).u8(1).uleb(1).str("DEBUG 2").u8(1).uleb(2).str("MAX(a) (a)").u8(1).uleb(3).str("LEVEL")
        .u8(1).uleb(4).str("SPACED   7").u8(2).uleb(5).str("LEVEL");
    // The operand of the import is 0 for now, because the offset of unit 1 is known only once unit
    // 0 is complete. It has a fixed width of 4 bytes, so filling it in later moves nothing.
    first.u8(7).u32(0).u8(1).uleb(1).str("DEBUG 3").u8(1).uleb(2).str("DEB 9").u8(0);
    second = uint32_t(first.size());
    Bytes importOffset;
    importOffset.u32(second);
    // Version, flags and the import opcode take bytes 0 to 3, so the operand is bytes 4 to 7.
    first.data.replace(4, 4, importOffset.data);
    // Unit 1 imports its own offset, so a search that followed each import without remembering it
    // would not end.
    one.u8(7).raw(importOffset.data).u8(0);
    return first.data + one.data;
}

TEST(DwarfDecoderTest, MacroDefinitionsFollowImportsOnce)
{
    uint32_t second = 0;
    const QByteArray section = macroSection(second);
    // The patched offset has to lead to the header of unit 1, version 5 with flags 0, or the
    // lookups below would not test the import.
    ASSERT_EQ(section.mid(int(second), 3), QByteArray("\x05\x00\x00", 3));
    DwarfFile file(Endian::LittleEndian, true);
    file.macros.data = reinterpret_cast<const uint8_t *>(section.constData());
    file.macros.size = section.size();
    // The first match in stored order wins: the import stands before unit 0's own DEBUG 3, so the
    // 2 from unit 1 is found.
    EXPECT_EQ(file.macros.findDefinition(0, "DEBUG"), QByteArray("2"));
    // A macro without a value counts as 1. The undef record later in the unit does not take this
    // result back.
    EXPECT_EQ(file.macros.findDefinition(0, "LEVEL"), QByteArray("1"));
    EXPECT_EQ(file.macros.findDefinition(0, "SPACED"), QByteArray("7"));
    // The whole name has to match: DEBUG is met first and is not taken for DEB.
    EXPECT_EQ(file.macros.findDefinition(0, "DEB"), QByteArray("9"));
    // A macro with parameters gives null, just as the unknown name DE does.
    EXPECT_TRUE(file.macros.findDefinition(0, "MAX").isNull());
    EXPECT_TRUE(file.macros.findDefinition(0, "DE").isNull());
    // The last three bytes are zeros, so no version 5 header stands there.
    EXPECT_TRUE(file.macros.findDefinition(uint32_t(section.size()) - 3, "DEBUG").isNull());
    const QByteArray dump = printed([&](FILE *f) { file.macros.dump(f); });
    EXPECT_TRUE(dump.startsWith("\noffset 0x0 version 0x5 flags 0x00\nDW_MACRO_import offset 0x")) << dump.constData();
    EXPECT_TRUE(dump.contains("DW_MACRO_define lineno 2 macro MAX(a) (a)\n"));

    Bytes info;
    // One more definition follows the zero byte. The lookup and the dump both go on past that
    // byte, so it is the size of the section that ends them.
    info.u8(1).uleb(1).str("A 1").u8(3).uleb(0).uleb(1).u8(1).uleb(2).str("B").u8(4).u8(0).u8(1).uleb(9).str("C x");
    file.macinfo.data = reinterpret_cast<const uint8_t *>(info.data.constData());
    file.macinfo.size = info.size();
    EXPECT_EQ(file.macinfo.findDefinition(0, "B"), QByteArray("1"));
    EXPECT_EQ(file.macinfo.findDefinition(0, "C"), QByteArray("x"));
    EXPECT_TRUE(file.macinfo.findDefinition(uint64_t(info.size()), "A").isNull());
    EXPECT_EQ(printed([&](FILE *f) { file.macinfo.dump(f); }),
              QByteArray("DW_MACINFO_define lineno 1 macro A 1\nDW_MACINFO_start_file lineno 0 filenum 1\n"
                         "DW_MACINFO_define lineno 2 macro B\nDW_MACINFO_end_file\nDW_MACINFO_define lineno 9 macro C x\n"));
}

} // namespace
