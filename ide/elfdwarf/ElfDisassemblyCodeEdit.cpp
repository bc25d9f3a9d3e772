/*
 * Builds the text of an ELF file's view together with the line map that ties its lines to
 * addresses. A refresh borrows the file from the window, walks the sections in table order, turns
 * code into listings through the window's disassembler and data into hex rows, then gives the file
 * back before installing the result. Text and map are collected in locals, so a failure halfway
 * leaves the earlier content in place.
 */
#include "ElfDisassemblyCodeEdit.h"

#include "ElfDwarfHalvaneWindow.h"

#include <base/core/HException.h>
#include <elf/ElfDwarfFile.h>
#include <elf/ElfFile.h>
#include <gui/dialogs/CorvelMessageBox.h>

#include <cctype>

// 0x100000 is the file views' editor option.
ElfDisassemblyCodeEdit::ElfDisassemblyCodeEdit(ElfDwarfHalvaneWindow *window, const Path &path, QWidget *parent)
    : FileDisassemblyCodeEdit(parent, path.toString(), nullptr, Qt::WindowFlags(0x100000)), elfWindow(window), file(path)
{
}

ElfDisassemblyCodeEdit::~ElfDisassemblyCodeEdit() = default;

void ElfDisassemblyCodeEdit::showError(int kind, const QString &text, const QString &detail)
{
    CorvelMessageBox::ask(kind, QString(), text, detail, 1);
}

void ElfDisassemblyCodeEdit::hexDump(const ElfSection *section, QStringList &lines, DisassemblyLineMap &map)
{
    // A size of 20 at address 0x1000 gives two rows, mapped to 0x1000 and 0x1010; the second holds
    // 4 bytes and 12 blank cells, which keep the character column aligned. A size of 0 adds
    // nothing.
    const uint64_t size = section->sh_size;
    for (uint64_t row = 0; row * 16 < size; ++row) {
        QString bytes, characters;
        for (uint64_t i = row * 16; i < row * 16 + 16; ++i) {
            if (i < size) {
                // The byte stays unsigned because std::isprint is undefined for negative values
                // other than EOF.
                const unsigned char b = section->data[i];
                bytes += QStringLiteral(" %1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
                characters += std::isprint(b) ? QChar(b) : QChar('.');
            } else {
                bytes += QStringLiteral("   ");
                characters += QLatin1Char(' ');
            }
        }
        lines << bytes + QStringLiteral("  ") + characters;
        // The row has already been appended, so lines.size() is its line number counted from 1.
        map.addLine(lines.size(), uint32_t(section->sh_addr + row * 16), 2);
    }
}

bool ElfDisassemblyCodeEdit::refresh(bool reportErrors)
{
    ProjectElement *project = elfWindow->activeProject();
    const QString configuration = elfWindow->buildConfiguration();
    // Declared outside the try block so that the handler can give the file back when a later step
    // throws.
    ElfDwarfFile *elf = nullptr;
    try {
        elf = elfWindow->acquireViewFile(file);
        if (!elf)
            throw HException(file.absoluteFilePath().toLocal8Bit().toStdString());
        auto listingMap = std::make_unique<DisassemblyLineMap>();
        QStringList lines;
        if (elfWindow->showElfHeader()) {
            elfWindow->writeElfHeader(elf, lines);
            elf->elf->programHeaderLines(lines);
            elf->elf->sectionHeaderLines(lines);
            elf->elf->stackSizeTableLines(lines);
            lines << QString();
        }
        for (uint32_t i = 0; i < elf->elf->sectionCount(); ++i) {
            // Sections such as .bss are SHT_NOBITS and have no bytes in the file to show.
            const ElfSection *s = elf->elf->section(i);
            if (s->sh_type != SHT_PROGBITS || s->sh_size == 0 || !s->data)
                continue;
            // Code is tested first because code sections normally carry SHF_ALLOC too and would
            // otherwise be dumped as hex. Sections with neither flag, such as .debug_info, are
            // left out.
            if (s->sh_flags & SHF_EXECINSTR) {
                lines << QStringLiteral("section ") + s->name();
                // An HException for an unsupported machine ends the whole refresh, including
                // sections already listed.
                elfWindow->disassembleSection(project, configuration, elf, s, &lines, listingMap.get());
                lines << QString();
            } else if ((s->sh_flags & SHF_ALLOC) && s->name() != QLatin1String(".interp")) {
                lines << QStringLiteral("section ") + s->name();
                hexDump(s, lines, *listingMap);
                lines << QString();
            }
        }
        elfWindow->releaseViewFile(elf);
        listingMap->sort();
        setLineMap(std::move(listingMap));
        setLines(lines);
        return true;
    } catch (const HException &e) {
        if (reportErrors)
            showError(CorvelMessageBox::Warning, QStringLiteral("Error disassembling"), QString::fromLocal8Bit(e.message.c_str()));
        if (elf)
            elfWindow->releaseViewFile(elf);
        requestRepaint();
        return false;
    }
}
