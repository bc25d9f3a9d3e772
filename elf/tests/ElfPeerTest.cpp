// Every object of the cross toolchain's newlib archives, and programs built here, read as
// readelf, nm and pyelftools read them: sections, symbols and build attributes.
#include "ElfArchive.h"
#include "ElfTestSupport.h"
#include "arm/ARMAttributes.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace {

struct PeerSection
{
    QString name;
    uint64_t address, offset, size, entrySize;
    QString flags;
    uint32_t link, info;
    uint64_t align;
};

struct PeerSymbol
{
    uint64_t value, size;
    QString type, bind, index, name;
};

struct PeerFile
{
    std::vector<PeerSection> sections;
    std::vector<PeerSymbol> symbols;
    QStringList attributeTags;
};

// readelf -W -S -s -A, file by file in the order it lists them.
std::vector<PeerFile> readelfFiles(const QString &path)
{
    const ToolResult r = runTool(QStringLiteral("arm-none-eabi-readelf"), {"-W", "-S", "-s", "-A", path});
    static const QRegularExpression sectionLine(QStringLiteral(
        R"(^\s*\[\s*(\d+)\]\s(\S*)\s+(\S+)\s+([0-9a-f]+)\s([0-9a-f]+)\s([0-9a-f]+)\s([0-9a-f]+)\s+([A-Za-z]*)\s+(\d+)\s+(\d+)\s+(\d+)$)"));
    static const QRegularExpression symbolLine(
        QStringLiteral(R"(^\s*(\d+):\s([0-9a-f]+)\s+(\S+)\s(\S+)\s+(\S+)\s+(\S+)\s+(\S+)\s?(.*)$)"));
    static const QRegularExpression tagLine(QStringLiteral(R"(^  (Tag_\w+):)"));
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
        if (line.startsWith(QLatin1String("Symbol table '"))) {
            inSymtab = line.startsWith(QLatin1String("Symbol table '.symtab'"));
            continue;
        }
        PeerFile &file = files.back();
        QRegularExpressionMatch m = sectionLine.match(line);
        if (m.hasMatch()) {
            file.sections.push_back({m.captured(2), m.captured(4).toULongLong(nullptr, 16),
                                     m.captured(5).toULongLong(nullptr, 16), m.captured(6).toULongLong(nullptr, 16),
                                     m.captured(7).toULongLong(nullptr, 16), m.captured(8), m.captured(9).toUInt(),
                                     m.captured(10).toUInt(), m.captured(11).toULongLong()});
            continue;
        }
        m = symbolLine.match(line);
        if (m.hasMatch() && inSymtab) {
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

QString sorted(QString letters)
{
    std::sort(letters.begin(), letters.end());
    return letters;
}

const char *typeWord(uint8_t type)
{
    static const char *const words[] = {"NOTYPE", "OBJECT", "FUNC", "SECTION", "FILE", "COMMON", "TLS"};
    return type < 7 ? words[type] : "";
}

const char *bindWord(uint8_t bind)
{
    static const char *const words[] = {"LOCAL", "GLOBAL", "WEAK"};
    return bind < 3 ? words[bind] : "";
}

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

QStringList ourAttributeTags(const ElfFile &elf)
{
    QStringList tags;
    const ElfSection *s = elf.findSection(QStringLiteral(".ARM.attributes"));
    if (!s || !s->data)
        return tags;
    QStringList lines;
    armAttributesText(s->data, s->sh_size, elf.byteOrder(), lines);
    for (const QString &line : lines) {
        const QString tag = line.section(QLatin1Char(' '), 0, 0);
        if (tag != QLatin1String("Tag_File"))
            tags << peerTagName(tag);
    }
    return tags;
}

void compareWithReadelf(const ElfFile &elf, const PeerFile &peer)
{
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
        EXPECT_EQ(sorted(flagLetters(s.sh_flags)), sorted(QString(p.flags).remove(QRegularExpression(QStringLiteral("[^WAXMSILGT]")))));
    }
    ASSERT_EQ(elf.symbolCount(), peer.symbols.size());
    for (uint32_t i = 0; i < elf.symbolCount(); ++i) {
        const ElfSymbol &s = *elf.symbol(i);
        const PeerSymbol &p = peer.symbols[i];
        SCOPED_TRACE(testing::Message() << "symbol " << i << " " << p.name.toStdString());
        // readelf shows a section symbol by its section's name.
        const ElfSection *home = elf.symbolSection(&s);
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
    std::multimap<QString, const ElfFile *> byName;
    for (const auto &m : archive.members)
        byName.emplace(archive.memberNames.at(m.first), m.second.get());
    const ToolResult r = runTool(QStringLiteral("arm-none-eabi-nm"), {"-A", path});
    ASSERT_EQ(r.status, 0);
    int checked = 0;
    for (const QByteArray &raw : r.out.split('\n')) {
        const QString line = QString::fromLatin1(raw);
        const int member = line.indexOf(QLatin1String(".a:")) + 3;
        const int colon = line.indexOf(QLatin1Char(':'), member);
        if (member < 3 || colon < 0)
            continue;
        const QString memberName = line.mid(member, colon - member);
        const QStringList fields = line.mid(colon + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 2)
            continue;
        const bool undefined = fields[0] == QLatin1String("U");
        const QString name = fields.last();
        // Local labels and mapping symbols are in no name index, by design.
        if (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('$')))
            continue;
        const uint64_t value = undefined ? 0 : fields[0].toULongLong(nullptr, 16);
        bool found = false;
        for (auto it = byName.lower_bound(memberName); it != byName.end() && it->first == memberName && !found; ++it) {
            const ElfSymbol *s = it->second->findSymbol(name);
            found = s && (undefined ? s->st_shndx == 0 : s->address() == value);
        }
        EXPECT_TRUE(found) << line.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

} // namespace

class NewlibArchive : public testing::TestWithParam<QString>
{
};

TEST_P(NewlibArchive, AgreesWithReadelfAndNm)
{
    const QString path = GetParam();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    ElfArchive archive(false);
    archive.read(reinterpret_cast<uint8_t *>(bytes.data()), uint64_t(bytes.size()), path);
    const std::vector<PeerFile> peers = readelfFiles(path);
    ASSERT_EQ(archive.members.size(), peers.size());
    size_t i = 0;
    for (const auto &member : archive.members) {
        SCOPED_TRACE(archive.memberNames.at(member.first).toStdString());
        compareWithReadelf(*member.second, peers[i++]);
        if (HasFailure())
            return;
    }
    compareWithNm(path, archive);
}

INSTANTIATE_TEST_SUITE_P(Multilibs, NewlibArchive, testing::ValuesIn(newlibArchives().toVector().toStdVector()),
                         [](const testing::TestParamInfo<QString> &info) {
                             QString name = info.param.mid(int(strlen("/usr/lib/arm-none-eabi/lib/")));
                             return name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"))
                                 .toStdString();
                         });

TEST(ElfPeers, ProgramsBuiltHereAgreeWithReadelf)
{
    for (const QString &program : {armProgram(), armBigEndianProgram(), armObjectWithStackSizes(), hostProgram()}) {
        SCOPED_TRACE(program.toStdString());
        ASSERT_FALSE(program.isEmpty());
        auto elf = loadElf(program);
        const std::vector<PeerFile> peers = readelfFiles(program);
        ASSERT_EQ(peers.size(), 1u);
        compareWithReadelf(*elf, peers[0]);
    }
}
