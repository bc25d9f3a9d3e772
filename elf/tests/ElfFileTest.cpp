/*
 * Tests the ELF reader and writer on images built in memory, many of them altered at one chosen
 * field, and on files at scratch paths. smallArm() is the shared starting point, and the byte
 * offsets patched below depend on its layout: sections are numbered from 1 in the order they are
 * added, then come .strtab, .symtab and .shstrtab, which makes .symtab number 5. A damaged image
 * either fails to parse with an exact message or parses and leaves its complaints in warnings.
 */
#include "ElfImageBuilder.h"
#include "ElfTestSupport.h"

#include "Demangler.h"
#include "base/core/HException.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A small ARM executable: .text with a Thumb function, a data object, mapping symbols, and one
// program over .text.
ElfImageBuilder smallArm(bool is64 = false, bool bigEndian = false)
{
    ElfImageBuilder b(is64, bigEndian);
    const int text = b.addSection({".text", 1, 6, 0x1000, QByteArray(64, '\x11')});
    const int data = b.addSection({".data", 1, 3, 0x2000, QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8)});
    b.addSection({".comment", 1, 0, 0, QByteArray("compiler\0", 9)});
    b.addSymbol({"thumbFunction", 0x1001, 8, 0x12, 0, uint16_t(text)});
    b.addSymbol({"armFunction", 0x1010, 8, 0x12, 0, uint16_t(text)});
    b.addSymbol({"object", 0x2000, 4, 0x11, 0, uint16_t(data)});
    // The names that start with $, a dot or ! are there to be kept out of the name index. By ARM
    // convention $t and $a also mark where Thumb and ARM code begin.
    b.addSymbol({"$t", 0x1000, 0, 0, 0, uint16_t(text)});
    b.addSymbol({"$a", 0x1010, 0, 0, 0, uint16_t(text)});
    b.addSymbol({"$d", 0, 0, 0, 0, 3});
    b.addSymbol({".L1", 0x1000, 0, 0, 0, uint16_t(text)});
    b.addSymbol({"!x", 0x1000, 0, 0, 0, uint16_t(text)});
    // Section 0 is what an undefined symbol carries, and 0xFFF1 below is SHN_ABS, a reserved
    // number with no section behind it.
    b.addSymbol({"undefined", 0, 0, 0x10, 0, 0});
    b.addSymbol({"absolute", 0x500, 0, 0x10, 0, 0xFFF1});
    // The low four bits of the info byte are the type. Type 13 is the ARM-specific Thumb function,
    // so this symbol counts as Thumb although its value 0x1020 is even.
    b.addSymbol({"thumbType", 0x1020, 0, 0x0D, 0, uint16_t(text)});
    // Memory size 0 makes build() use the file size, here 64 bytes; the program after it asks for
    // 0x100 bytes of memory over 8 bytes of data.
    b.addProgram({1, 5, 0x1000, 0x8001000, 0, text});
    b.addProgram({1, 6, 0x2000, 0x8002000, 0x100, data});
    return b;
}

} // namespace

TEST(ElfFile, ReadsBothClassesAndByteOrders)
{
    for (const bool is64 : {false, true}) {
        for (const bool big : {false, true}) {
            SCOPED_TRACE(testing::Message() << "64-bit " << is64 << " big-endian " << big);
            auto elf = parseElf(smallArm(is64, big).build());
            EXPECT_EQ(elf->is64(), is64);
            EXPECT_EQ(elf->isBigEndian(), big);
            EXPECT_EQ(elf->e_machine, 40);
            ASSERT_EQ(elf->sectionCount(), 7u); // null, three, .strtab, .symtab, .shstrtab
            EXPECT_EQ(elf->section(1)->name(), QStringLiteral(".text"));
            EXPECT_EQ(elf->section(2)->sh_addr, 0x2000u);
            // Seven sections are numbered 0 to 6, and a number past them gives a null pointer
            // instead of failing.
            EXPECT_EQ(elf->section(7), nullptr);
            // The eleven symbols of smallArm() and the null symbol that build() puts in front of
            // them.
            EXPECT_EQ(elf->symbolCount(), 12u);
            EXPECT_EQ(elf->programs.size(), 2u);
            EXPECT_EQ(elf->programs.back()->p_memsz, 0x100u);
            EXPECT_EQ(elf->findSymbol(QStringLiteral("object"))->st_size, 4u);
        }
    }
}

