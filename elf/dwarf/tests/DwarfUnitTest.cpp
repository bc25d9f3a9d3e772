// Units, attribute forms, references and the bounded walks over entries, on hand-made sections.
#include "DwarfTestSupport.h"
#include "QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An abbreviation is a code, a tag, a children flag and pairs of attribute and form, ended by a
// pair of zeros; a code of 0 ends the table. The entries in formsUnit must write their values in
// exactly this order and in these forms.
QByteArray formsAbbreviations()
{
    Bytes b;
    b.uleb(1).uleb(0x11).u8(1).uleb(0x03).uleb(0x08).uleb(0x11).uleb(0x01).uleb(0x12).uleb(0x06).uleb(0x1b).uleb(0x08).uleb(0).uleb(0);
    // DW_FORM_indirect (0x16) leaves the real form to be written in the entry.
    // DW_FORM_implicit_const (0x21) does the opposite: its value, -3, stands here, and the entry
    // holds no bytes for it.
    b.uleb(2).uleb(0x24).u8(0).uleb(0x03).uleb(0x08).uleb(0x0b).uleb(0x16).uleb(0x3e).uleb(0x21).sleb(-3).uleb(0).uleb(0);
    // The variable names its type twice: with DW_FORM_ref4 (0x13), which counts from the start of
    // the unit, and with DW_FORM_ref_addr (0x10), which counts from the start of the section.
    b.uleb(3).uleb(0x34).u8(0).uleb(0x03).uleb(0x08).uleb(0x49).uleb(0x13).uleb(0x1d).uleb(0x10).uleb(0).uleb(0);
    b.uleb(4).uleb(0x2e).u8(0).uleb(0x03).uleb(0x08).uleb(0x11).uleb(0x01).uleb(0x12).uleb(0x06).uleb(0).uleb(0);
    b.uleb(0);
    return b.data;
}

// The same entries in a unit of each version; the base type sits at `typeAt` in the unit.
QByteArray formsUnit(int version, uint32_t unitOffset, uint32_t &typeAt)
{
    const int header = version >= 5 ? 12 : 11;
    Bytes c;
    c.uleb(1).str("a.c").u32(0x1000).u32(0x100).str("/build");
    // The top entry takes 20 bytes, so the base type is at 31 in a version 4 unit and at 32 in a
    // version 5 one.
    typeAt = uint32_t(header + c.size());
    // 0x05 is the form that the indirect attribute asks for, DW_FORM_data2, so the size follows in
    // two bytes.
    c.uleb(2).str("int").uleb(0x05).u16(4);
    c.uleb(3).str("v").u32(typeAt).u32(unitOffset + typeAt);
    c.uleb(4).str("f").u32(0x1000).u32(0x20);
    // Ends the children of the top entry.
    c.uleb(0);
    return unitBytes(version, c.data);
}

