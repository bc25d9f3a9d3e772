/*
 * Checks the text dump of call-frame sections against llvm-dwarfdump on small programs compiled
 * during the test. The two dumps are laid out differently, so peerRecords and ourRecords each
 * reduce one to the same short line per record, and the lists are then compared whole. dumpOf
 * loads an ELF file and captures the section's text through written. One test instead compares the
 * section's own dump with the part shown in the whole debug information dump.
 */
#include "DwarfCallFrameSection.h"
#include "DwarfFile.h"
#include "ElfFile.h"
#include "QtPrinters.h"
#include "ToolRun.h"

#include <QRegularExpression>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// One line per record: offset, length, CIE id, kind, then the CIE's parameters or the FDE's
// CIE offset and range, then the number of call-frame instructions.
QStringList peerRecords(const QString &dump)
{
    static const QRegularExpression head(QStringLiteral(
        "^([0-9a-f]{8}) ([0-9a-f]{8,16}) ([0-9a-f]{8}) (CIE|FDE)(?: cie=([0-9a-f]+) pc=([0-9a-f]+)\\.\\.\\.([0-9a-f]+))?"));
    static const QRegularExpression field(QStringLiteral("^  (Version|Code alignment factor|Data alignment factor|"
                                                         "Return address column):\\s+(-?\\d+)"));
    QStringList records;
    QString current;
    int instructions = 0;
    // Ends the record in hand, if there is one. It runs at each new head, at a terminator and
    // after the last line, since the instruction count is known only then.
    auto flush = [&] {
        if (!current.isEmpty())
            records << current + QStringLiteral(" n=") + QString::number(instructions);
        current.clear();
        instructions = 0;
    };
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        const auto h = head.match(line);
        if (h.hasMatch()) {
            flush();
            // Hexadecimal columns become decimal, as on our side. A head "00000010 00000018
            // 00000000 FDE cie=00000000 pc=00000000...00000010" gives "16 24 0 FDE cie=0 pc=0
            // range=16"; the peer prints an end address, so the range is the difference.
            current = QStringLiteral("%1 %2 %3 %4").arg(h.captured(1).toULongLong(nullptr, 16)).arg(h.captured(2).toULongLong(nullptr, 16))
                          .arg(h.captured(3).toULongLong(nullptr, 16)).arg(h.captured(4));
            if (h.captured(4) == QLatin1String("FDE"))
                current += QStringLiteral(" cie=%1 pc=%2 range=%3").arg(h.captured(5).toULongLong(nullptr, 16))
                               .arg(h.captured(6).toULongLong(nullptr, 16))
                               .arg(h.captured(7).toULongLong(nullptr, 16) - h.captured(6).toULongLong(nullptr, 16));
            continue;
        }
        if (line.contains(QLatin1String("ZERO terminator"))) {
            flush();
            continue;
        }
        const auto f = field.match(line);
        // Values are added in the order the peer prints them, which ourRecords has to repeat.
        // Matches outside a record are dropped.
        if (f.hasMatch() && !current.isEmpty())
            current += QLatin1Char(' ') + f.captured(2);
        if (line.trimmed().startsWith(QLatin1String("DW_CFA_")))
            ++instructions;
    }
    flush();
    return records;
}

QStringList ourRecords(const QString &dump, bool ehFrame)
{
    static const QRegularExpression head(QStringLiteral("^offset: 0x([0-9a-f]+) length: (\\d+) cie_id: 0x([0-9a-f]+) "));
    QStringList records;
    for (const QString &record : dump.split(QStringLiteral("\noffset: "), Qt::SkipEmptyParts)) {
        // Splitting removed the "offset: " that the pattern is anchored on, so it is put back. A
        // piece that still does not match is no record and is skipped.
        const auto h = head.match(QStringLiteral("offset: ") + record);
        if (!h.hasMatch())
            continue;
        QString line = QStringLiteral("%1 %2 %3").arg(h.captured(1).toULongLong(nullptr, 16)).arg(h.captured(2))
                           .arg(h.captured(3).toULongLong(nullptr, 16));
        // Takes the first number after the label, without its 0x prefix; a missing label gives an
        // empty string, which converts to 0.
        auto value = [&](const char *label) {
            const QRegularExpression r(QLatin1String(label) + QStringLiteral(":? (0x)?([0-9A-Fa-f]+)"));
            return r.match(record).captured(2);
        };
        if (record.contains(QLatin1String("CIE\n"))) {
            line += QStringLiteral(" CIE %1 %2 %3 %4").arg(value("version"))
                        .arg(value("code_alignment_factor").toULongLong(nullptr, 16))
                        .arg(qint64(value("data_alignment_factor").toULongLong(nullptr, 16)))
                        .arg(value("return_address_register"));
        } else {
            const QRegularExpression cie(QStringLiteral("cie_id: 0x[0-9a-f]+ cie_id: 0x([0-9a-f]+)"));
            line += QStringLiteral(" FDE cie=%1 pc=%2 range=%3")
                        .arg(ehFrame ? cie.match(record).captured(1).toULongLong(nullptr, 16)
                                     : h.captured(3).toULongLong(nullptr, 16))
                        .arg(value("initial_location").toULongLong(nullptr, 16))
                        .arg(value("address_range").toULongLong(nullptr, 16));
        }
        line += QStringLiteral(" n=") + QString::number(record.count(QStringLiteral("DW_CFA_")));
        records << line;
    }
    return records;
}

