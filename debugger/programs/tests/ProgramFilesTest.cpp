/*
 * Checks the program-file cache and the files it holds against small ARM programs built by the
 * toolchain. The cache tests follow the use counts through open, release and clear, and compare
 * pointers to tell a shared file from a fresh one. The others compare load sections, relocated
 * words and image reads with the symbol table, with readelf's listing or with values known from
 * the source. Tests that change a file's time work on their own copy, since the small program is
 * built once and shared.
 */
#include "DebuggerTestPrograms.h"
#include "DwarfFile.h"
#include "ElfDwarfFile.h"
#include "ElfDwarfFiles.h"
#include "ElfFile.h"
#include "base/loadfile/LoadFileSectionInterface.h"

#include <QFile>

namespace {

// Reads a little-endian word from the section that holds all four of its bytes; a word reaching
// past a section's end counts as not found. The value returned for a miss makes a comparison with
// an expected address fail visibly.
uint32_t wordAt(const LoadFileSections &sections, uint64_t address)
{
    for (int i = 0; i < sections.count(); ++i) {
        const LoadFileSectionInterface *s = sections.at(i);
        if (address >= s->address() && address + 4 <= s->address() + s->size()) {
            const unsigned char *b = s->data(false) + (address - s->address());
            // The top byte is widened first, because shifting an int of 0x80 or more by 24 would
            // run into the sign bit.
            return uint32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24);
        }
    }
    return 0xDEADBEEF;
}

} // namespace

TEST(ProgramFilesTest, CacheSharesFilesByPathTimeAndParameters)
{
    const QString path = copyOfSmallProgram("shared.elf");
    ElfDwarfFiles files;
    ElfDwarfFile *first = files.open(Path(path), false, 0, false, false, false, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->dwarf->compileUnits.empty());
    // DWARF comes with the first open that asks for it.
    EXPECT_EQ(files.open(Path(path), true, 0, false, false, false, 0), first);
    // The second open returned the same object, so the first holder sees the compile units as
    // well.
    EXPECT_FALSE(first->dwarf->compileUnits.empty());
    EXPECT_EQ(files.useCount(first), 2);
    EXPECT_TRUE(files.isCurrent(first));

    // The section option is part of the match, so this makes a second entry. Its single release
    // removes it again, which is why the count further down is 2 and not 3.
    ElfDwarfFile *sectionsToo = files.open(Path(path), true, 0, false, false, true, 0);
    EXPECT_NE(sectionsToo, first);
    files.release(sectionsToo);

    touchFile(path, 10);
    EXPECT_FALSE(files.isCurrent(first));
    ElfDwarfFile *changed = files.open(Path(path), true, 0, false, false, false, 0);
    EXPECT_NE(changed, first);
    EXPECT_EQ(files.count(), 2);
    // Two opens gave this file two uses, so it takes two releases. After the second one the
    // pointer is only compared with the entries' files, not followed.
    files.release(first);
    EXPECT_EQ(files.useCount(first), 1);
    files.release(first);
    EXPECT_EQ(files.useCount(first), 0);
    EXPECT_EQ(files.useCount(changed), 1);
    files.release(changed);
    EXPECT_EQ(files.count(), 0);

    EXPECT_EQ(files.open(Path(scratchPath("missing.elf")), true, 0, false, false, false, 0), nullptr);
    // A failed open leaves no entry behind.
    EXPECT_EQ(files.count(), 0);
}

// A file opened with its DWARF reads it at the first look, not for the load sections of a download.
TEST(ProgramFilesTest, DwarfIsReadAtItsFirstUse)
{
    const QString path = copyOfSmallProgram("deferred.elf");
    ElfDwarfFiles files;
    ElfDwarfFile *file = files.open(Path(path), true, 0, false, false, false, 0);
    ASSERT_NE(file, nullptr);
    // The dot asks the holder whether the read is still due; the arrow further down goes through
    // to the DWARF data and makes the read happen.
    EXPECT_TRUE(file->dwarf.readPending());
    EXPECT_GT(file->sections().count(), 0);
    EXPECT_NE(file->entryPoint(), 0u);
    EXPECT_TRUE(file->dwarf.readPending());
    // The read keeps the load offset of the open, as a read at the open did.
    file->elf->loadOffset = 0x1000;
    EXPECT_FALSE(file->dwarf->compileUnits.empty());
    EXPECT_FALSE(file->dwarf.readPending());
    // A value of 0x1000 here would mean that the late read took the field as it stood then, not
    // the offset given to open.
    EXPECT_EQ(file->dwarf->loadOffset, 0u);
    files.release(file);
}