TEST(DwarfUnitTest, FormsAndReferencesAgreeAcrossVersions)
{
    uint32_t type4 = 0, type5 = 0;
    const QByteArray unit4 = formsUnit(4, 0, type4);
    // The second unit's section-wide reference needs the first unit's size, so the two must be
    // joined in this order below.
    const QByteArray unit5 = formsUnit(5, uint32_t(unit4.size()), type5);
    LoadedDwarf l = loadSections({{".debug_abbrev", formsAbbreviations()}, {".debug_info", unit4 + unit5}});
    ASSERT_EQ(l.dwarf->compileUnits.size(), 2u);
    for (const auto &unit : l.dwarf->compileUnits) {
        SCOPED_TRACE(unit->version);
        ASSERT_NE(unit->topEntry(), nullptr);
        EXPECT_EQ(unit->topEntry()->name(), QStringLiteral("a.c"));
        DwarfDebuggingInformationEntry *type = unit->entryAtOffset(unit->version >= 5 ? type5 : type4);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->tag, 0x24u);
        // DW_FORM_indirect resolves to the form read; the implicit constant comes last, signed.
        EXPECT_EQ(type->attributes[1].form, 0x05u);
        EXPECT_EQ(type->attributes[1].value, 4u);
        EXPECT_EQ(type->attributes.back().attribute, 0x3eu);
        EXPECT_EQ(type->attributes.back().valueClass, uint32_t(DwarfSignedClass));
        EXPECT_EQ(int64_t(type->attributes.back().value), -3);
        DwarfDebuggingInformationEntry *variable = type->nextSibling;
        ASSERT_NE(variable, nullptr);
        DwarfAttributeValue ref4, refAddr;
        ASSERT_TRUE(variable->ownAttribute(0x49, &ref4));
        ASSERT_TRUE(variable->ownAttribute(0x1d, &refAddr));
        EXPECT_EQ(ref4.referencedEntry(l.dwarf.get()), type);
        EXPECT_EQ(refAddr.referencedEntry(l.dwarf.get()), type);
        DwarfDebuggingInformationEntry *function = variable->nextSibling;
        ASSERT_NE(function, nullptr);
        // DW_AT_high_pc is written as a constant, so it is a length added to the low address:
        // 0x1000 + 0x20. containsAddress counts that end address as inside.
        EXPECT_EQ(function->highAddress(), 0x1020u);
        EXPECT_TRUE(function->containsAddress(0x1020));
        EXPECT_FALSE(function->containsAddress(0x1021));
        EXPECT_EQ(unit->subprogramByName(QStringLiteral("f")), function);
    }
    // Offset 3 is inside the first unit but not its start, and unitAtOffset does not fall back to
    // the unit around it.
    EXPECT_EQ(l.dwarf->unitAtOffset(3), nullptr);
    // entryAtInfoOffset takes an offset in the whole section, so the first unit's size is added to
    // the offset within the unit.
    EXPECT_EQ(l.dwarf->entryAtInfoOffset(unit4.size() + type5)->name(), QStringLiteral("int"));
    EXPECT_TRUE(l.dwarf->messages.isEmpty()) << qPrintable(l.dwarf->messages.join(QString()));
}

// A unit that says its names are in a name section adds none of its own but its enumerators.
TEST(DwarfUnitTest, UnitsWithTheirOwnNameTablesAddOnlyTheirEnumerators)
{
    Bytes abbrev;
    // 0x2134 is DW_AT_GNU_pubnames. Its form, DW_FORM_flag_present, takes no bytes in the entry,
    // so the flagged and the plain unit look alike in .debug_info except for their abbreviation
    // codes.
    abbrev.uleb(1).uleb(0x11).u8(1).uleb(0x03).uleb(0x08).uleb(0x2134).uleb(0x19).uleb(0).uleb(0);
    abbrev.uleb(2).uleb(0x11).u8(1).uleb(0x03).uleb(0x08).uleb(0).uleb(0);
    abbrev.uleb(3).uleb(0x04).u8(1).uleb(0x03).uleb(0x08).uleb(0).uleb(0);
    abbrev.uleb(4).uleb(0x28).u8(0).uleb(0x03).uleb(0x08).uleb(0x1c).uleb(0x0b).uleb(0).uleb(0);
    abbrev.uleb(5).uleb(0x13).u8(0).uleb(0x03).uleb(0x08).uleb(0).uleb(0);
    abbrev.uleb(0);
    Bytes flagged, plain;
    // The first uleb(0) ends the enumerators and the second ends the unit's children; the u8(0)
    // before them is the value of red.
    flagged.uleb(1).str("a.c").uleb(3).str("colour").uleb(4).str("red").u8(0).uleb(0).uleb(5).str("A").uleb(0);
    plain.uleb(2).str("b.c").uleb(3).str("shade").uleb(4).str("dark").u8(1).uleb(0).uleb(5).str("B").uleb(0);
    LoadedDwarf l = loadSections({{".debug_abbrev", abbrev.data},
                                  {".debug_info", unitBytes(4, flagged.data) + unitBytes(4, plain.data)}});
    ASSERT_EQ(l.dwarf->compileUnits.size(), 2u);
    QStringList globals, types;
    for (const DwarfNameEntry &e : l.dwarf->globalNames)
        globals << e.name;
    for (const DwarfNameEntry &e : l.dwarf->typeNames)
        types << e.name;
    // The flagged unit's own tables name its types and functions; its enumerators are globals all the same.
    EXPECT_EQ(globals, QStringList({"dark", "red"}));
    EXPECT_EQ(l.dwarf->globalNameList(), globals);
    // The enumeration shade is not listed, although its unit carries no flag; only the structure
    // counts as a type name here.
    EXPECT_EQ(types, QStringList{"B"});
}