TEST(ElfFile, ArmSymbolsKnowTheirInstructionSetAndAddress)
{
    auto elf = parseElf(smallArm().build());
    // The cast is unchecked. It holds only because the image has machine 40, for which the symbols
    // are ARMElfSymbol objects; the image with machine 3 at the end of the test has plain ones.
    auto arm = [&](const char *name) { return static_cast<ARMElfSymbol *>(elf->findSymbol(QLatin1String(name))); };
    // 1 stands for Thumb, 0 for ARM and 2 for data. Bit 0 of a Thumb function's value marks the
    // mode and is no part of its location, so address() drops it while st_value keeps 0x1001.
    EXPECT_EQ(arm("thumbFunction")->instructionSet, 1u);
    EXPECT_EQ(arm("thumbFunction")->address(), 0x1000u);
    EXPECT_EQ(arm("thumbFunction")->st_value, 0x1001u);
    EXPECT_EQ(arm("armFunction")->instructionSet, 0u);
    EXPECT_EQ(arm("object")->instructionSet, 2u);
    EXPECT_EQ(arm("thumbType")->instructionSet, 1u);

    // The displacement 0x100 applies to addresses below the limit 0x2000: 0x1010 becomes 0x1110,
    // and 0x2000 itself stays. A limit of 0 means no limit, so in the next image object moves to
    // 0x2100.
    auto displaced = parseElf(smallArm().build(), 0x100, 0x2000);
    EXPECT_EQ(displaced->findSymbol(QStringLiteral("armFunction"))->address(), 0x1110u);
    EXPECT_EQ(displaced->findSymbol(QStringLiteral("object"))->address(), 0x2000u);
    auto everywhere = parseElf(smallArm().build(), 0x100, 0);
    EXPECT_EQ(everywhere->findSymbol(QStringLiteral("object"))->address(), 0x2100u);

    ElfImageBuilder other = smallArm();
    other.machine = 3;
    auto plain = parseElf(other.build());
    // For another machine an odd value is an ordinary address, and bit 0 stays.
    EXPECT_EQ(plain->findSymbol(QStringLiteral("thumbFunction"))->address(), 0x1001u);
    EXPECT_EQ(dynamic_cast<ARMElfSymbol *>(plain->findSymbol(QStringLiteral("thumbFunction"))), nullptr);
}

// Names alike in their first eight characters, prefixes of each other, beyond ASCII and repeated
// keep the name index in QString's order, and each is found.
TEST(ElfFile, TheNameIndexIsInTheOrderOfItsNames)
{
    ElfImageBuilder b;
    const int text = b.addSection({".text", 1, 6, 0x1000, QByteArray(64, '\x11')});
    const QByteArray names[] = {"abcdefgh", "abcdefghi", "abcdefgha", "abcdefg", "abc", "ab\xc3\xa9", "Abc",
                                "abcdefgh", "zz", "abcdefgh_2", "abcdefgh_10", "f12_3", "f1_23", "f123", "_start"};
    uint64_t address = 0x1000;
    for (const QByteArray &name : names)
        b.addSymbol({name, address++, 1, 0x12, 0, uint16_t(text)});
    b.addProgram({1, 5, 0x1000, 0x1000, 0, text});
    auto elf = parseElf(b.build());
    // All fifteen are present, abcdefgh twice; the null symbol is not among them.
    ASSERT_EQ(elf->symbolsByName.size(), std::size(names));
    EXPECT_TRUE(std::is_sorted(elf->symbolsByName.begin(), elf->symbolsByName.end(),
                               [](const ElfSymbol *x, const ElfSymbol *y) { return x->name < y->name; }));
    // Names are compared and not pointers, since a lookup of abcdefgh may return either of the two
    // symbols with that name.
    for (const ElfSymbol *symbol : elf->symbolsByName)
        EXPECT_EQ(elf->findSymbol(symbol->name)->name, symbol->name);
}

TEST(ElfFile, IndexesOnlyWhatLookupsShouldFind)
{
    auto elf = parseElf(smallArm().build());
    // $t and $a lie in .text; $d in .comment has no program-content flags and is in no index.
    ASSERT_EQ(elf->mappingSymbols.size(), 2u);
    EXPECT_EQ(elf->section(1)->mappingSymbols.size(), 2u);
    EXPECT_EQ(elf->findSymbol(QStringLiteral("$t")), nullptr);
    EXPECT_EQ(elf->findSymbol(QStringLiteral(".L1")), nullptr);
    EXPECT_EQ(elf->findSymbol(QStringLiteral("!x")), nullptr);
    // Undefined symbols belong to the null section and are indexed by address; absolute ones are not.
    EXPECT_NE(elf->findSymbol(QStringLiteral("undefined")), nullptr);
    EXPECT_NE(elf->findSymbol(QStringLiteral("absolute")), nullptr);
    bool absoluteByAddress = false;
    for (const ElfSymbol *s : elf->symbolsByAddress)
        absoluteByAddress |= s->name == QLatin1String("absolute");
    EXPECT_FALSE(absoluteByAddress);
    // These are thumbFunction, armFunction, object, undefined, absolute and thumbType.
    EXPECT_EQ(elf->symbolsByName.size(), 6u);
    // The order is that of address(), with the Thumb bit gone, and not of st_value.
    EXPECT_TRUE(std::is_sorted(elf->symbolsByAddress.begin(), elf->symbolsByAddress.end(),
                               [](const ElfSymbol *a, const ElfSymbol *b) { return a->address() < b->address(); }));
}

