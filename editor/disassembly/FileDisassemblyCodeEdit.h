#pragma once
// The base of the editors that show the disassembly of a file: a locked read-only listing
// numbered by address, with the line map that relates its lines to addresses. Each kind of file
// view fills the listing and the map in its own generateListing.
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
    virtual bool generateListing() { return true; }
    // Opening the file: the path becomes the editor's and the listing is refreshed.
    bool load(const Path &path) override;
    // The listed file, by which the main window finds the listing again; no document holds it.
    Path filePath() const override;
    // Lists the file again when it changed since the listing was made (a missing or unchanged
    // file keeps the listing); false when listing it failed.
    bool refresh();
    // Null while no listing is loaded.
    const DisassemblyLineMap *map() const { return lineMap.get(); }
    // Marks the line of the instruction that starts at the address; nothing when none does. Editor
    // lines count from 0, the map's listing lines from 1.
    void locateAddress(uint64_t address);
    // A new listing shows its folds.
    using CodeEdit::setLines;
    void setLines(const QStringList &lines) override;

    // The address of the line's instruction in the listing's map; -1 without a map or entry.
    qint64 lineAddress(int line) const override;
    // Run To and Set Next Statement for the address of the caret line, as in the disassembly window.
    // The breakpoint of the line's address; none for a line without one.
    int lineBreakpointState(int line, bool &trace) override;
    void setLineBreakpointState(int line, int state) override;
    bool setRunToBreakpoint() override;
    bool setNextStatement() override;

protected:
    // The located line shows also when no program is being debugged.
    bool debuggerMarkersOn() const override;
    void setLineMap(std::unique_ptr<DisassemblyLineMap> map) { lineMap = std::move(map); }

private:
    std::unique_ptr<DisassemblyLineMap> lineMap;
    DisassemblyCodeEditParser parser;
};