// The linker leaves a dropped variable at address 0; a data object the symbol table puts there is real.
TEST(DwarfUnitTest, ZeroAddressesMarkDroppedEntitiesOnly)
{
    DwarfFile file(Endian::LittleEndian, true);
    // Nothing is loaded in this test. The names of objects really placed at 0 are put in by hand,
    // and the entries reach them through their unit's file.
    file.objectsAtZero.insert(QStringLiteral("vectors"));
    DwarfCompilationUnit unit(Endian::LittleEndian);
    unit.file = &file;
    // 0x03 is DW_OP_addr with a 4-byte operand, 0 here and 0x1000 in the next block. 0x91 is
    // DW_OP_fbreg, an offset from the frame base, which is no fixed address at all.
    static const uint8_t atZero[] = {0x03, 0, 0, 0, 0};
    static const uint8_t atAddress[] = {0x03, 0x00, 0x10, 0, 0};
    static const uint8_t onStack[] = {0x91, 0x08};
    struct Case
    {
        const char *name;
        const uint8_t *block;
        uint64_t length;
        bool zero;
    } cases[] = {{"dropped", atZero, sizeof atZero, true},
                 {"vectors", atZero, sizeof atZero, false},
                 {"placed", atAddress, sizeof atAddress, false},
                 {"local", onStack, sizeof onStack, false}};
    for (const Case &c : cases) {
        DwarfDebuggingInformationEntry entry(Endian::LittleEndian, &unit, 0x34);
        DwarfAttributeValue name, location;
        name.attribute = 0x03, name.form = 0x08, name.valueClass = DwarfTextClass, name.data = c.name;
        location.attribute = 0x02, location.form = 0x18, location.valueClass = DwarfBlockClass;
        // For a block attribute, data points at the bytes and value holds their number.
        location.data = c.block, location.value = c.length;
        entry.addAttribute(name);
        entry.addAttribute(location);
        EXPECT_EQ(entry.hasZeroAddress(), c.zero) << c.name;
    }
    DwarfDebuggingInformationEntry function(Endian::LittleEndian, &unit, 0x2e);
    DwarfAttributeValue low;
    // A function is judged by DW_AT_low_pc and not by a location. The value is not set, so the
    // attribute keeps its default, which must count as address 0.
    low.attribute = 0x11, low.form = 0x01;
    function.addAttribute(low);
    EXPECT_TRUE(function.hasZeroAddress());
}

TEST(DwarfUnitTest, SixtyFourBitUnitReadsEightByteOffsets)
{
    Bytes abbrev;
    abbrev.uleb(1).uleb(0x11).u8(0).uleb(0x03).uleb(0x0e).uleb(0).uleb(0).uleb(0);
    Bytes body;
    // In the 64-bit format the abbreviation offset and the DW_FORM_strp operand grow to 8 bytes,
    // while the address size stays 4. A reader that took 4 bytes for either would lose its place.
    body.u16(4).u64(0).u8(4).uleb(1).u64(4);
    Bytes info;
    // The length 0xffffffff announces the 64-bit format, and the real length follows in 8 bytes
    // without counting the 12 bytes before the body: 20 here, for a unit of 32 bytes in all.
    info.u32(0xffffffff).u64(uint64_t(body.size())).raw(body.data);
    Bytes strings;
    // "abc" and its terminator fill offsets 0 to 3, so the operand 4 written above selects
    // "wide.c".
    strings.str("abc").str("wide.c");
    LoadedDwarf l = loadSections({{".debug_abbrev", abbrev.data}, {".debug_info", info.data}, {".debug_str", strings.data}});
    ASSERT_EQ(l.dwarf->compileUnits.size(), 1u);
    ASSERT_NE(l.dwarf->compileUnits[0]->topEntry(), nullptr);
    EXPECT_EQ(l.dwarf->compileUnits[0]->topEntry()->name(), QStringLiteral("wide.c"));
    EXPECT_EQ(l.dwarf->compileUnits[0]->byteLength(), uint32_t(info.size()));
}