TEST(ProgramFilesTest, ClearForgetsFilesButNeverFreesOneInUse)
{
    ElfDwarfFiles files;
    ElfDwarfFile *held = files.open(Path(smallProgramElf()), true, 0, false, false, false, 0);
    ASSERT_NE(held, nullptr);
    files.clear();
    EXPECT_EQ(files.count(), 0);
    // The holder's file is intact and still counted; a new open reads the file afresh.
    EXPECT_EQ(files.useCount(held), 1);
    EXPECT_NE(held->elf->findSymbol(QStringLiteral("main")), nullptr);
    ElfDwarfFile *fresh = files.open(Path(smallProgramElf()), true, 0, false, false, false, 0);
    // The held file is still alive, so the new one cannot have been given the same address.
    EXPECT_NE(fresh, held);
    files.release(held);
    EXPECT_EQ(files.useCount(held), 0);
    files.release(fresh);
}

TEST(ProgramFilesTest, LoadOffsetsKeepTheirFullWidth)
{
    ElfDwarfFiles files;
    // One more than 32 bits can hold: cut to 32 bits it would become 0, and the addresses below
    // would come out unmoved.
    const uint64_t offset = 0x100000000ull;
    ElfDwarfFile *file = files.open(Path(smallProgramElf()), true, offset, false, false, true, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->entryPoint(), file->elf->e_entry + offset);
    EXPECT_EQ(file->debugLoadAddress(), offset);
    const ElfSection *text = file->elf->findSection(QStringLiteral(".text"));
    bool found = false;
    for (int i = 0; i < file->sections().count(); ++i)
        found |= file->sections().at(i)->address() == text->sh_addr + offset;
    EXPECT_TRUE(found);
    files.release(file);
}

TEST(ProgramFilesTest, LoadSectionsFromProgramsOrSections)
{
    // .data in a segment of its own: that segment is exactly one section and takes its name.
    const QString path = buildArmProgram("segments-named", smallProgram(), {"-O0", "-Wl,--section-start=.data=0x20010000"});
    ASSERT_FALSE(path.isEmpty());
    // Opened without the section option, the file lists its load segments; the second half of the
    // test turns the option on and gets sections by name.
    ElfDwarfFile programs{Path(path)};
    programs.open(false, 0, false, false, false, 0);
    QStringList ours, theirs;
    for (int i = 0; i < programs.sections().count(); ++i) {
        const LoadFileSectionInterface *s = programs.sections().at(i);
        ours << QStringLiteral("%1 %2 %3").arg(s->address(), 8, 16, QLatin1Char('0')).arg(s->size(), 0, 16)
                    .arg(QString::fromLatin1(s->name()));
    }
    // The loadable segments with bytes in the file, as readelf lists them: physical address and file size.
    const ToolResult peer = runTool("arm-none-eabi-readelf", {"-lW", path});
    ASSERT_EQ(peer.status, 0);
    const ElfSection *data = programs.elf->findSection(QStringLiteral(".data"));
    ASSERT_NE(data, nullptr);
    for (const QString &line : QString::fromLatin1(peer.out).split('\n')) {
        const QStringList f = line.simplified().split(' ');
        // In readelf's wide rows field 3 is the physical address and field 4 the size in the file.
        // The length check comes first, so that short lines are not indexed beyond their end.
        if (f.size() < 6 || f[0] != QLatin1String("LOAD") || f[4].toULongLong(nullptr, 16) == 0)
            continue;
        const uint64_t address = f[3].toULongLong(nullptr, 16);
        theirs << QStringLiteral("%1 %2 %3").arg(address, 8, 16, QLatin1Char('0')).arg(f[4].toULongLong(nullptr, 16), 0, 16)
                      .arg(address == data->sh_addr ? QStringLiteral(".data") : QString());
    }
    EXPECT_EQ(ours, theirs);
    // Two empty lists would also be equal, so this makes sure that segments were really found.
    EXPECT_GE(ours.size(), 2);

    ElfDwarfFile sections{Path(smallProgramElf())};
    sections.open(false, 0, false, false, true, 0);
    QStringList names;
    for (int i = 0; i < sections.sections().count(); ++i)
        names << QString::fromLatin1(sections.sections().at(i)->name());
    EXPECT_TRUE(names.contains(QStringLiteral(".text")));
    EXPECT_TRUE(names.contains(QStringLiteral(".data")));
    // The program has a zeroed array, but .bss has no bytes in the file to load.
    EXPECT_FALSE(names.contains(QStringLiteral(".bss")));
}

