// Every object of the cross toolchain's newlib archives, and programs built here, read as
// readelf, nm and pyelftools read them: sections, symbols and build attributes.
#include "ElfArchive.h"
#include "ElfImageBuilder.h"
#include "ElfTestSupport.h"
#include "arm/ARMAttributes.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace {

// One row of readelf's section table. Numbers are converted, while the flags stay as readelf's
// letters and are compared in that form.
struct PeerSection
{
    QString name;
    uint64_t address, offset, size, entrySize;
    QString flags;
    uint32_t link, info;
    uint64_t align;
};

// Type, binding and section index are kept as readelf's words, so our numeric fields are turned
// into words for the comparison.
struct PeerSymbol
{
    uint64_t value, size;
    QString type, bind, index, name;
};

// What readelf says of one object. Positions in the lists are the section and symbol indexes, so
// rows must not be dropped or reordered.
struct PeerFile
{
    std::vector<PeerSection> sections;
    std::vector<PeerSymbol> symbols;
    QStringList attributeTags;
};

// readelf -W -S -s -A, file by file in the order it lists them.
std::vector<PeerFile> readelfFiles(const QString &path)
{
    // -W keeps each section and symbol on one line, which the line patterns below depend on.
    const ToolResult r = runTool(QStringLiteral("arm-none-eabi-readelf"), {"-W", "-S", "-s", "-A", path});
    // Captures number, name, type, address, offset, size, entry size, flags, link, info and
    // alignment. Name and flags may be empty, as they are for the null section.
    static const QRegularExpression sectionLine(QStringLiteral(
        R"(^\s*\[\s*(\d+)\]\s(\S*)\s+(\S+)\s+([0-9a-f]+)\s([0-9a-f]+)\s([0-9a-f]+)\s([0-9a-f]+)\s+([A-Za-z]*)\s+(\d+)\s+(\d+)\s+(\d+)$)"));
    static const QRegularExpression symbolLine(
        QStringLiteral(R"(^\s*(\d+):\s([0-9a-f]+)\s+(\S+)\s(\S+)\s+(\S+)\s+(\S+)\s+(\S+)\s?(.*)$)"));
    static const QRegularExpression tagLine(QStringLiteral(R"(^  (Tag_\w+):)"));
    // Starts with one entry because a plain object is listed without a "File: " line; the first
    // such line of an archive reuses that entry.
    std::vector<PeerFile> files(1);
    bool inSymtab = false;
    for (const QByteArray &raw : r.out.split('\n')) {
        const QString line = QString::fromLatin1(raw);
        if (line.startsWith(QLatin1String("File: "))) {
            // An archive: its members follow one another, each after its name.
            if (!files.back().sections.empty() || files.size() > 1 || !files.back().symbols.empty())
                files.emplace_back();
            else
                files.back() = PeerFile();
            continue;
        }
        // A linked program may list .dynsym as well. Its rows look the same, so the heading
        // decides whether the rows that follow are kept.
        if (line.startsWith(QLatin1String("Symbol table '"))) {
            inSymtab = line.startsWith(QLatin1String("Symbol table '.symtab'"));
            continue;
        }
        // Taken anew for each line, after any new entry was added, since growing the vector would
        // leave an older reference dangling.
        PeerFile &file = files.back();
        QRegularExpressionMatch m = sectionLine.match(line);
        if (m.hasMatch()) {
            // The type in capture 3 is not kept. Address to entry size are hexadecimal; link, info
            // and alignment are decimal.
            file.sections.push_back({m.captured(2), m.captured(4).toULongLong(nullptr, 16),
                                     m.captured(5).toULongLong(nullptr, 16), m.captured(6).toULongLong(nullptr, 16),
                                     m.captured(7).toULongLong(nullptr, 16), m.captured(8), m.captured(9).toUInt(),
                                     m.captured(10).toUInt(), m.captured(11).toULongLong()});
            continue;
        }
        m = symbolLine.match(line);
        if (m.hasMatch() && inSymtab) {
            // Base 0 lets the size be read as decimal or with a 0x prefix, as readelf changes to
            // hexadecimal for large sizes. Capture 6, the visibility, is skipped.
            file.symbols.push_back({m.captured(2).toULongLong(nullptr, 16), m.captured(3).toULongLong(nullptr, 0),
                                    m.captured(4), m.captured(5), m.captured(7), m.captured(8)});
            continue;
        }
        m = tagLine.match(line);
        if (m.hasMatch())
            file.attributeTags << m.captured(1);
    }
    return files;
}