// Abbreviations 1 unit (children), 2 lexical block (children), 3 subprogram with a
// specification, 4 typedef naming its own type, 5 declared structure.
QByteArray walkAbbreviations()
{
    Bytes b;
    b.uleb(1).uleb(0x11).u8(1).uleb(0x03).uleb(0x08).uleb(0).uleb(0);
    b.uleb(2).uleb(0x0b).u8(1).uleb(0).uleb(0);
    // DW_AT_specification is this entry's only attribute; it has no name, so name lookups have to
    // follow the reference.
    b.uleb(3).uleb(0x2e).u8(0).uleb(0x47).uleb(0x13).uleb(0).uleb(0);
    b.uleb(4).uleb(0x16).u8(0).uleb(0x03).uleb(0x08).uleb(0x49).uleb(0x13).uleb(0).uleb(0);
    // The declaration flag takes no bytes in the entry; only the name and the type reference do.
    b.uleb(5).uleb(0x13).u8(0).uleb(0x03).uleb(0x08).uleb(0x3c).uleb(0x19).uleb(0x49).uleb(0x13).uleb(0).uleb(0);
    b.uleb(0);
    return b.data;
}

TEST(DwarfUnitTest, DeepNestingEndsWithAnErrorNamingTheOffset)
{
    Bytes c;
    c.uleb(1).str("deep.c");
    for (int i = 0; i < 200000; ++i)
        c.uleb(2);
    LoadedDwarf l = loadSections({{".debug_abbrev", walkAbbreviations()}, {".debug_info", unitBytes(4, c.data)}});
    ASSERT_EQ(l.dwarf->compileUnits.size(), 1u);
    DwarfCompilationUnit *unit = l.dwarf->compileUnits[0].get();
    // Reaching the depth limit does not discard the unit; the entries read up to there stay
    // available to the walks below.
    ASSERT_NE(unit->entries(), nullptr);
    ASSERT_FALSE(l.dwarf->messages.isEmpty());
    EXPECT_TRUE(l.dwarf->messages.last().startsWith(QStringLiteral("entries nested deeper than")))
        << qPrintable(l.dwarf->messages.last());
    EXPECT_TRUE(l.dwarf->messages.last().contains(QStringLiteral("at offset 0x")));
    // The dump and the tree walks are not recursive either.
    EXPECT_GT(printed([&](FILE *f) { unit->entries()->dumpSiblings(f, 0); }).size(), 1000);
    std::vector<DwarfDebuggingInformationEntry *> blocks;
    unit->entries()->collectByTag(0x0b, blocks);
    // The unit's top entry takes up one level, which leaves one block fewer than the maximum
    // depth.
    EXPECT_EQ(int(blocks.size()), DwarfCompilationUnit::maximumDepth - 1);
}