template <typename Writer>
QString written(Writer write)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&text, &size);
    write(stream);
    // open_memstream sets `text` and `size` reliably only on a flush or close, so the stream is
    // closed before they are read. The buffer is ours to free.
    std::fclose(stream);
    const QString result = QString::fromLatin1(text, int(size));
    std::free(text);
    return result;
}

QString dumpOf(const QString &path, const char *sectionName, bool ehFrame)
{
    ElfFile elf(false, 0, 0);
    elf.load(Path(path));
    DwarfFile dwarf(elf.byteOrder(), !elf.is64());
    dwarf.load(&elf, 0, false, false, true);
    const ElfSection *s = elf.findSection(QLatin1String(sectionName));
    EXPECT_NE(s, nullptr);
    // `elf` and `dwarf` must outlive the writing, which uses the section's data and a pointer to
    // `dwarf`; the text is returned as a copy.
    return written([&](FILE *stream) {
        DwarfCallFrameSection(&dwarf, s->data, int32_t(s->sh_size), s->sh_addr, ehFrame).write(stream);
    });
}

} // namespace

TEST(CallFrameTextTest, DebugFrameRecordsAgreeWithDwarfdump)
{
    const QString source = scratchFile("frames.c", "static int leaf(int x) { return x * 3; }\n"
                                                    "int middle(int a, int b) { int v[8]; v[a & 7] = b; return leaf(v[b & 7]); }\n"
                                                    "int main(void) { return middle(1, 2); }\n");
    // Each level gets its own ELF file, and the trace names the level when a check fails.
    for (const char *level : {"-O0", "-O2"}) {
        SCOPED_TRACE(level);
        const QString elf = scratchPath(QStringLiteral("frames%1.elf").arg(level));
        ASSERT_EQ(runTool("arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb", "-nostdlib", "-Wl,--entry=main", "-g",
                                                level, source, "-o", elf}).status, 0);
        const QStringList peer = peerRecords(QString::fromUtf8(runTool("llvm-dwarfdump-14", {"--debug-frame", elf}).out));
        // One CIE and the FDEs of middle and main make three; leaf may be inlined away at -O2. The
        // minimum also keeps two empty lists from passing as equal.
        ASSERT_GE(peer.size(), 3);
        EXPECT_EQ(ourRecords(dumpOf(elf, ".debug_frame", false), false), peer);
    }
}

// The file's whole dump shows the same records under its "Frame" heading.
TEST(CallFrameTextTest, TheDebugInformationDumpShowsTheRecords)
{
    const QString source =
        scratchFile("dumped.c", "int twice(int x) { return x * 2; }\nint main(void) { return twice(2); }\n");
    const QString path = scratchPath("dumped.elf");
    ASSERT_EQ(runTool("arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb", "-nostdlib", "-Wl,--entry=main", "-g", "-O0",
                                            source, "-o", path}).status, 0);
    ElfFile elf(false, 0, 0);
    elf.load(Path(path));
    DwarfFile dwarf(elf.byteOrder(), !elf.is64());
    dwarf.load(&elf, 0, false, false, true);
    const QString dump = written([&](FILE *stream) { dwarf.dumpDebugInformation(stream); });
    // Cuts out the text between the two headings: all that follows the first "Frame" line, then
    // what precedes "Debugging Information".
    const QString frames =
        dump.section(QStringLiteral("\nFrame\n"), 1).section(QStringLiteral("\nDebugging Information\n"), 0, 0);
    EXPECT_EQ(frames, dumpOf(path, ".debug_frame", false));
    // Without this, two empty texts would satisfy the comparison above.
    EXPECT_TRUE(frames.contains(QStringLiteral("CIE\nversion: ")));
}

TEST(CallFrameTextTest, EhFrameRecordsAgreeWithDwarfdump)
{
    const QString source = scratchFile("host.c", "int f(int x) { return x * 3; }\nint main(void) { return f(2); }\n");
    const QString elf = scratchPath("host.elf");
    // The host's compiler is used here, and its linked start-up code may add records of its own,
    // so the check below asks for a minimum rather than an exact number.
    ASSERT_EQ(runTool("gcc", {"-O0", source, "-o", elf}).status, 0);
    const QString ours = dumpOf(elf, ".eh_frame", true);
    // With this encoding a code address is stored as a signed 4-byte distance from its own
    // position, so the pc values below agree only if that position is added back.
    EXPECT_TRUE(ours.contains(QStringLiteral("REncoding DW_EH_PE_sdata4+DW_EH_PE_pcrel\n")));
    const QStringList peer = peerRecords(QString::fromUtf8(runTool("llvm-dwarfdump-14", {"--eh-frame", elf}).out));
    ASSERT_GE(peer.size(), 2);
    EXPECT_EQ(ourRecords(ours, true), peer);
}