// Turns the flag bits into readelf's letters, so 6 gives "AX". Bits outside the table are dropped,
// and the comparison strips readelf's other letters to match.
QString flagLetters(uint64_t flags)
{
    QString letters;
    const std::pair<uint64_t, char> known[] = {{1, 'W'}, {2, 'A'}, {4, 'X'}, {0x10, 'M'}, {0x20, 'S'},
                                                {0x40, 'I'}, {0x80, 'L'}, {0x200, 'G'}, {0x400, 'T'}};
    for (const auto &k : known)
        if (flags & k.first)
            letters += QLatin1Char(k.second);
    return letters;
}

// Takes a copy and sorts it, so that two flag strings compare equal whatever order their letters
// came in.
QString sorted(QString letters)
{
    std::sort(letters.begin(), letters.end());
    return letters;
}

// An unlisted type gives an empty word. readelf's column is never empty, so such a symbol shows up
// as a mismatch instead of reading past the table.
const char *typeWord(uint8_t type)
{
    static const char *const words[] = {"NOTYPE", "OBJECT", "FUNC", "SECTION", "FILE", "COMMON", "TLS"};
    return type < 7 ? words[type] : "";
}

// Works as typeWord does: a binding above 2 gives an empty word and so a mismatch.
const char *bindWord(uint8_t bind)
{
    static const char *const words[] = {"LOCAL", "GLOBAL", "WEAK"};
    return bind < 3 ? words[bind] : "";
}

// readelf prints words for the undefined, absolute and common indexes and a decimal number for the
// others.
QString indexWord(uint16_t index)
{
    switch (index) {
    case 0: return QStringLiteral("UND");
    case SHN_ABS: return QStringLiteral("ABS");
    case SHN_COMMON: return QStringLiteral("COM");
    default: return QString::number(index);
    }
}

// Our listing names a few tags as the attribute ABI first did; readelf uses the later names.
QString peerTagName(const QString &ours)
{
    if (ours == QLatin1String("Tag_ABI_align8_preserved"))
        return QStringLiteral("Tag_ABI_align_preserved");
    if (ours == QLatin1String("Tag_ABI_align8_needed"))
        return QStringLiteral("Tag_ABI_align_needed");
    return ours;
}

// Collects tag names in listing order, repeats included, as readelfFiles does. A file without the
// section gives an empty list, which equals a readelf listing that has no tags.
QStringList ourAttributeTags(const ElfFile &elf)
{
    QStringList tags;
    const ElfSection *s = elf.findSection(QStringLiteral(".ARM.attributes"));
    if (!s || !s->data)
        return tags;
    QStringList lines;
    armAttributesText(s->data, s->sh_size, elf.byteOrder(), lines);
    for (const QString &line : lines) {
        // The tag is the text before the first space; the values after it are not compared.
        const QString tag = line.section(QLatin1Char(' '), 0, 0);
        // Tag_File heads the attributes in our text and has no matching tag line in readelf's
        // output.
        if (tag != QLatin1String("Tag_File"))
            tags << peerTagName(tag);
    }
    return tags;
}