TEST(DwarfUnitTest, CyclicReferencesEndTheirLookups)
{
    Bytes c;
    c.uleb(1).str("cycle.c");
    // The offsets are worked out by hand, since two entries refer forward or to themselves. The
    // header is 11 bytes and the top entry 9, so a is 20; a subprogram entry is 5 bytes, so b is
    // 25 and self is 30. The typedef takes 1 + 7 + 4 = 12 bytes, which puts declared at 42.
    // Changing a name or an abbreviation moves the later offsets.
    const uint32_t a = 11 + uint32_t(c.size());
    const uint32_t b = a + 5;
    // The two subprograms name each other as their specification, so following the references
    // without a limit would not end.
    c.uleb(3).u32(b);
    c.uleb(3).u32(a);
    const uint32_t self = b + 5;
    c.uleb(4).str("loop_t").u32(self);
    const uint32_t declared = self + 12;
    c.uleb(5).str("S").u32(declared);
    c.uleb(0);
    LoadedDwarf l = loadSections({{".debug_abbrev", walkAbbreviations()}, {".debug_info", unitBytes(4, c.data)}});
    DwarfCompilationUnit *unit = l.dwarf->compileUnits.at(0).get();
    DwarfDebuggingInformationEntry *first = unit->entryAtOffset(a);
    ASSERT_NE(first, nullptr);
    DwarfAttributeValue value;
    // Climbing past the cycle reaches the unit's own name.
    ASSERT_TRUE(first->getAttribute(0x03, &value, true));
    EXPECT_STREQ(value.text(), "cycle.c");
    // 0x3f, DW_AT_external, is on neither entry of the cycle, so the search has to give up instead
    // of going round. The same goes for enclosingClass and name, which does not borrow the unit's
    // name as the climbing lookup does.
    EXPECT_FALSE(DwarfDebuggingInformationEntry::findAttribute(first, 0x3f, &value, false));
    EXPECT_EQ(first->enclosingClass(), nullptr);
    EXPECT_TRUE(first->name().isEmpty());
    DwarfDebuggingInformationEntry *loop = unit->entryAtOffset(self);
    ASSERT_NE(loop, nullptr);
    // A typedef of itself has no underlying type, so the typedef comes back.
    EXPECT_EQ(l.dwarf->stripTypedefs(loop, 0), loop);
    DwarfDebuggingInformationEntry *structure = unit->entryAtOffset(declared);
    ASSERT_NE(structure, nullptr);
    ASSERT_TRUE(structure->ownAttribute(0x49, &value));
    // The structure is a declaration whose type is itself, and resolving that reference ends at
    // the same entry. findType does not offer it, as a mere declaration is no definition of S.
    EXPECT_EQ(l.dwarf->resolveTypeReference(value, 0), structure);
    EXPECT_EQ(l.dwarf->findType(QStringLiteral("S"), 0), nullptr);
}

TEST(DwarfUnitTest, UnknownAbbreviationIsReportedAndDropsItsChain)
{
    Bytes c;
    // No abbreviation has the code 9. It sits after the 11-byte header, the code 1 and the 6 bytes
    // of "bad.c", at 18, which is the 0x12 in the message.
    c.uleb(1).str("bad.c").uleb(9).uleb(0);
    LoadedDwarf l = loadSections({{".debug_abbrev", walkAbbreviations()}, {".debug_info", unitBytes(4, c.data)}});
    DwarfCompilationUnit *unit = l.dwarf->compileUnits.at(0).get();
    ASSERT_NE(unit->entries(), nullptr);
    // The reader cannot tell how long an unknown entry is, so the children are given up, but the
    // top entry read before them is kept.
    EXPECT_EQ(unit->entries()->firstChild, nullptr);
    EXPECT_EQ(l.dwarf->messages, QStringList{QStringLiteral("Couldn't find abbreviation 0x9 offset 0x12\n")});
    // A unit whose length is 0 ends the walk; a unit longer than its section is cut there.
    LoadedDwarf empty = loadSections({{".debug_abbrev", walkAbbreviations()}, {".debug_info", QByteArray(8, 0)}});
    // The empty unit is still listed, without a top entry. Since a length of 0 gives no way
    // forward, just one unit comes from the eight bytes.
    EXPECT_EQ(empty.dwarf->compileUnits.size(), 1u);
    EXPECT_EQ(empty.dwarf->compileUnits[0]->topEntry(), nullptr);
    QByteArray cut = unitBytes(4, c.data);
    // The two low bytes of the length now read 0xff7f, far more than the 20 bytes present, so
    // byteLength must come down to the section's size.
    cut[0] = char(0x7f);
    cut[1] = char(0xff);
    LoadedDwarf longer = loadSections({{".debug_abbrev", walkAbbreviations()}, {".debug_info", cut}});
    ASSERT_EQ(longer.dwarf->compileUnits.size(), 1u);
    EXPECT_EQ(longer.dwarf->compileUnits[0]->byteLength(), uint32_t(cut.size()));
}

} // namespace