TEST(ElfFile, ExtendedSectionNumbering)
{
    ElfImageBuilder b = smallArm();
    QByteArray image = b.build();
    const int shoff = int(Endian::unpackUINT32(reinterpret_cast<const uint8_t *>(image.constData()), b.shoffOffset(),
                                               Endian::LittleEndian));
    const uint16_t count = 7, names = 6;
    // The counts move into section 0: sh_size holds the section count, sh_link the name table.
    b.put(image, shoff + 20, count, 4);
    b.put(image, shoff + 24, names, 4);
    // 0 in e_shnum and 0xFFFF in e_shstrndx send the reader to section 0 for the real numbers.
    // Those equal the ones the header had before, so the result must match the plain image.
    b.put(image, b.shnumOffset(), 0, 2);
    b.put(image, b.shstrndxOffset(), 0xFFFF, 2);
    auto elf = parseElf(image);
    EXPECT_EQ(elf->sectionCount(), 7u);
    EXPECT_EQ(elf->section(2)->name(), QStringLiteral(".data"));

    // A symbol whose section index is in .symtab_shndx.
    ElfImageBuilder x;
    const int text = x.addSection({".text", 1, 6, 0x1000, QByteArray(16, 0)});
    x.addSymbol({"far", 0x1000, 4, 0x12, 0, 0xFFFF});
    x.addSymbol({"lost", 0x1000, 4, 0x12, 0, 0xFFFF});
    // Eight bytes make two words, one per symbol: the first for the null symbol, the second, at
    // offset 4, for far. lost is symbol 2 and would need bytes 8 to 11.
    QByteArray extended(8, 0);
    x.put(extended, 4, uint64_t(text), 4);
    x.addSection({".symtab_shndx", 18, 0, 0, extended.left(8)});
    auto withIndex = parseElf(x.build());
    EXPECT_EQ(withIndex->symbolSection(withIndex->findSymbol(QStringLiteral("far"))), withIndex->section(1));
    // The table holds no word for the third symbol.
    EXPECT_EQ(withIndex->symbolSection(withIndex->findSymbol(QStringLiteral("lost"))), nullptr);
}

TEST(ElfFile, MalformedButReadable)
{
    ElfImageBuilder b = smallArm();
    QByteArray noSections = b.build();
    // e_shnum still says 7, but an offset of 0 means that there is no section table, and without
    // it no symbol table can be found.
    b.put(noSections, b.shoffOffset(), 0, 4);
    auto elf = parseElf(noSections);
    EXPECT_EQ(elf->sectionCount(), 0u);
    EXPECT_EQ(elf->symbolCount(), 0u);

    QByteArray noNames = b.build();
    // Number 40 is past the seven sections. The sections stay readable by number, but they have no
    // names and the name index stays empty.
    b.put(noNames, b.shstrndxOffset(), 40, 2);
    auto unnamed = parseElf(noNames);
    EXPECT_EQ(unnamed->sectionCount(), 7u);
    EXPECT_TRUE(unnamed->section(1)->name().isEmpty());
    EXPECT_TRUE(unnamed->sectionsByName.empty());

    // A symbol table with entry size 0 yields no symbols.
    ElfImageBuilder z = smallArm();
    QByteArray zeroEntries = z.build();
    auto probe = parseElf(zeroEntries);
    const ElfSection *symtab = probe->findSection(QStringLiteral(".symtab"));
    // A 32-bit section header takes 40 bytes, so this is where header 5 starts; sh_entsize lies 36
    // bytes into it. The ASSERT below checks the number, because another section in smallArm()
    // would shift it and the patch would hit the wrong header.
    const int record = int(probe->e_shoff) + 40 * 5;
    ASSERT_EQ(probe->section(5), symtab);
    z.put(zeroEntries, record + 36, 0, 4);
    EXPECT_EQ(parseElf(zeroEntries)->symbolCount(), 0u);
}

