#include "ElfArchive.h"
#include "ElfImageBuilder.h"
#include "ElfStackData.h"
#include "ElfTestSupport.h"

#include "base/core/HException.h"

#include <gtest/gtest.h>

namespace {

QByteArray memberHeader(const QByteArray &name, int size)
{
    return name.leftJustified(16, ' ') + QByteArray("0").leftJustified(12, ' ') + QByteArray("0     0     644     ") +
           QByteArray::number(size).leftJustified(10, ' ') + "`\n";
}

QByteArray member(const QByteArray &name, const QByteArray &data)
{
    QByteArray m = memberHeader(name, data.size()) + data;
    if (data.size() % 2)
        m += '\n';
    return m;
}

QByteArray objectImage(const char *symbol, int padding = 0)
{
    ElfImageBuilder b;
    b.type = 1;
    const int t = b.addSection({".text", 1, 6, 0, QByteArray(8 + padding, 0)});
    b.addSymbol({symbol, 0, 8, 0x12, 0, uint16_t(t)});
    QByteArray image = b.build();
    // An odd length shows the padding byte.
    return image + QByteArray(padding % 2, '\0');
}

QByteArray symbolIndex(const std::vector<std::pair<QByteArray, uint32_t>> &entries)
{
    QByteArray data(4, 0);
    ElfImageBuilder bigEndian(false, true);
    bigEndian.put(data, 0, entries.size(), 4);
    for (const auto &e : entries) {
        const int at = data.size();
        data.append(QByteArray(4, 0));
        bigEndian.put(data, at, e.second, 4);
    }
    for (const auto &e : entries)
        data.append(e.first).append('\0');
    return member("/", data);
}

struct ReadResult
{
    std::unique_ptr<ElfArchive> archive;
    QString error;
};

ReadResult readArchive(QByteArray &image)
{
    ReadResult r{std::make_unique<ElfArchive>(false), QString()};
    try {
        r.archive->read(reinterpret_cast<uint8_t *>(image.data()), uint64_t(image.size()), QStringLiteral("lib.a"));
    } catch (const HException &e) {
        r.error = QString::fromStdString(e.message);
    }
    return r;
}

} // namespace

TEST(ElfArchive, MembersNamesAndIndex)
{
    QByteArray magicOnly("!<arch>\n");
    EXPECT_TRUE(readArchive(magicOnly).archive->members.empty());

    const QByteArray odd = objectImage("second", 1);
    ASSERT_EQ(odd.size() % 2, 1);
    const QByteArray longNames("veryverylongname.o/\nnext.o/\n");
    // Offsets: magic 8, index member, long names member, then the objects.
    const QByteArray first = member("/0", objectImage("first"));
    const QByteArray second = member("short.o/", odd);
    QByteArray index = symbolIndex({{"first", 0}, {"second", 0}, {"first", 1}});
    const uint32_t firstOffset = uint32_t(8 + index.size() + member("//", longNames).size());
    const uint32_t secondOffset = firstOffset + uint32_t(first.size());
    index = symbolIndex({{"first", firstOffset}, {"second", secondOffset}, {"first", secondOffset}});
    QByteArray image = "!<arch>\n" + index + member("//", longNames) + first + second;
    ReadResult r = readArchive(image);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(r.archive->members.size(), 2u);
    EXPECT_EQ(r.archive->memberNames.at(firstOffset), QStringLiteral("veryverylongname.o"));
    EXPECT_EQ(r.archive->memberNames.at(secondOffset), QStringLiteral("short.o"));
    EXPECT_EQ(r.archive->symbolIndex.at(QStringLiteral("first")), firstOffset); // the first listing wins
    QString name = QStringLiteral("untouched");
    EXPECT_EQ(r.archive->findMemberBySymbol(QStringLiteral("second"), name), r.archive->members.at(secondOffset).get());
    EXPECT_EQ(name, QStringLiteral("short.o"));
    name = QStringLiteral("untouched");
    EXPECT_EQ(r.archive->findMemberBySymbol(QStringLiteral("absent"), name), nullptr);
    EXPECT_EQ(name, QStringLiteral("untouched"));
    EXPECT_NE(r.archive->members.at(secondOffset)->findSymbol(QStringLiteral("second")), nullptr);

    // Without index and long names, and an odd member at the very end without padding.
    QByteArray plain = "!<arch>\n" + member("a.o/", objectImage("a")) + memberHeader("b.o/", odd.size()) + odd;
    ReadResult p = readArchive(plain);
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    EXPECT_EQ(p.archive->members.size(), 2u);
    EXPECT_EQ(p.archive->memberNames.begin()->first, 8u);
}