// Entries that follow a unit's top entry at its own level are dumped too, at the same depth.
TEST(DwarfUnitTest, WholeFileDumpListsEveryEntryAtTheTopOfAUnit)
{
    Bytes abbreviations;
    // The children flag is 0, so the second entry written below is a sibling of the first and not
    // its child.
    abbreviations.uleb(1).uleb(0x11).u8(0).uleb(0x03).uleb(0x08).uleb(0).uleb(0).uleb(0);
    Bytes c;
    c.uleb(1).str("a.c").uleb(1).str("b.c").uleb(0);
    LoadedDwarf l = loadSections({{".debug_abbrev", abbreviations.data}, {".debug_info", unitBytes(4, c.data)}});
    const QByteArray dump = printed([&](FILE *stream) { l.dwarf->dumpDebugInformation(stream); });
    // The dump is cut to the part between these two headings, so a name or tag printed elsewhere
    // cannot satisfy the checks.
    const int from = dump.indexOf("\nDebugging Information\n"), to = dump.indexOf("\nDebug Types\n");
    const QByteArray entries = dump.mid(from, to - from);
    EXPECT_TRUE(entries.contains("a.c")) << entries.constData();
    EXPECT_TRUE(entries.contains("b.c")) << entries.constData();
    EXPECT_EQ(entries.count("  DW_TAG_compile_unit ("), 2) << entries.constData();
}

// Units by name, and relative paths joined to the compilation directories in unit order: the
// first that exists wins, and without one the last candidate is what was tried last.
TEST(DwarfUnitTest, UnitsByNameAndPathsInTheCompilationDirectories)
{
    QTemporaryDir dir;
    // Only the second directory is created, so the lookup has to get past the first one. Opening
    // the file for writing is enough to make it exist; its contents do not matter.
    ASSERT_TRUE(QDir(dir.path()).mkpath("second/src"));
    QFile made(dir.path() + "/second/src/x.c");
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    const QByteArray first = (dir.path() + "/first").toLocal8Bit(), second = (dir.path() + "/second").toLocal8Bit();

    Bytes abbreviations;
    // 0x1b is DW_AT_comp_dir. The second abbreviation lacks it, so unit a has a name but adds no
    // directory to search.
    abbreviations.uleb(1).uleb(0x11).u8(0).uleb(0x03).uleb(0x08).uleb(0x1b).uleb(0x08).uleb(0).uleb(0);
    abbreviations.uleb(2).uleb(0x11).u8(0).uleb(0x03).uleb(0x08).uleb(0).uleb(0).uleb(0);
    Bytes a, b, c;
    a.uleb(2).str("lib/none.c").uleb(0);
    b.uleb(1).str("/w/./a.c").str(first.constData()).uleb(0);
    c.uleb(1).str("b.c").str(second.constData()).uleb(0);
    // The order here is the order of the units, and it decides which directory is tried first.
    QByteArray info = unitBytes(4, a.data);
    info += unitBytes(4, b.data);
    info += unitBytes(4, c.data);
    LoadedDwarf l = loadSections({{".debug_abbrev", abbreviations.data}, {".debug_info", info}});
    ASSERT_EQ(l.dwarf->compileUnits.size(), 3u);

    EXPECT_EQ(l.dwarf->unitByName("b.c"), l.dwarf->compileUnits[2].get());
    // The unit calls itself "/w/./a.c"; comparing the plain strings would miss it.
    EXPECT_EQ(l.dwarf->unitByName("/w/a.c"), l.dwarf->compileUnits[1].get()) << "compared as paths";
    EXPECT_EQ(l.dwarf->unitByName("c.c"), nullptr);

    Path found;
    EXPECT_TRUE(l.dwarf->findInCompilationDirectories(Path("src/x.c"), found));
    EXPECT_EQ(found, Path(QString::fromLocal8Bit(second) + "/src/x.c"));
    EXPECT_FALSE(l.dwarf->findInCompilationDirectories(Path("src/y.c"), found));
    // The result is written even when the lookup fails, so callers must go by the returned bool.
    // The second directory was the last one tried.
    EXPECT_EQ(found, Path(QString::fromLocal8Bit(second) + "/src/y.c"));

    // The comparison works on the joined path alone: first/q.c does not exist on disk and still
    // matches. /w is only the directory in a unit's name, not a compilation directory, so it does
    // not count.
    EXPECT_TRUE(l.dwarf->matchesCompilationDirectoryPath(Path("q.c"), Path(QString::fromLocal8Bit(first) + "/q.c")));
    EXPECT_FALSE(l.dwarf->matchesCompilationDirectoryPath(Path("q.c"), Path("/w/q.c")));
}
