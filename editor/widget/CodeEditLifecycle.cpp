// The editor's side of the IDE's editor interfaces: its accessors and location.
#include "CodeEdit.h"
#include "SourceLineDebugger.h"

#include <documents/CodeEditDocument.h>
#include <view/CodeEditView.h>

#include <base/core/ProductInformation.h>
#include <gui/help/HistoryManager.h>
#include <buffer/CodeEditLine.h>

// Answers the IDE's questions about an editor: its file, its saved and read-only state, its place
// for history and search, and what the debugger knows about its lines. The modified state is
// worked out by comparing undo positions rather than read from a flag. The debugger is reached
// through one program-wide function that may be unset or return null, and queries then give a
// neutral answer. Repaint requests gather as bits until they are flushed to the views.
Path CodeEdit::filePath() const
{
    return Path(document->fileName());
}

qint64 CodeEdit::fileSize() const
{
    return document->fileSize();
}

void CodeEdit::setReadOnly(int state, bool force)
{
    // A locked editor keeps its state unless the caller forces the change; other states can be
    // replaced without force.
    if (readOnly == LockedReadOnly && !force)
        return;
    readOnly = state;
    document->setReadOnlyState(state);
}

bool CodeEdit::isModified() const
{
    // Undoing back to the position of the last save makes the document unmodified again, unless it
    // is marked as modified by force.
    return document->isForcedModified() || savedUndoPosition != undoPosition();
}

void CodeEdit::markSaved()
{
    savedUndoPosition = undoPosition();
    modified = false;
    document->markSaved();
    discardBackup();
}

bool CodeEdit::canEdit() const
{
    return readOnly == Writable || (readOnly == ReadOnlyFile && editReadOnly);
}

QString CodeEdit::caretPositionText() const
{
    // Finding the caret's line moves the buffer's line cursor.
    return const_cast<CodeEdit *>(this)->statusText();
}

int CodeEdit::addressDigits() const
{
    // The :: picks the global function; the plain name would call this method again without end.
    return ::addressDigits();
}

std::function<SourceLineDebugger *()> CodeEditProgramWide::sourceDebugger;

namespace {
SourceLineDebugger *sessionDebugger()
{
    return CodeEdit::sourceDebugger ? CodeEdit::sourceDebugger() : nullptr;
}
} // namespace

int CodeEdit::debugState() const
{
    SourceLineDebugger *debugger = sessionDebugger();
    return debugger ? debugger->debugState() : 0;
}

bool CodeEdit::debuggerMarkersOn() const
{
    // Markers are withheld once the text has unsaved changes, because the debugger's line numbers
    // belong to the file on disk.
    return debugState() != 0 && !isModified() && !debuggerFileName().isEmpty();
}

QString CodeEdit::debuggerFileName() const
{
    SourceLineDebugger *debugger = sessionDebugger();
    return debugger ? debugger->debuggerFileName(filePath()) : QString();
}

// Takes a line counted from 1, unlike lineAddress(), which takes the index from 0 and adds 1
// itself. The line with index 9 is asked for here as 10.
bool CodeEdit::debuggerHasAddress(int line) const
{
    SourceLineDebugger *debugger = sessionDebugger();
    return debugger && debugger->sourceLineAddress(filePath(), line) >= 0;
}

qint64 CodeEdit::lineAddress(int line) const
{
    SourceLineDebugger *debugger = sessionDebugger();
    return debugger ? debugger->sourceLineAddress(filePath(), line + 1) : -1;
}

void CodeEdit::spotlightFind(const QString &text, HistoryManager *results)
{
    // An empty search text is contained in any name, so it matches each saved editor.
    if (!results || !isSaved() || !fileName.toLower().contains(text.toLower()))
        return;
    Bookmark found(fileName, -1, -1, filePath().fileName(), 1);
    found.setCategory(QStringLiteral("Open Editors"));
    results->addBookmark(found);
}

Bookmark CodeEdit::historyBookmark()
{
    return Bookmark(fileName, caretLine + 1, -1, lines.lineText(caretLine).trimmed(), 0);
}

void CodeEdit::flushPendingRepaints()
{
    if (!pendingRepaints)
        return;
    for (CodeEditView *v : views) {
        if (!v)
            continue;
        // Bit 1 stands for the whole view and bit 2 for its text area; both may be set at once.
        if (pendingRepaints & 1)
            v->update();
        if (pendingRepaints & 2)
            v->update(0, 0, v->textAreaWidth(), v->textAreaHeight());
    }
    pendingRepaints = 0;
}
