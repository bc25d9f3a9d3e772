#include "ElfDisassemblyCodeEdit.h"

#include "ElfDwarfHalvaneWindow.h"

#include <base/core/HException.h>
#include <debugger/programs/ElfDwarfFile.h>
#include <elf/ElfFile.h>
#include <gui/dialogs/CorvelMessageBox.h>

#include <cctype>

ElfDisassemblyCodeEdit::~ElfDisassemblyCodeEdit() = default;

void ElfDisassemblyCodeEdit::showError(const QString &text, const QString &detail)
{
    CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), text, detail, 1);
}

void ElfDisassemblyCodeEdit::hexDump(const ElfSection *section, QStringList &lines, DisassemblyLineMap &map)
{
    const uint64_t size = section->sh_size;
    for (uint64_t row = 0; row * 16 < size; ++row) {
        QString bytes, characters;
        for (uint64_t i = row * 16; i < row * 16 + 16; ++i) {
            if (i < size) {
                const unsigned char b = section->data[i];
                bytes += QStringLiteral(" %1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
                characters += std::isprint(b) ? QChar(b) : QChar('.');
            } else {
                bytes += QStringLiteral("   ");
                characters += QLatin1Char(' ');
            }
        }
        lines << bytes + QStringLiteral("  ") + characters;
        map.addLine(lines.size(), uint32_t(section->sh_addr + row * 16), 2);
    }
}

bool ElfDisassemblyCodeEdit::refresh(bool reportErrors)
{
    ElfDwarfFile *file = nullptr;
    try {
        file = window->acquireViewFile(path);
        if (!file)
            throw HException(path.absoluteFilePath().toLocal8Bit().toStdString());
        lineMap = std::make_unique<DisassemblyLineMap>();
        QStringList lines;
        if (window->showElfHeader()) {
            window->writeElfHeader(file, lines);
            file->elf->programHeaderLines(lines);
            file->elf->sectionHeaderLines(lines);
            file->stackSizeLines(lines);
            lines << QString();
        }
        for (uint32_t i = 0; i < file->elf->sectionCount(); ++i) {
            const ElfSection *s = file->elf->section(i);
            if (s->sh_type != SHT_PROGBITS || s->sh_size == 0 || !s->data)
                continue;
            if (s->sh_flags & SHF_EXECINSTR) {
                lines << QStringLiteral("section ") + s->name();
                window->disassemble(file, s, &lines, lineMap.get());
                lines << QString();
            } else if ((s->sh_flags & SHF_ALLOC) && s->name() != QLatin1String(".interp")) {
                lines << QStringLiteral("section ") + s->name();
                hexDump(s, lines, *lineMap);
                lines << QString();
            }
        }
        textLines = lines;
        window->releaseViewFile(file);
        return true;
    } catch (const HException &e) {
        if (reportErrors)
            showError(QStringLiteral("Error disassembling"), QString::fromLocal8Bit(e.message.c_str()));
        if (file)
            window->releaseViewFile(file);
        refreshDisplay();
        return false;
    }
}
