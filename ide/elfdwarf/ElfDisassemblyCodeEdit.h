#pragma once
// The text of the ELF file view: optionally the header tables, then every loaded data section as a
// hex dump and every code section as a listing, with the line map that ties lines to addresses.
// The window's disassembly view shows it in a read-only editor.
#include "base/core/DisassemblyLineMap.h"
#include "base/core/Path.h"

#include <QStringList>
#include <memory>

class ElfDwarfHalvaneWindow;
class ElfSection;

class ElfDisassemblyCodeEdit
{
public:
    ElfDisassemblyCodeEdit(ElfDwarfHalvaneWindow *window, const Path &path) : window(window), path(path) {}
    virtual ~ElfDisassemblyCodeEdit();

    // Rebuilds the text; false after a failure, which is shown only when reportErrors is set.
    bool refresh(bool reportErrors);
    // The hex rows of a data section.
    static void hexDump(const ElfSection *section, QStringList &lines, DisassemblyLineMap &map);

    // The message box of a failure and the display refresh after it.
    virtual void showError(const QString &text, const QString &detail);
    virtual void refreshDisplay() {}

    ElfDwarfHalvaneWindow *window;
    Path path;
    QStringList textLines;
    std::unique_ptr<DisassemblyLineMap> lineMap;
};
