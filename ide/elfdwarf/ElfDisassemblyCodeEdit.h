#pragma once
// The text of the ELF file view: optionally the header tables, then every loaded data section as a
// hex dump and every code section as a listing, with the line map that ties lines to addresses.
#include <base/core/DisassemblyLineMap.h>
#include <base/core/Path.h>
#include <disassembly/FileDisassemblyCodeEdit.h>

class ElfDwarfHalvaneWindow;
class ElfSection;

class ElfDisassemblyCodeEdit : public FileDisassemblyCodeEdit
{
    Q_OBJECT

public:
    ElfDisassemblyCodeEdit(ElfDwarfHalvaneWindow *window, const Path &path, QWidget *parent = nullptr);
    ~ElfDisassemblyCodeEdit() override;

    // Rebuilds the text; false after a failure, which is shown only when reportErrors is set.
    bool refresh(bool reportErrors);
    using FileDisassemblyCodeEdit::refresh;
    bool generateListing() override { return refresh(true); }
    // The hex rows of a data section.
    static void hexDump(const ElfSection *section, QStringList &lines, DisassemblyLineMap &map);

    // The message box of a failure, of a CorvelMessageBox kind.
    virtual void showError(int kind, const QString &text, const QString &detail);

    ElfDwarfHalvaneWindow *elfWindow;
    Path file;
};