TEST(ProgramFilesTest, RelocatedProgramsMoveAbsoluteWordsAndMovwMovtPairsBelowTheLimit)
{
    // Relocations kept in the executable; pure code loads addresses with MOVW/MOVT.
    static const QByteArray source = "int low = 1;\n"
                                     "int *pointer = &low;\n"
                                     "int *address(void) { return &low; }\n"
                                     "int main(void) { return *address() + *pointer; }\n";
    const QString path = buildArmProgram("relocated", source, {"-O1", "-mpure-code", "-Wl,-q"});
    ASSERT_FALSE(path.isEmpty());
    ElfDwarfFile plain{Path(path)};
    plain.open(false, 0, false, false, false, 0);
    const ElfSymbol *pointer = plain.elf->findSymbol(QStringLiteral("pointer"));
    const ElfSymbol *low = plain.elf->findSymbol(QStringLiteral("low"));
    ASSERT_TRUE(pointer && low);
    EXPECT_EQ(wordAt(plain.sections(), pointer->address()), uint32_t(low->address()));

    const ElfSymbol *function = plain.elf->findSymbol(QStringLiteral("address"));
    const uint64_t dataStart = plain.elf->findSection(QStringLiteral(".data"))->sh_addr;
    const uint64_t codeStart = plain.elf->findSection(QStringLiteral(".text"))->sh_addr;
    // Values and program images move by 0x10 unless they lie at or above the limit.
    for (uint64_t limit : {uint64_t(0), dataStart, low->address() + 1}) {
        SCOPED_TRACE(limit);
        auto shift = [&](uint64_t a) { return limit == 0 || a < limit ? 0x10 : 0; };
        ElfDwarfFile moved{Path(path)};
        moved.open(false, 0x10, false, false, false, limit);
        const uint64_t lowAddress = low->address() + shift(low->address());
        // An image moves as a whole, judged by its start, while the stored value is judged by
        // low's own address. So the place of the word uses shift(dataStart), even if pointer
        // itself lies at or above the limit.
        EXPECT_EQ(wordAt(moved.sections(), pointer->address() + shift(dataStart)), uint32_t(lowAddress));
        // The MOVW/MOVT pair in address() loads the moved address; its register is kept.
        const uint64_t code = function->address() + shift(codeStart);
        const uint32_t first = wordAt(moved.sections(), code), second = wordAt(moved.sections(), code + 4);
        const uint32_t original = wordAt(plain.sections(), function->address());
        // Gathers the 16-bit immediate that the Thumb encoding scatters over two halfwords, the
        // first being the low half of the word. For 0x2034F241, h0 is 0xF241 and h1 is 0x2034:
        // 0x1000, 0, 0x200 and 0x34 join to 0x1234.
        auto imm = [](uint32_t words) {
            const uint16_t h0 = uint16_t(words), h1 = uint16_t(words >> 16);
            return uint32_t(((h0 & 0xF) << 12) | ((h0 & 0x400) << 1) | ((h1 & 0x7000) >> 4) | (h1 & 0xFF));
        };
        EXPECT_EQ((imm(second) << 16 | imm(first)), uint32_t(lowAddress));
        // Bits 24 to 27 of the word are the destination register, which patching the immediate
        // must leave alone.
        EXPECT_EQ(first & 0x0F00'0000, original & 0x0F00'0000);
    }
}

TEST(ProgramFilesTest, ImageReadsAndElfTest)
{
    ElfDwarfFile file{Path(smallProgramElf())};
    file.open(true, 0, false, false, false, 0);
    const ElfSymbol *counter = file.elf->findSymbol(QStringLiteral("counter"));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(file.readWord(counter->address()), 3u);
    EXPECT_EQ(file.readByte(counter->address()), 3);
    // The bytes of 3 are 03 00 00 00, so the halfword one byte in is zero; the read need not be
    // aligned.
    EXPECT_EQ(file.readHalfword(counter->address() + 1), 0);
    // No image covers this address: a byte read gives -1, a word read all ones.
    EXPECT_EQ(file.readByte(0xFFFFFFF0), -1);
    EXPECT_EQ(file.readWord(0xFFFFFFF0), 0xFFFFFFFFu);
    EXPECT_EQ(file.stackUsage(file.elf->findSymbol(QStringLiteral("main")), false), 0xFFFFFFFFu);
    EXPECT_NE(file.stackUsage(file.elf->findSymbol(QStringLiteral("main")), true), 0xFFFFFFFFu);

    // Starts as true, so that the false below shows the call has set it.
    bool elf64 = true;
    EXPECT_TRUE(isElfFile(Path(smallProgramElf()), elf64));
    EXPECT_FALSE(elf64);
    // The literal is split because E is a hex digit and would otherwise be taken into the \x7f
    // escape. Four magic bytes without the rest of the header are not enough for an ELF file.
    EXPECT_FALSE(isElfFile(Path(scratchFile("short.elf", "\x7f" "ELF")), elf64));
    EXPECT_FALSE(isElfFile(Path(scratchPath("absent")), elf64));
}