// Every cut or overrun gives the one text with the path, whatever field points past the end.
TEST(ElfFile, DamagedFilesFailWithTheTruncatedText)
{
    ElfImageBuilder b = smallArm();
    // build() has to run before any case does, since it fills b.offsets, which a damage function
    // reads.
    const QByteArray good = b.build();
    struct Case
    {
        const char *what;
        std::function<void(QByteArray &)> damage;
        const char *message;
    };
    const std::vector<Case> cases = {
        {"header cut", [](QByteArray &i) { i.truncate(40); }, "truncated ELF file: image"},
        {"section table past the end", [&](QByteArray &i) { b.put(i, b.shoffOffset(), uint64_t(i.size()), 4); },
         "truncated ELF file: image"},
        {"program table past the end, none listed",
         [&](QByteArray &i) {
             // The table's start is checked even though e_phnum, at offset 44, is set to 0 and no
             // record would be read.
             b.put(i, b.phoffOffset(), uint64_t(i.size()) + 4, 4);
             b.put(i, 44, 0, 2);
         },
         "truncated ELF file: image"},
        {"huge section count",
         [&](QByteArray &i) {
             // With e_shnum 0 the reader takes the count from sh_size of section 0. 0xFFFFFFFF
             // headers of 40 bytes do not fit in 32 bits, so this case would catch a bounds check
             // whose product wraps.
             b.put(i, b.shnumOffset(), 0, 2);
             const int shoff = int(Endian::unpackUINT32(reinterpret_cast<const uint8_t *>(i.constData()), b.shoffOffset(),
                                                        Endian::LittleEndian));
             b.put(i, shoff + 20, 0xFFFFFFFF, 4);
         },
         "truncated ELF file: image"},
        {"section contents past the end", [&](QByteArray &i) { i.truncate(int(b.offsets[3]) + 4); },
         "truncated ELF file: image"},
        {"name table not a string table", [&](QByteArray &i) { b.put(i, b.shstrndxOffset(), 1, 2); },
         "not a string section"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its own copy, so nothing carries over to the next.
        QByteArray image = good;
        c.damage(image);
        EXPECT_EQ(parseError(image), QLatin1String(c.message));
    }
    // A section whose bytes run past the end of the file, with the table still whole.
    QByteArray longSection = good;
    auto probe = parseElf(good);
    // The first 40 skips the null header, and 20 is the offset of sh_size, so this enlarges .text.
    // The truncated image above loses its section table as well; here only the size is wrong.
    b.put(longSection, int(probe->e_shoff) + 40 + 20, 0x7FFFFFFF, 4);
    EXPECT_EQ(parseError(longSection), QLatin1String("truncated ELF file: image"));
}

// Fields that cannot be right but leave the file readable: each is a warning naming the field.
TEST(ElfFile, ImpossibleHeaderFieldsAndNameOffsetsAreWarnings)
{
    ElfImageBuilder b = smallArm();
    const QByteArray good = b.build();
    auto probe = parseElf(good);
    // The undamaged image gives no warnings, so the single one asserted for each case comes from
    // its damage.
    EXPECT_EQ(probe->warnings, QStringList());
    const int shoff = int(probe->e_shoff);
    // Section 5 is .symtab. Its null symbol takes the first 16 bytes, and st_name is the first
    // field of the entry after it.
    const int firstSymbol = int(b.offsets[5]) + 16;
    const struct
    {
        const char *what;
        std::function<void(QByteArray &)> damage;
        // Matched as a prefix: two of the texts stop where the size of a name table follows, which
        // depends on the names in the image.
        const char *warning;
    } cases[] = {
        {"program record size", [&](QByteArray &i) { b.put(i, 42, 12, 2); },
         "e_phentsize is 12, not the 32 bytes of a program header; the headers are read at 32 bytes"},
        {"section record size", [&](QByteArray &i) { b.put(i, 46, 0, 2); },
         "e_shentsize is 0, not the 40 bytes of a section header; the headers are read at 40 bytes"},
        {"name table past the table", [&](QByteArray &i) { b.put(i, b.shstrndxOffset(), 40, 2); },
         "e_shstrndx 40 is past the section table of 7 sections; sections have no names"},
        {"section name past its table", [&](QByteArray &i) { b.put(i, shoff + 40 * 2, 0x7000, 4); },
         "sh_name 0x7000 of section 2 lies past the end of the section name table (0x"},
        {"symbol name past its table", [&](QByteArray &i) { b.put(i, firstSymbol, 0x9000, 4); },
         "st_name of 1 symbols (the first symbol 1) lies past the end of the string table (0x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray image = good;
        c.damage(image);
        auto elf = parseElf(image);
        ASSERT_EQ(elf->warnings.size(), 1) << elf->warnings.join('\n').toStdString();
        EXPECT_TRUE(elf->warnings.front().startsWith(QLatin1String(c.warning))) << elf->warnings.front().toStdString();
    }
}

TEST(ElfFile, LoadReportsFileProblemsAndKeepsThePreviousPath)
{
    ElfFile elf(false, 0, 0);
    // A good load comes first, so that the failing ones have a model to clear and a path to keep.
    elf.load(Path(scratchFile("good.elf", smallArm().build())));
    EXPECT_EQ(elf.sectionCount(), 7u);
    const QString goodPath = elf.path.toString();
    const struct
    {
        const char *name;
        // In the bytes below, \x7F is a literal of its own because the E after it would be read as
        // a further hex digit.
        QByteArray bytes;
        const char *words;
    } cases[] = {{"short.elf", QByteArray("\x7F" "EL", 3), "invalid ELF file: "},
                 {"notelf.elf", QByteArray("\x7F" "ELG and more", 12), "invalid ELF file: "}};
    for (const auto &c : cases) {
        const QString path = scratchFile(QLatin1String(c.name), c.bytes);
        try {
            elf.load(Path(path));
            ADD_FAILURE() << c.name;
        } catch (const HException &e) {
            EXPECT_EQ(QString::fromStdString(e.message), QLatin1String(c.words) + Path(path).toString());
        }
        // A failed load leaves an empty model beside the earlier path, so a path that is set does
        // not show that a file is loaded.
        EXPECT_EQ(elf.sectionCount(), 0u);
        EXPECT_EQ(elf.image, nullptr);
        EXPECT_EQ(elf.path.toString(), goodPath);
    }
    EXPECT_THROW(elf.load(Path(scratchPath("missing.elf"))), HException);

    // A file of 2 GiB or more is refused unread (a sparse file: no disk is used).
    const QString huge = scratchFile("huge.elf", smallArm().build());
    // 2^31 bytes is one more than a 32-bit int can hold, and the value is widened before the shift
    // so that the shift does not overflow. The front of the file is still a valid image, so the
    // refusal comes from the size.
    ASSERT_TRUE(QFile::resize(huge, qint64(1) << 31));
    try {
        elf.load(Path(huge));
        ADD_FAILURE() << "huge.elf";
    } catch (const HException &e) {
        EXPECT_EQ(QString::fromStdString(e.message), QStringLiteral("cannot read ") + Path(huge).toString());
    }
    QFile::remove(huge);
}

TEST(ElfFile, SaveWritesTheChangedModel)
{
    const QString path = scratchFile("save.elf", smallArm().build());
    ElfFile elf(false, 0, 0);
    elf.load(Path(path));
    elf.e_flags = 0x12345678;
    // Type 8 is SHT_NOBITS, a section without file contents. That is why the reloaded section has
    // no data pointer, although .data started with eight bytes.
    elf.section(2)->setType(8);
    elf.findSymbol(QStringLiteral("object"))->st_value = 0x2004;
    // This overwrites the file the model was loaded from. A second ElfFile then reads it, so the
    // checks see what is on disk and not the values set above.
    elf.save(Path(path));
    ElfFile again(false, 0, 0);
    again.load(Path(path));
    EXPECT_EQ(again.e_flags, 0x12345678u);
    EXPECT_EQ(again.section(2)->sh_type, 8u);
    EXPECT_EQ(again.section(2)->data, nullptr);
    EXPECT_EQ(again.findSymbol(QStringLiteral("object"))->st_value, 0x2004u);
    EXPECT_EQ(again.symbolCount(), elf.symbolCount());
    EXPECT_THROW(elf.save(Path(scratchPath("no/such/folder/x.elf"))), HException);
}

TEST(ElfFile, Demangling)
{
    EXPECT_EQ(demangleSymbolName("_ZN3foo3barEv", true), QStringLiteral("foo::bar()"));
    // The argument false leaves out the parameter list.
    EXPECT_EQ(demangleSymbolName("_ZN3foo3barEv", false), QStringLiteral("foo::bar"));
    EXPECT_EQ(demangleSymbolName("main", true), QStringLiteral("main"));
    // A name that starts like a mangled one but cannot be decoded comes back unchanged.
    EXPECT_EQ(demangleSymbolName("_Znotmangled", true), QStringLiteral("_Znotmangled"));
    EXPECT_EQ(demangleSymbolName(nullptr, true), QString());
    // With true the symbols are indexed under their demangled names, so the lookup needs the full
    // signature.
    auto elf = loadElf(armProgram(), true);
    EXPECT_NE(elf->findSymbol(QStringLiteral("Shape::size(int) const")), nullptr);
}
