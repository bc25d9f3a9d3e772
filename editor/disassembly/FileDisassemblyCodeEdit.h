#pragma once
// The base of the editors that show the disassembly of a file: a locked read-only listing
// numbered by address, with the line map that relates its lines to addresses.
#include "DisassemblyCodeEditParser.h"

#include <widget/CodeEdit.h>

#include <base/core/DisassemblyLineMap.h>

#include <memory>

class FileDisassemblyCodeEdit : public CodeEdit
{
    Q_OBJECT

public:
    // Takes the line map.
    FileDisassemblyCodeEdit(QWidget *parent, const QString &file, DisassemblyLineMap *lineMap, Qt::WindowFlags flags);
    ~FileDisassemblyCodeEdit() override;

    const DisassemblyLineMap &map() const { return *lineMap; }
    // Marks the line of the instruction that starts at the address; nothing when none does.
    void locateAddress(uint64_t address);
    int locatedLine() const { return located; }

protected:
    qint64 lineAddress(int line) const override;

private:
    std::unique_ptr<DisassemblyLineMap> lineMap;
    DisassemblyCodeEditParser parser;
    int located = -1;
};