void compareWithReadelf(const ElfFile &elf, const PeerFile &peer)
{
    // The counts are asserted first because the loop indexes both lists with the same number.
    ASSERT_EQ(elf.sectionCount(), peer.sections.size());
    for (uint32_t i = 0; i < elf.sectionCount(); ++i) {
        const ElfSection &s = *elf.section(i);
        const PeerSection &p = peer.sections[i];
        SCOPED_TRACE(testing::Message() << "section " << i << " " << p.name.toStdString());
        EXPECT_EQ(s.name(), p.name);
        EXPECT_EQ(s.sh_addr, p.address);
        EXPECT_EQ(s.sh_offset, p.offset);
        EXPECT_EQ(s.sh_size, p.size);
        EXPECT_EQ(s.sh_entsize, p.entrySize);
        EXPECT_EQ(s.sh_link, p.link);
        EXPECT_EQ(s.sh_info, p.info);
        EXPECT_EQ(s.sh_addralign, p.align);
        // Letters outside the table of flagLetters are removed from readelf's side, so flags this
        // comparison does not model cause no mismatch.
        EXPECT_EQ(sorted(flagLetters(s.sh_flags)), sorted(QString(p.flags).remove(QRegularExpression(QStringLiteral("[^WAXMSILGT]")))));
    }
    ASSERT_EQ(elf.symbolCount(), peer.symbols.size());
    for (uint32_t i = 0; i < elf.symbolCount(); ++i) {
        const ElfSymbol &s = *elf.symbol(i);
        const PeerSymbol &p = peer.symbols[i];
        SCOPED_TRACE(testing::Message() << "symbol " << i << " " << p.name.toStdString());
        // readelf shows a section symbol by its section's name.
        const ElfSection *home = elf.symbolSection(&s);
        // The conditional takes in the whole chain of conditions: the section's name is used only
        // for an unnamed section symbol whose section exists, and the symbol's own name otherwise.
        EXPECT_EQ(s.name.isEmpty() && s.type() == STT_SECTION && home ? home->name() : s.name, p.name);
        EXPECT_EQ(s.st_value, p.value);
        EXPECT_EQ(s.st_size, p.size);
        EXPECT_EQ(QLatin1String(typeWord(s.type())), p.type);
        EXPECT_EQ(QLatin1String(bindWord(s.binding())), p.bind);
        EXPECT_EQ(indexWord(s.st_shndx), p.index);
    }
    EXPECT_EQ(ourAttributeTags(elf), peer.attributeTags);
}

// Every symbol nm lists is found by name in its member, with nm's value (Thumb bit clear) when defined.
void compareWithNm(const QString &path, const ElfArchive &archive)
{
    // An archive may hold several members of the same name and nm prints nothing to tell them
    // apart, so a name leads to all of them.
    std::multimap<QString, const ElfFile *> byName;
    for (const auto &m : archive.members)
        byName.emplace(archive.memberNames.at(m.first), m.second.get());
    // -A puts the archive and member in front of each line, which is how a symbol is traced back
    // to its member.
    const ToolResult r = runTool(QStringLiteral("arm-none-eabi-nm"), {"-A", path});
    ASSERT_EQ(r.status, 0);
    int checked = 0;
    for (const QByteArray &raw : r.out.split('\n')) {
        const QString line = QString::fromLatin1(raw);
        // When ".a:" is missing indexOf gives -1, so the start becomes 2 and the test for less
        // than 3 skips the line.
        const int member = line.indexOf(QLatin1String(".a:")) + 3;
        const int colon = line.indexOf(QLatin1Char(':'), member);
        if (member < 3 || colon < 0)
            continue;
        const QString memberName = line.mid(member, colon - member);
        const QStringList fields = line.mid(colon + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 2)
            continue;
        // An undefined symbol has a blank value column, so its letter is the first field. A
        // defined one has value, letter and name.
        const bool undefined = fields[0] == QLatin1String("U");
        const QString name = fields.last();
        // Local labels and mapping symbols are in no name index, by design.
        if (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('$')))
            continue;
        // A weak undefined symbol shows "w" as its first field. That is no hexadecimal number and
        // converts to 0, which is then the address asked for.
        const uint64_t value = undefined ? 0 : fields[0].toULongLong(nullptr, 16);
        bool found = false;
        // Goes through the members with this name and stops at the first that has the symbol with
        // the right value, so one of several namesakes is enough.
        for (auto it = byName.lower_bound(memberName); it != byName.end() && it->first == memberName && !found; ++it) {
            const ElfSymbol *s = it->second->findSymbol(name);
            found = s && (undefined ? s->st_shndx == 0 : s->address() == value);
        }
        EXPECT_TRUE(found) << line.toStdString();
        ++checked;
    }
    // If nm's layout no longer fitted the parsing, the lines would all be skipped; this keeps that
    // from passing.
    EXPECT_GT(checked, 0);
}

} // namespace