TEST(ElfArchive, DamagedArchivesFailWithTheArchiveAndField)
{
    const QByteArray object = objectImage("x");
    const struct
    {
        const char *what;
        QByteArray image;
        const char *message;
    } cases[] = {
        {"long name beyond the table", "!<arch>\n" + member("//", QByteArray(30, 'n')) + member("/40", object),
         "lib.a: member header at offset 98: invalid long names table offset 40"},
        {"long name without a table", "!<arch>\n" + member("/0", object),
         "lib.a: member header at offset 8: invalid long names table offset 0"},
        {"name without slash", "!<arch>\n" + member("noslash", object),
         "lib.a: member header at offset 8: invalid archive file name"},
        {"size past the end", "!<arch>\n" + memberHeader("a.o/", 5000) + object,
         "lib.a: member header at offset 8: size field 5000 runs past the end of the archive"},
        {"size not a number", "!<arch>\n" + memberHeader("a.o/", 0).replace(48, 3, "1x2") + object,
         "lib.a: member header at offset 8: invalid size field"},
        // A member's file has no path of its own.
        {"member not ELF", "!<arch>\n" + member("a.o/", object) + member("b.o/", QByteArray(10, 'z')),
         "truncated ELF file: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray image = c.image;
        EXPECT_EQ(readArchive(image).error, QLatin1String(c.message));
    }
    // The members read before a bad one stay.
    QByteArray partly = "!<arch>\n" + member("a.o/", object) + member("b.o/", QByteArray(10, 'z'));
    ReadResult kept = readArchive(partly);
    ASSERT_EQ(kept.archive->members.size(), 1u);
    EXPECT_EQ(kept.archive->members.begin()->first, 8u);
    // Index entries beyond its data are not read.
    QByteArray index = member("/", QByteArray("\0\0\0\x09\0\0\0\x08", 8));
    QByteArray image = "!<arch>\n" + index + member("a.o/", object);
    ReadResult r = readArchive(image);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_TRUE(r.archive->symbolIndex.empty());
    EXPECT_EQ(r.archive->members.size(), 1u);
}

TEST(ElfStackData, StackSizesAndUncalledFunctions)
{
    ElfImageBuilder b;
    const int t = b.addSection({".text", 1, 6, 0x100, QByteArray(0x40, 0)});
    // (0x08000100, 160) and (0x100, 8), then a 4-byte fragment.
    b.addSection({".stack_sizes", 1, 0, 0, QByteArray("\x00\x01\x00\x08\xA0\x01\x00\x01\x00\x00\x08\x01\x02\x03\x04", 15)});
    b.addSymbol({"main", 0x101, 0x10, 0x12, 0, uint16_t(t)});
    b.addSymbol({"alias", 0x101, 0x10, 0x12, 0, uint16_t(t)});
    b.addSymbol({"helper", 0x121, 0, 0x12, 0, uint16_t(t)});
    b.addSymbol({"last", 0x131, 4, 0x12, 0, uint16_t(t)});
    auto elf = parseElf(b.build());
    ElfStackData stack(elf.get());
    QStringList lines;
    stack.stackSizeLines(lines);
    EXPECT_EQ(lines, QStringList({"Stack Sizes:", "    Size Function", "       8 main", "     160 Unknown Index 134217984", ""}));
    ASSERT_NE(stack.stackSizeAt(0x08000100), nullptr);
    EXPECT_EQ(*stack.stackSizeAt(0x08000100), 160u);
    EXPECT_EQ(stack.stackSizeAt(0x08000101), nullptr);

    std::vector<ElfSymbol *> uncalled;
    stack.findUncalledFunctions(uncalled, {});
    ASSERT_EQ(uncalled.size(), 3u);
    EXPECT_EQ(uncalled[0]->name, QStringLiteral("main")); // the alias comes later in table order

    // A finder that sees main call helper; the size of helper comes from the distance to the next symbol.
    struct Finder : CallSiteFinder
    {
        ElfFile *elf;
        std::vector<std::pair<QString, uint32_t>> asked;
        int findCallSites(ElfSymbol *f, uint32_t size, std::vector<CallSite> &sites) override
        {
            asked.emplace_back(f->name, size);
            if (f->name == QLatin1String("main"))
                sites.push_back({0x104, elf->findSymbol(QStringLiteral("helper"))});
            return 0;
        }
    } finder;
    finder.elf = elf.get();
    stack.callSiteFinder = &finder;
    stack.findUncalledFunctions(uncalled, {QStringLiteral("last")});
    ASSERT_EQ(uncalled.size(), 2u);
    EXPECT_EQ(uncalled[1]->name, QStringLiteral("last"));
    EXPECT_EQ(finder.asked.size(), 3u);
    EXPECT_EQ(finder.asked[2], std::make_pair(QStringLiteral("helper"), 0x10u));
}

TEST(ElfArchive, BorrowedMembersAndLighterSymbolTablesReadTheSame)
{
    QByteArray image = "!<arch>\n" + member("a.o/", objectImage("alpha")) + member("b.o/", objectImage("beta", 1));
    ReadResult copied = readArchive(image);
    ASSERT_TRUE(copied.error.isEmpty());
    const struct
    {
        ElfFile::SymbolDetail detail;
        bool symbols, indexes;
    } cases[] = {{ElfFile::SymbolDetail::Indexed, true, true},
                 {ElfFile::SymbolDetail::Table, true, false},
                 {ElfFile::SymbolDetail::None, false, false}};
    for (const auto &c : cases) {
        ElfArchive borrowed(false);
        borrowed.borrowMembers = true;
        borrowed.symbolDetail = c.detail;
        // The same image read again: reading leaves it as it was.
        borrowed.read(reinterpret_cast<uint8_t *>(image.data()), uint64_t(image.size()), QStringLiteral("lib.a"));
        ASSERT_EQ(borrowed.members.size(), copied.archive->members.size());
        for (const auto &entry : borrowed.members) {
            const ElfFile &ours = *entry.second, &full = *copied.archive->members.at(entry.first);
            // The member reads the archive's own bytes, not a copy.
            EXPECT_GE(ours.image.get(), reinterpret_cast<uint8_t *>(image.data()));
            EXPECT_LT(ours.image.get(), reinterpret_cast<uint8_t *>(image.data()) + image.size());
            ASSERT_EQ(ours.sectionCount(), full.sectionCount());
            for (uint32_t i = 0; i < ours.sectionCount(); ++i)
                EXPECT_EQ(ours.section(i)->name(), full.section(i)->name());
            EXPECT_EQ(ours.symbolCount(), c.symbols ? full.symbolCount() : 0u);
            if (c.symbols) {
                EXPECT_EQ(ours.symbol(1)->name, full.symbol(1)->name);
            }
            EXPECT_EQ(ours.symbolsByName.size(), c.indexes ? full.symbolsByName.size() : 0u);
        }
    }
}
