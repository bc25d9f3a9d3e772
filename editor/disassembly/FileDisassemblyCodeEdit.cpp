/*
 * Presents the listing that generateListing produces for a file, and uses an owned line map to
 * translate between editor lines and addresses. Loading sets the file name and then refreshes,
 * which lists the file again only if its modification time differs from the remembered one.
 * Breakpoint and run commands work through the address of the caret's line.
 */
#include "FileDisassemblyCodeEdit.h"
#include "DisassemblyCodeEdit.h"
#include "DisassemblyWindowIcon.h"

#include <input/CodeEditHost.h>

#include <gui/actions/GuiSettings.h>

#include <QFileInfo>
#include <QIcon>

FileDisassemblyCodeEdit::FileDisassemblyCodeEdit(QWidget *parent, const QString &file, DisassemblyLineMap *map,
                                                 Qt::WindowFlags flags)
    : CodeEdit(parent, flags, 2, false), lineMap(map)
{
    setReadOnly(LockedReadOnly, true);
    setWindowIcon(disassemblyWindowIcon());
    setLineNumberMode(AddressNumbers);
    setFileName(file);
    setSyntaxChecker(nullptr);
    setParser(&parser);
}

FileDisassemblyCodeEdit::~FileDisassemblyCodeEdit()
{
    // The parser goes before the editor that colours with it.
    setParser(nullptr);
}

void FileDisassemblyCodeEdit::locateAddress(uint64_t address)
{
    int line = -1;
    // Without an instruction at the address, the earlier mark and caret stay as they are.
    if (!lineMap || !lineMap->lookupAddress(address, &line))
        return;
    // The map counts listing lines from 1, as the located line does; the editor from 0.
    setLocatedLine(line);
    setCaret({line - 1, 0});
    testCaretVisible(caretPosition(), true);
    requestRepaint();
}

bool FileDisassemblyCodeEdit::debuggerMarkersOn() const
{
    return locatedLine() >= 0 || CodeEdit::debuggerMarkersOn();
}

Path FileDisassemblyCodeEdit::filePath() const
{
    return Path(fileName);
}

bool FileDisassemblyCodeEdit::load(const Path &path)
{
    setFileName(path.toString());
    refresh();
    return true;
}

bool FileDisassemblyCodeEdit::refresh()
{
    const QFileInfo file(fileName);
    // Taken before listing: if the file is written meanwhile, its time differs from this one and
    // the next refresh lists it again.
    const QDateTime changed = file.lastModified();
    if (!file.exists() || changed == modificationTime)
        return true;
    const BusyCursor busy;
    // On failure the remembered time is left alone, so the next refresh tries again.
    if (!generateListing())
        return false;
    // The main window's watch of open files compares with this time and reopens a changed file.
    modificationTime = changed;
    // The address numbering is locked against the option, so it is set here directly.
    lineNumberMode = lineMap && !lineMap->isEmpty() ? AddressNumbers : NoNumbers;
    requestRepaint();
    return true;
}

qint64 FileDisassemblyCodeEdit::lineAddress(int line) const
{
    uint64_t address = 0;
    int byteCount = 0;
    // Both a missing map and a line without an entry give -1, which the run commands above the
    // host call rely on.
    return lineMap && lineMap->lookupLine(line + 1, &address, &byteCount) ? qint64(address) : -1;
}

int FileDisassemblyCodeEdit::lineBreakpointState(int line, bool &trace)
{
    return lineAddressBreakpointState(line, trace);
}

void FileDisassemblyCodeEdit::setLineBreakpointState(int line, int state)
{
    setLineAddressBreakpointState(line, state);
}

bool FileDisassemblyCodeEdit::setRunToBreakpoint()
{
    const int line = caretPosition().line;
    return lineAddress(line) >= 0 && CodeEditHost::current().setRunToBreakpoint(*this, line + 1);
}

bool FileDisassemblyCodeEdit::setNextStatement()
{
    const int line = caretPosition().line;
    return lineAddress(line) >= 0 && CodeEditHost::current().setNextStatement(*this, line + 1);
}

void FileDisassemblyCodeEdit::setLines(const QStringList &lines)
{
    CodeEdit::setLines(lines);
    // Folds are marked on the line objects, so the new lines must be in place first.
    DisassemblyCodeEdit::markSourceFolds(*this);
}
