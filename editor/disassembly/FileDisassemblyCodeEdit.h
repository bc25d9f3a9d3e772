#pragma once
// The base of the editors that show the disassembly of a file: a locked read-only listing
// numbered by address, with the line map that relates its lines to addresses. Each kind of file
// view fills the listing and the map in its own loadDisassembly.
#include "DisassemblyCodeEditParser.h"

#include <widget/CodeEdit.h>

#include <base/core/DisassemblyLineMap.h>

#include <memory>

class FileDisassemblyCodeEdit : public CodeEdit
{
    Q_OBJECT

public:
    // Takes the line map, which may be null until a listing is loaded.
    FileDisassemblyCodeEdit(QWidget *parent, const QString &file, DisassemblyLineMap *lineMap, Qt::WindowFlags flags);
    ~FileDisassemblyCodeEdit() override;

    // Fills the listing and its map; false when that failed. The base keeps the listing it was given.
    virtual bool loadDisassembly() { return true; }
    // Null while no listing is loaded.
    const DisassemblyLineMap *map() const { return lineMap.get(); }
    // Marks the line of the instruction that starts at the address; nothing when none does. Editor
    // lines count from 0, the map's listing lines from 1.
    void locateAddress(uint64_t address);
    int locatedLine() const { return located; }
    // A new listing shows its folds.
    using CodeEdit::setLines;
    void setLines(const QStringList &lines) override;

protected:
    qint64 lineAddress(int line) const override;
    void setLineMap(std::unique_ptr<DisassemblyLineMap> map) { lineMap = std::move(map); }

private:
    std::unique_ptr<DisassemblyLineMap> lineMap;
    DisassemblyCodeEditParser parser;
    int located = -1;
};