// The parameter is the path of one archive, so each library is reported as a test of its own.
class NewlibArchive : public testing::TestWithParam<QString>
{
};

TEST_P(NewlibArchive, AgreesWithReadelfAndNm)
{
    const QString path = GetParam();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Declared before the archive that reads it, so it is destroyed after it; it is not const
    // because read() takes a writable pointer.
    QByteArray bytes = file.readAll();
    ElfArchive archive(false);
    archive.read(reinterpret_cast<uint8_t *>(bytes.data()), uint64_t(bytes.size()), path);
    const std::vector<PeerFile> peers = readelfFiles(path);
    // Members and readelf's entries are paired by position, so equal counts are needed before the
    // loop, and members must iterate in the order readelf lists them.
    ASSERT_EQ(archive.members.size(), peers.size());
    size_t i = 0;
    for (const auto &member : archive.members) {
        SCOPED_TRACE(archive.memberNames.at(member.first).toStdString());
        compareWithReadelf(*member.second, peers[i++]);
        // An ASSERT inside the helper leaves only the helper. Without this check the loop would go
        // on and bury the first bad member under later failures.
        if (HasFailure())
            return;
    }
    compareWithNm(path, archive);
}

INSTANTIATE_TEST_SUITE_P(Multilibs, NewlibArchive, testing::ValuesIn(newlibArchives().toVector().toStdVector()),
                         [](const testing::TestParamInfo<QString> &info) {
                             // Cuts the common directory off, and the replacement below is needed
                             // because test names may hold just letters, digits and underscores:
                             // "thumb/libc.a" becomes "thumb_libc_a".
                             QString name = info.param.mid(int(strlen("/usr/lib/arm-none-eabi/lib/")));
                             return name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"))
                                 .toStdString();
                         });

TEST(ElfPeers, ProgramsBuiltHereAgreeWithReadelf)
{
    // Covers linked programs, an unlinked object and both ARM byte orders, plus a program for the
    // host, through the same comparison as the archives.
    for (const QString &program : {armProgram(), armBigEndianProgram(), armObjectWithStackSizes(), hostProgram()}) {
        SCOPED_TRACE(program.toStdString());
        ASSERT_FALSE(program.isEmpty());
        auto elf = loadElf(program);
        const std::vector<PeerFile> peers = readelfFiles(program);
        // A file that is not an archive has to give exactly the starting entry of readelfFiles.
        ASSERT_EQ(peers.size(), 1u);
        compareWithReadelf(*elf, peers[0]);
    }
}

namespace {

// pyelftools reads every class and byte order, where the cross binutils read only 32-bit ARM.
const char *const pyelftoolsDump = R"(
import sys
from elftools.elf.elffile import ELFFile
with open(sys.argv[1], 'rb') as f:
    elf = ELFFile(f)
    print('H', elf.elfclass, elf.little_endian, elf['e_machine'], elf['e_entry'], elf['e_flags'])
    for s in elf.iter_sections():
        print('S', s.name or '-', s['sh_type'], s['sh_flags'], s['sh_addr'], s['sh_offset'], s['sh_size'], s['sh_link'], s['sh_info'])
    for p in elf.iter_segments():
        print('P', p['p_type'], p['p_flags'], p['p_offset'], p['p_vaddr'], p['p_paddr'], p['p_filesz'], p['p_memsz'])
    symtab = elf.get_section_by_name('.symtab')
    for y in symtab.iter_symbols():
        print('Y', y.name or '-', y['st_value'], y['st_size'], y['st_info']['bind'], y['st_info']['type'], y['st_shndx'])
)";

// The value is the position in the list. One past its end is printed as a number, so an unknown
// type still gives a comparable line.
QString typeOrIndex(uint32_t value, const QStringList &names)
{
    return value < uint32_t(names.size()) ? names[int(value)] : QString::number(value);
}

