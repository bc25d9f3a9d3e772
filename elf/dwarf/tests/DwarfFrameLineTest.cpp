// Call-frame rules and line-number programs on hand-made sections.
#include "DwarfTestSupport.h"
#include "QtPrinters.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstdarg>

namespace {

// Puts the length word before a CIE or FDE body and fills the body up so that the entry is a
// multiple of 4 bytes. The filler zeros read as DW_CFA_nop. The length counts them but not itself:
// a body of 14 bytes grows to 16 and the entry is 20.
QByteArray entry(const Bytes &body)
{
    Bytes e;
    QByteArray padded = body.data;
    while ((padded.size() + 4) % 4)
        padded.append(char(0));
    e.u32(uint64_t(padded.size())).raw(padded);
    return e.data;
}

// Builds one CIE and two FDEs. The code factor 2 and the data factor -4 scale the operands: an
// advance by 1 moves 2 bytes, and a register offset of 2 means CFA - 8.
QByteArray frameSection()
{
    Bytes cie;
    // In .debug_frame the word 0xffffffff marks a CIE. Its own instruction sets the CFA to r13 +
    // 0, the state from which the FDEs start.
    cie.u32(0xffffffff).u8(1).str("").uleb(2).sleb(-4).u8(14).u8(0x0c).uleb(13).uleb(0);
    Bytes fde;
    // The first word is the section offset of the CIE, then come the start address and the length,
    // so this FDE covers 0x1000 to 0x103f.
    fde.u32(0).u32(0x1000).u32(0x40);
    fde.u8(0x41).u8(0x0e).uleb(8).u8(0x84).uleb(2);      // 0x1002: CFA+8, r4 at CFA-8
    fde.u8(0x42).u8(0x0a).u8(0x0e).uleb(16);              // 0x1006: remember, CFA+16
    fde.u8(0x02).u8(3).u8(0x0b);                          // 0x100c: restore_state
    fde.u8(0x41).u8(0xc4).u8(0x07).uleb(5);               // 0x100e: r4 restored, r5 undefined
    fde.u8(0x02).u8(1).u8(0x0f).uleb(1).u8(0x9c);         // 0x1010: an expression ends the scan
    // These instructions lie behind the expression. If they took effect, the CFA offset at 0x1030
    // would be 64 and not 8.
    fde.u8(0x41).u8(0x0e).uleb(64);
    Bytes dropped;
    // This FDE starts at address 0; the test below expects read() to keep only the other one.
    dropped.u32(0).u32(0).u32(0x10).u8(0x0e).uleb(4);
    return entry(cie) + entry(fde) + entry(dropped);
}

// The state expected at one address: the CFA as register and offset, and the kind of rule for r4
// and r5, with -1 where there is no rule.
struct Rules
{
    int cfaRegister, cfaOffset;
    int r4Kind, r5Kind;
};

// findRules() leaves the state at the address asked for in rules(), where the key -1 holds the
// CFA. Instructions that take effect at that very address count, so 0x1002 already has the offset
// 8.
TEST(DwarfFrameTest, RulesAtEachAddress)
{
    const QByteArray section = frameSection();
    RecordingDwarfFile file(Endian::LittleEndian, true);
    file.addUnitRange(0, 0x1000, 0x2000);
    file.frameTable.read(reinterpret_cast<const uint8_t *>(section.constData()), section.size(), 0, false);
    ASSERT_EQ(file.frameTable.fdes().size(), 1u);
    const int none = -1;
    // At 0x1008 the old state is saved and the CFA offset is 16; the restore at 0x100c brings 8
    // back. At 0x100e r4 returns to the state of the CIE, which has no rule for it, and shows as
    // SameValue instead of leaving the table. 0x1030 lies beyond the expression at 0x1010 and
    // keeps the rules reached there.
    const struct { uint64_t address; Rules rules; } cases[] = {
        {0x1000, {13, 0, none, none}},
        {0x1002, {13, 8, DwarfRegisterRule::Offset, none}},
        {0x1008, {13, 16, DwarfRegisterRule::Offset, none}},
        {0x100c, {13, 8, DwarfRegisterRule::Offset, none}},
        {0x100e, {13, 8, DwarfRegisterRule::SameValue, DwarfRegisterRule::Undefined}},
        {0x1030, {13, 8, DwarfRegisterRule::SameValue, DwarfRegisterRule::Undefined}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        ASSERT_TRUE(file.frameTable.findRules(c.address));
        const auto &rules = file.frameTable.rules();
        EXPECT_EQ(rules.at(-1).reg, c.rules.cfaRegister);
        EXPECT_EQ(rules.at(-1).offset, c.rules.cfaOffset);
        // count() has to come first, because at() throws for a register that has no rule.
        EXPECT_EQ(rules.count(4) ? rules.at(4).kind : none, c.rules.r4Kind);
        EXPECT_EQ(rules.count(5) ? rules.at(5).kind : none, c.rules.r5Kind);
        if (rules.count(4) && rules.at(4).kind == DwarfRegisterRule::Offset) {
            EXPECT_EQ(rules.at(4).offset, -8);
        }
    }
    // Of the six queries only the one for 0x1030 gets as far as the expression, so it is reported
    // once.
    EXPECT_EQ(file.messages, QStringList{QStringLiteral("DW_CFA_def_cfa_expression(length)\n")});
    EXPECT_FALSE(file.frameTable.findRules(0x103f));
    EXPECT_FALSE(file.frameTable.findRules(0x0fff));
    EXPECT_FALSE(file.frameTable.findRules(0x4));
    EXPECT_EQ(file.frameTable.frameSize(0x1004), 64);
    // -1 is the answer when no FDE covers the address.
    EXPECT_EQ(file.frameTable.frameSize(0x3000), -1);
    // The table holds the outcome of one query at a time, so the address is looked up again before
    // its rules are printed.
    ASSERT_TRUE(file.frameTable.findRules(0x1002));
    EXPECT_EQ(printed([&](FILE *f) { file.frameTable.printRules(f); }),
              QByteArray("registers\nr-1: regoffs(13, 8)\nr4: offs(-8)\n"));
    // Outside every unit's range an FDE is not used; a file whose units give no ranges at all uses
    // each FDE, starting from its CIE's rules.
    DwarfFile outside(Endian::LittleEndian, true);
    outside.addUnitRange(0, 0x8000, 0x100);
    outside.frameTable.read(reinterpret_cast<const uint8_t *>(section.constData()), section.size(), 0, false);
    EXPECT_FALSE(outside.frameTable.findRules(0x1002));
    DwarfFile unranged(Endian::LittleEndian, true);
    unranged.frameTable.read(reinterpret_cast<const uint8_t *>(section.constData()), section.size(), 0, false);
    ASSERT_TRUE(unranged.frameTable.findRules(0x1002));
    EXPECT_EQ(unranged.frameTable.rules().at(-1).offset, 8);
    // The rules of the CIE are kept apart from the query's result, which already has the offset 8
    // from the FDE.
    EXPECT_EQ(unranged.frameTable.initialRuleTable().at(-1).reg, 13);
    EXPECT_EQ(unranged.frameTable.frameSize(0x1004), 64);
    EXPECT_FALSE(unranged.frameTable.findRules(0x103f));
}

// A query that stops between DW_CFA_remember_state and its restore leaves no saved state behind
// for the next function's unmatched DW_CFA_restore_state.
TEST(DwarfFrameTest, SavedStatesDoNotOutliveTheirQuery)
{
    Bytes cie;
    cie.u32(0xffffffff).u8(1).str("").uleb(1).sleb(-4).u8(14).u8(0x0c).uleb(13).uleb(0);
    Bytes first;
    // The code factor is 1 here. The offset is 16 at first; at 0x2002 that state is saved and the
    // offset becomes 32. The last advance leads to 0x2004, so a query for 0x2002 ends with the
    // saved state still unused.
    first.u32(0).u32(0x2000).u32(0x10).u8(0x0e).uleb(16).u8(0x42).u8(0x0a).u8(0x0e).uleb(32).u8(0x42);
    Bytes second;
    // The restore at 0x3001 has no remember before it in this function.
    second.u32(0).u32(0x3000).u32(0x10).u8(0x0e).uleb(8).u8(0x41).u8(0x0b).u8(0x41);
    const QByteArray section = entry(cie) + entry(first) + entry(second);
    DwarfFile file(Endian::LittleEndian, true);
    file.addUnitRange(0, 0x2000, 0x2000);
    file.frameTable.read(reinterpret_cast<const uint8_t *>(section.constData()), section.size(), 0, false);
    ASSERT_TRUE(file.frameTable.findRules(0x2002));
    EXPECT_EQ(file.frameTable.rules().at(-1).offset, 32);
    ASSERT_TRUE(file.frameTable.findRules(0x3001));
    // 8 means that the unmatched restore changed nothing; 16 would be the state saved by the first
    // function.
    EXPECT_EQ(file.frameTable.rules().at(-1).offset, 8);
}

// In .eh_frame the word 0 marks a CIE, and an FDE stores the distance from its pointer field back
// to its CIE, not a section offset as in .debug_frame.
TEST(DwarfFrameTest, EhFrameEntriesCountBackToTheirCie)
{
    // At sh_addr 0x8000: a "zR" CIE with pc-relative sdata4 pointers, then a CIE without
    // augmentation, whose FDE holds plain addresses.
    const uint64_t base = 0x8000;
    Bytes augmented;
    // The z announces the length of the augmentation data, 1 byte here, and the R says that this
    // byte, 0x1b, is the encoding of the FDE's addresses.
    augmented.u32(0).u8(1).str("zR").uleb(2).sleb(-4).u8(14).uleb(1).u8(0x1b).u8(0x0c).uleb(13).uleb(0);
    Bytes relative;
    // The entry starts at 20 and its CIE field is at 24, so 24 bytes back is the CIE at 0. The
    // start address is stored relative to its own field at base + 28 = 0x801c. The difference is
    // negative, wraps in 32 bits and must be read as signed to give 0x1000.
    relative.u32(24).u32(uint32_t(0x1000 - (base + 28))).u32(0x20).uleb(0).u8(0x41).u8(0x0e).uleb(8);
    Bytes plain;
    plain.u32(0).u8(1).str("").uleb(2).sleb(-4).u8(14).u8(0x0c).uleb(13).uleb(0);
    Bytes absolute;
    // The entry starts at 56, so its CIE field at 60 lies 20 bytes after the CIE at 40.
    absolute.u32(20).u32(0x2000).u32(0x10).u8(0x0e).uleb(4);
    const QByteArray section = entry(augmented) + entry(relative) + entry(plain) + entry(absolute);
    // The distances above are written by hand; the entry sizes 20 + 20 + 16 + 20 confirm the
    // layout they assume.
    ASSERT_EQ(section.size(), 76);
    DwarfFile file(Endian::LittleEndian, true);
    file.ehFrameTable.read(reinterpret_cast<const uint8_t *>(section.constData()), section.size(), base, true);
    const auto &fdes = file.ehFrameTable.fdes();
    ASSERT_EQ(fdes.size(), 2u);
    EXPECT_EQ(fdes[0].start, 0x1000u);
    // The stored end is the last address covered, start + length - 1, unlike the half-open unit
    // ranges.
    EXPECT_EQ(fdes[0].end, 0x101fu);
    EXPECT_EQ(fdes[0].cieOffset, 0u);
    EXPECT_EQ(fdes[1].start, 0x2000u);
    EXPECT_EQ(fdes[1].end, 0x200fu);
    EXPECT_EQ(fdes[1].cieOffset, 40u);
}

TEST(DwarfFrameTest, InstructionDump)
{
    RecordingDwarfFile file(Endian::LittleEndian, true);
    const QByteArray section = frameSection();
    // The section is read only for the factors of its CIE: the opcode 0x43 then prints as 3 * 2 =
    // 6 and the offset 2 as -8. The operand of DW_CFA_advance_loc1 prints unscaled.
    file.frameTable.read(reinterpret_cast<const uint8_t *>(section.constData()), section.size(), 0, false);
    const QByteArray instructions("\x43\x84\x02\x0e\x10\x02\x03\xc4\x0a", 9);
    const uint8_t *p = reinterpret_cast<const uint8_t *>(instructions.constData());
    const uint8_t *end = p + instructions.size();
    const QByteArray text = printed([&](FILE *f) {
        // Each call prints one instruction and moves the cursor past it; the loop relies on that
        // to end.
        while (p < end)
            file.frameTable.dumpInstruction(&p, end, f);
    });
    EXPECT_EQ(text, QByteArray("DW_CFA_advance_loc(6)\nDW_CFA_offset(4, 2, -8)\nDW_CFA_def_cfa_offset(16)\n"
                               "DW_CFA_advance_loc1(3)\nDW_CFA_restore(4)\nDW_CFA_remember_state\n"));

    // Expression blocks and the operands of the unsupported forms are stepped over, not dumped as
    // instructions; an unknown opcode ends the dump.
    const QByteArray skipped("\x0f\x02\x0e\x10\x10\x04\x01\x0b\x15\x04\x7c\x16\x05\x01\x0a\x00\x2e\x0b", 18);
    // The first block holds 0e 10, which would print as DW_CFA_def_cfa_offset(16) if it were not
    // skipped. The operands of the unknown opcode 0x2e have no known length, so the cursor goes to
    // the end and the last byte, 0b, is not printed.
    p = reinterpret_cast<const uint8_t *>(skipped.constData());
    end = p + skipped.size();
    EXPECT_EQ(printed([&](FILE *f) {
                  while (p < end)
                      file.frameTable.dumpInstruction(&p, end, f);
              }),
              QByteArray("DW_CFA_def_cfa_expression - eek\nDW_CFA_def_expression - eek\nDW_CFA_val_offset_sf - eek\n"
                         "DW_CFA_val_expression - eek\nDW_CFA_nop\nDW_CFI_??? 46\n"));
}

TEST(DwarfFrameTest, FrameHeaderAndExceptionTableDumps)
{
    DwarfFile file(Endian::LittleEndian, true);
    Bytes header;
    // After the version come the encodings of the frame pointer, of the count and of the table.
    // The values print as stored; nothing is added to the relative ones.
    header.u8(1).u8(0x1b).u8(0x03).u8(0x3b).u32(0x10).u32(2).u32(0x100).u32(0x20).u32(0x200).u32(0x40);
    EXPECT_EQ(printed([&](FILE *f) {
                  dumpEhFrameHeader(f, &file, reinterpret_cast<const uint8_t *>(header.data.constData()), header.size());
              }),
              QByteArray("\nversion: 1\neh_frame_ptr: 0x10\nfde_count: 2\nlocation 0x100 address 0x20\n"
                         "location 0x200 address 0x40\n"));
    // No LPStart, no type table, uleb128 call sites: one site, one action with filter 0.
    Bytes table;
    // 0xff marks an omitted pointer. The 4 is the length of the call-site table, which holds start
    // 2, length 6, landing pad 8 and action 1. Actions count from 1, so this one is the first
    // record behind the table: filter 0, then next 0, which ends the chain.
    table.u8(0xff).u8(0xff).u8(0x01).uleb(4).uleb(2).uleb(6).uleb(8).uleb(1).sleb(0).sleb(0);
    EXPECT_EQ(printed([&](FILE *f) {
                  dumpExceptionTable(f, &file, reinterpret_cast<const uint8_t *>(table.data.constData()), table.size());
              }),
              QByteArray("start 2 length 6 landingPad 8 action 1\naction type filter 0\n"));
}

// Describes one entry, number 1: a compile unit without children that has its name and directory
// as inline strings and the offset of its line table in 4 bytes. The units in the tests below have
// to write their values in this order.
QByteArray lineAbbreviations()
{
    Bytes b;
    b.uleb(1).uleb(0x11).u8(0).uleb(0x03).uleb(0x08).uleb(0x1b).uleb(0x08).uleb(0x10).uleb(0x06).uleb(0).uleb(0).uleb(0);
    return b.data;
}

QByteArray lineProgram()
{
    Bytes header;
    // The values are instruction length 2, one operation per instruction, statements on by
    // default, line base 0xfb = -5, line range 14 and opcode base 14.
    header.u8(2).u8(1).u8(1).u8(0xfb).u8(14).u8(14);
    // One operand count for each of the opcodes 1 to 13. The last, 2, is what lets a reader skip
    // opcode 13 without knowing it.
    for (int length : {0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 1, 2})
        header.u8(uint64_t(length));
    header.str("inc").str("/abs").u8(0);
    // The first number after a name is its directory: 0 is the unit's own, 1 is inc and 2 is /abs.
    // The files themselves are counted from 1.
    header.str("a.c").uleb(0).uleb(0).uleb(0).str("b.h").uleb(1).uleb(0).uleb(0).str("c.h").uleb(2).uleb(0).uleb(0).u8(0);
    Bytes program;
    program.u8(0).uleb(9).u8(2).u32(0x1000);          // a 32-bit file reads 4 bytes whatever the length says
    // 34 is a special opcode: 34 - 14 = 20, where 20 / 14 = 1 moves the address by 1 * 2 and 20 %
    // 14 = 6 moves the line by -5 + 6 = 1.
    program.u8(1).u8(34);                              // rows a.c:1 at 0x1000, a.c:2 at 0x1002
    program.u8(4).uleb(2).u8(13).uleb(1).uleb(1).u8(1);  // unknown opcode 13 skips its two operands
    program.u8(4).uleb(3).u8(6).u8(1).u8(6);           // not a statement: no row
    program.u8(3).sleb(-2).u8(1);                      // line 0: no row
    program.u8(3).sleb(10).u8(9).u16(0x10).u8(1);      // c.h:10 at 0x1012
    // The length 3 covers the opcode and its two bytes, so the whole operation can be stepped
    // over.
    program.u8(0).uleb(3).u8(0x80).u8(0xaa).u8(0xbb);  // unknown extended opcode
    program.u8(0).uleb(1).u8(1);
    // The end of the sequence before it reset the registers, so this one begins at a.c:1 again and
    // has rows at 0 and 2.
    program.u8(0).uleb(5).u8(2).u32(0).u8(1).u8(34).u8(0).uleb(1).u8(1);  // a sequence at address 0
    Bytes table;
    // This length counts from behind its own field to the start of the program. The unit length
    // below likewise leaves out its own 4 bytes.
    table.u16(4).u32(uint64_t(header.size())).raw(header.data).raw(program.data);
    Bytes unit;
    unit.u32(uint64_t(table.size())).raw(table.data);
    return unit.data;
}

TEST(DwarfLineTest, ProgramRowsFilesAndUnitRange)
{
    Bytes c;
    c.uleb(1).str("a.c").str("/build").u32(0);
    const QMap<QByteArray, QByteArray> sections{{".debug_abbrev", lineAbbreviations()},
                                                {".debug_info", unitBytes(4, c.data)},
                                                {".debug_line", lineProgram()}};
    // The sequence at address 0 gives rows only when the sections are not loaded as an executable,
    // so both ways are tried.
    for (bool executable : {false, true}) {
        SCOPED_TRACE(executable);
        LoadedDwarf l = loadSections(sections, false, executable);
        QStringList rows;
        // Rows come in order of address, not of the program: the sequence at 0 is written last but
        // listed first.
        for (const SourceAddressMap::Row *row : l.dwarf->sourceAddressMap.rowList())
            rows << QStringLiteral("%1 %2:%3").arg(row->address, 0, 16).arg(row->file->path.toString()).arg(row->line);
        QStringList expected;
        if (!executable)
            expected << QStringLiteral("0 /build/a.c:1") << QStringLiteral("2 /build/a.c:2");
        // The row of b.h at 0x1002 does not displace the one of a.c already there.
        expected << QStringLiteral("1000 /build/a.c:1") << QStringLiteral("1002 /build/a.c:2")
                 << QStringLiteral("1012 /abs/c.h:10");
        EXPECT_EQ(rows, expected);
        // Each unknown opcode is reported once, and the c.h row shows that the program went on
        // after opcode 13.
        ASSERT_EQ(l.dwarf->messages.size(), 2);
        EXPECT_TRUE(l.dwarf->messages[0].endsWith(QStringLiteral("unknown DW_OPCODE 13\n")));
        EXPECT_TRUE(l.dwarf->messages[1].endsWith(QStringLiteral("unknown DW_EXTENDED_OPCODE 128\n")));
        DwarfCompilationUnit *unit = l.dwarf->compileUnits.at(0).get();
        // File numbers start at 1, so 0 gives an empty path. The relative directory inc is joined
        // to the unit's /build.
        EXPECT_EQ(unit->filePath(0).toString(), QString());
        EXPECT_EQ(unit->filePath(2).toString(), QStringLiteral("/build/inc/b.h"));
        ASSERT_EQ(l.dwarf->unitRanges.size(), 1u);
        // The unit states no addresses, so its range comes from the rows, from the lowest to one
        // past the highest: 0x1012 - 0x1000 + 1 = 0x13.
        EXPECT_EQ(l.dwarf->unitRanges[0].start, executable ? 0x1000u : 0u);
        EXPECT_EQ(l.dwarf->unitRanges[0].length, executable ? 0x13u : 0x1013u);
        std::vector<uint64_t> addresses;
        EXPECT_TRUE(l.dwarf->sourceAddressMap.lineAddresses(Path("/build/a.c"), 2, addresses));
        // b.h:2 got no row of its own, so this lookup fails, and the addresses found for a.c have
        // to stay in place for the next check.
        EXPECT_FALSE(l.dwarf->sourceAddressMap.lineAddresses(Path("/build/inc/b.h"), 2, addresses));
        EXPECT_EQ(addresses.back(), 0x1002u);
    }
}

// The displacement is a 32-bit value: rows move by it, and only its low 32 bits count.
TEST(DwarfLineTest, RowsMoveByTheThirtyTwoBitLoadOffset)
{
    Bytes c;
    c.uleb(1).str("a.c").str("/build").u32(0);
    LoadedDwarf l = loadSections({{".debug_abbrev", lineAbbreviations()}, {".debug_info", unitBytes(4, c.data)},
                                  {".debug_line", lineProgram()}}, false, true);
    for (uint64_t offset : {uint64_t(0x200), uint64_t(0x100000200)}) {
        SCOPED_TRACE(offset);
        RecordingDwarfFile moved(Endian::LittleEndian, true);
        // The ELF object belongs to the first load and is read again here, so that result has to
        // stay alive through the loop.
        moved.load(l.elf.get(), offset, true, true, true);
        EXPECT_EQ(moved.loadOffset, 0x200u);
        // front() must not be called on an empty list, so the test stops here if there are no
        // rows.
        ASSERT_FALSE(moved.sourceAddressMap.rowList().empty());
        EXPECT_EQ(moved.sourceAddressMap.rowList().front()->address, 0x1200u);
    }
}

// A file whose trace hook has a body, as a tracing subclass would give it.
class TracingDwarfFile : public RecordingDwarfFile
{
public:
    using RecordingDwarfFile::RecordingDwarfFile;
    bool tracing() const override { return true; }
    // The format is argument 2 for the attribute, because the object itself counts as argument 1.
    void trace(const char *format, ...) override __attribute__((format(printf, 2, 3)))
    {
        char buffer[1024];
        va_list args;
        va_start(args, format);
        // At most 1024 bytes are written, the closing zero included, so a longer text is cut and
        // the append below still finds its end.
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        traces += buffer;
    }
    // Holds the texts in the order of the calls, so one search can check lines that follow each
    // other.
    QByteArray traces;
};

TEST(DwarfLineTest, TraceShowsHeaderAndInstructions)
{
    Bytes c;
    c.uleb(1).str("a.c").str("/build").u32(0);
    // This load only supplies the ELF object that the tracing file reads below.
    LoadedDwarf plain = loadSections({{".debug_abbrev", lineAbbreviations()}, {".debug_info", unitBytes(4, c.data)},
                                      {".debug_line", lineProgram()}});
    TracingDwarfFile file(Endian::LittleEndian, true);
    file.load(plain.elf.get(), 0, false, true, true);
    EXPECT_TRUE(file.traces.contains("line_base: -5\n")) << file.traces.constData();
    EXPECT_TRUE(file.traces.contains("include_directory: /abs\n"));
    EXPECT_TRUE(file.traces.contains("file_names: /build/inc/b.h\n"));
    // The table's place, then the program's first byte (an extended opcode) after the file names.
    EXPECT_TRUE(file.traces.contains("opcode_base: 14\nstandard_opcode_lengths: 0x"));
    EXPECT_TRUE(file.traces.contains("file_names: /abs/c.h\n0x0\n")) << file.traces.constData();
    EXPECT_TRUE(file.traces.contains("] DW_LNE_set_address(0x1000)\n"));
    // The number in brackets is the opcode 34 less the opcode base 14.
    EXPECT_TRUE(file.traces.contains("] Special opcode (20) line: 2 address: 0x1002\n"));
    EXPECT_TRUE(file.traces.contains("] DW_LNE_end_sequence\n\n"));
    // An advance line stands after its operand; the fixed advance right after it stands at its
    // opcode, one byte on, not after its own two-byte operand.
    const QRegularExpression pair(QStringLiteral("\\[0x([0-9a-f]{8})\\] DW_LNS_advance_line\\(10\\) = 10\n"
                                                 "\\[0x([0-9a-f]{8})\\] DW_LNS_fixed_advance_pc\n"));
    // The two groups are positions in hex. The advance by 10 occurs once in the program, directly
    // before the fixed advance, so the pattern can match at no other place.
    const QRegularExpressionMatch match = pair.match(QString::fromLatin1(file.traces));
    ASSERT_TRUE(match.hasMatch()) << file.traces.constData();
    // A position taken after the two-byte operand would be 3 further on instead of 1.
    EXPECT_EQ(match.captured(2).toUInt(nullptr, 16), match.captured(1).toUInt(nullptr, 16) + 1);
}

} // namespace