// Writes the same lines in the same order as the Python script prints them, so the two lists can
// be compared whole. A change to the fields on one side needs the same change on the other.
QStringList ourDump(const ElfFile &elf)
{
    QStringList lines;
    // The second field answers "little endian?" in Python's spelling, which is why a big-endian
    // file prints False.
    lines << QStringLiteral("H %1 %2 %3 %4 %5")
                 .arg(elf.is64() ? 64 : 32)
                 .arg(elf.isBigEndian() ? QStringLiteral("False") : QStringLiteral("True"))
                 .arg(elf.e_machine == 40 ? QStringLiteral("EM_ARM") : QString::number(elf.e_machine))
                 .arg(elf.e_entry)
                 .arg(elf.e_flags);
    // Positions are the sh_type values, so the order must stay: index 8 is SHT_NOBITS.
    static const QStringList sectionTypes = {"SHT_NULL", "SHT_PROGBITS", "SHT_SYMTAB", "SHT_STRTAB", "SHT_RELA",
                                             "SHT_HASH", "SHT_DYNAMIC", "SHT_NOTE", "SHT_NOBITS"};
    // Name and type are passed to one arg() call, which fills both places at once; a percent sign
    // in a name is then not taken for a place to fill. Empty names become "-" in the script too.
    for (const auto &s : elf.sections)
        lines << QStringLiteral("S %1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(s->name().isEmpty() ? QStringLiteral("-") : s->name(), typeOrIndex(s->sh_type, sectionTypes))
                     .arg(s->sh_flags)
                     .arg(s->sh_addr)
                     .arg(s->sh_offset)
                     .arg(s->sh_size)
                     .arg(s->sh_link)
                     .arg(s->sh_info);
    for (const auto &p : elf.programs)
        lines << QStringLiteral("P %1 %2 %3 %4 %5 %6 %7")
                     .arg(typeOrIndex(p->p_type, {"PT_NULL", "PT_LOAD"}))
                     .arg(p->p_flags)
                     .arg(p->p_offset)
                     .arg(p->p_vaddr)
                     .arg(p->p_paddr)
                     .arg(p->p_filesz)
                     .arg(p->p_memsz);
    static const QStringList binds = {"STB_LOCAL", "STB_GLOBAL", "STB_WEAK"};
    static const QStringList types = {"STT_NOTYPE", "STT_OBJECT", "STT_FUNC", "STT_SECTION", "STT_FILE"};
    for (const auto &y : elf.symbols) {
        // Index 0 and the absolute index have names in pyelftools; the ordinary section indexes
        // are printed as numbers.
        const QString index = y->st_shndx == 0 ? QStringLiteral("SHN_UNDEF")
                              : y->st_shndx == SHN_ABS ? QStringLiteral("SHN_ABS")
                                                       : QString::number(y->st_shndx);
        lines << QStringLiteral("Y %1 %2 %3 %4 %5 %6")
                     .arg(y->name.isEmpty() ? QStringLiteral("-") : y->name)
                     .arg(y->st_value)
                     .arg(y->st_size)
                     .arg(typeOrIndex(y->binding(), binds), typeOrIndex(y->type(), types), index);
    }
    return lines;
}

} // namespace

TEST(ElfPeers, EveryClassAndByteOrderAgreesWithPyelftools)
{
    const QString script = scratchFile("dump.py", pyelftoolsDump);
    for (const bool is64 : {false, true}) {
        for (const bool big : {false, true}) {
            SCOPED_TRACE(testing::Message() << "64-bit " << is64 << " big-endian " << big);
            ElfImageBuilder b(is64, big);
            // In 64-bit images the entry needs 40 bits, so a reader that cut it to 32 would show
            // 0. Shifted right by 20 it becomes 0x80000, which fits the 32-bit class.
            b.entry = 0x8000000000ull >> (is64 ? 0 : 20);
            const int t = b.addSection({".text", 1, 6, b.entry, QByteArray(40, '\x33')});
            const int d = b.addSection({".data", 1, 3, is64 ? 0x100000000ull : 0x20000000, QByteArray(12, '\x44')});
            // Starts 0x10 after .data and is 0x400 long, so the two together span the 0x410 bytes
            // of memory given to the second program.
            b.addSection({".bss", 8, 3, is64 ? 0x100000010ull : 0x20000010, {}, 0x400});
            // The dump prints the stored value, so the low bit set here has to come through
            // unchanged.
            b.addSymbol({"start", b.entry | 1, 40, 0x12, 0, uint16_t(t)});
            b.addSymbol({"table", is64 ? 0x100000000ull : 0x20000000, 12, 0x11, 0, uint16_t(d)});
            b.addSymbol({"local", b.entry + 8, 0, 0x00, 0, uint16_t(t)});
            b.addSymbol({"weak", 0, 0, 0x20, 0, 0});
            b.addSymbol({"absolute", 0x1234, 0, 0x10, 0, SHN_ABS});
            b.addProgram({1, 5, b.entry, b.entry, 0, t});
            // The physical address differs from the virtual one, so mixing up the two fields would
            // show.
            b.addProgram({1, 6, is64 ? 0x100000000ull : 0x20000000, 0x3000, 0x410, d});
            // The name holds both flags, so the four images do not overwrite one another.
            const QString path = scratchFile(QStringLiteral("py%1%2.elf").arg(is64).arg(big), b.build());
            const ToolResult peer = runTool(QStringLiteral("/usr/bin/python3"), {script, path});
            // A script that fails, for example because pyelftools is not installed, is reported
            // with its error text instead of as a difference in the dump.
            ASSERT_EQ(peer.status, 0) << peer.err.toStdString();
            const QStringList expected = QString::fromLatin1(peer.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            EXPECT_EQ(ourDump(*loadElf(path)), expected);
        }
    }
}

TEST(ElfPeers, SectionLoadAddressesAgreeWithObjdump)
{
    // Captures index, name, size, virtual address, load address, file offset and the power of two
    // of the alignment. Addresses must have eight digits, so it matches 32-bit files. Rows of
    // section flags do not match and are skipped.
    static const QRegularExpression row(QStringLiteral(
        R"(^\s*(\d+) (\S+)\s+([0-9a-f]{8})\s+([0-9a-f]{8})\s+([0-9a-f]{8})\s+([0-9a-f]{8})\s+2\*\*(\d+)$)"));
    for (const QString &program : {armProgram(), armBigEndianProgram()}) {
        SCOPED_TRACE(program.toStdString());
        auto elf = loadElf(program);
        const ToolResult peer = runTool(QStringLiteral("arm-none-eabi-objdump"), {"-h", program});
        int compared = 0;
        for (const QByteArray &line : peer.out.split('\n')) {
            const QRegularExpressionMatch m = row.match(QString::fromLatin1(line));
            if (!m.hasMatch())
                continue;
            // objdump leaves out the null section and numbers the others from 0.
            const ElfSection *s = elf->findSection(m.captured(2));
            ASSERT_NE(s, nullptr) << line.toStdString();
            EXPECT_EQ(s->sh_size, m.captured(3).toULongLong(nullptr, 16));
            EXPECT_EQ(s->sh_addr, m.captured(4).toULongLong(nullptr, 16));
            // The program is found by file offset because its virtual address says nothing about
            // where the bytes were stored. A section that is not allocated has no program to ask,
            // and its own address is compared.
            const ElfProgram *p = (s->sh_flags & SHF_ALLOC) ? elf->findProgramByOffset(s->sh_offset) : nullptr;
            // The section keeps its distance from the start of the program. The subtraction is
            // unsigned and may wrap when the load address is the lower one, but adding sh_addr
            // wraps it back.
            EXPECT_EQ(p ? s->sh_addr + (p->p_paddr - p->p_vaddr) : s->sh_addr, m.captured(5).toULongLong(nullptr, 16))
                << line.toStdString();
            EXPECT_EQ(s->sh_offset, m.captured(6).toULongLong(nullptr, 16));
            // objdump prints the alignment as an exponent: 2**2 stands for an sh_addralign of 4.
            EXPECT_EQ(s->sh_addralign, uint64_t(1) << m.captured(7).toInt());
            ++compared;
        }
        // Guards against a row pattern that no longer matches, which would otherwise compare
        // nothing and pass.
        EXPECT_GT(compared, 3);
    }
}
