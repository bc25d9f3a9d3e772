// The editor's side of the IDE's editor interfaces: its accessors, printing, closing and location.
#include "CodeEdit.h"

#include <documents/CodeEditDocument.h>
#include <view/CodeEditView.h>

#include <base/core/ProductInformation.h>
#include <buffer/CodeEditLine.h>

#include <QPainter>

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
    if (readOnly == LockedReadOnly && !force)
        return;
    readOnly = state;
    document->setReadOnlyState(state);
}

unsigned long long CodeEdit::undoPosition() const
{
    return undoStack.empty() ? 0 : undoStack.back()->serial;
}

bool CodeEdit::isModified() const
{
    return document->isForcedModified() || savedUndoPosition != undoPosition();
}

void CodeEdit::markSaved()
{
    savedUndoPosition = undoPosition();
    document->markSaved();
    discardBackup();
}

bool CodeEdit::canEdit() const
{
    return readOnly == Writable || (readOnly == ReadOnlyFile && editReadOnly);
}

QString CodeEdit::statusPositionText() const
{
    return QStringLiteral("Ln %1 Col %2").arg(caret.line + 1).arg(caret.column + 1);
}

bool CodeEdit::close(bool alsoDelete)
{
    const int answer = maybeSave();
    if (answer == -1)
        return false;
    const bool closed = QWidget::close();
    // Changes the user chose to drop are not offered back by the next load.
    if (closed && answer == 0)
        document->discardRecoveryFile();
    if (closed && alsoDelete)
        deleteLater();
    return closed;
}

// Every command of the text editor can be given; those that change the text check editing themselves.
bool CodeEdit::isCommandAvailable(int) const
{
    return true;
}

int CodeEdit::addressDigits() const
{
    return ::addressDigits();
}

void CodeEdit::prepare(const PrintContext &context)
{
    printContext = context;
}

void CodeEdit::setPageLayout(const PrintContext &context)
{
    printContext = context;
    pageLines = std::max(1, (context.deviceBottom - context.deviceTop + 1) / std::max(1, lineHeight));
}

int CodeEdit::pageCount()
{
    return (buffer.lineCount() + pageLines - 1) / pageLines;
}

void CodeEdit::printPage(int page)
{
    QPainter *painter = printContext.painter;
    if (!painter)
        return;
    painter->save();
    painter->setFont(printFont);
    const int first = page * pageLines;
    const int last = std::min(buffer.lineCount(), first + pageLines);
    for (int i = first; i < last; ++i)
        if (CodeEditLine *line = buffer.line(i))
            painter->drawText(printContext.deviceLeft, printContext.deviceTop + (i - first) * lineHeight + ascent,
                              line->text);
    painter->restore();
}

// The IDE-wide search reaches the editors once the history manager that collects its results is there.
void CodeEdit::spotlightFind(const QString &, HistoryManager *) {}

Bookmark CodeEdit::currentLocation()
{
    return Bookmark(document->fileName(), caret.line, caret.column, QString(), 0);
}

void CodeEdit::flushPendingRepaints()
{
    if (!pendingRepaints)
        return;
    for (CodeEditView *v : views) {
        if (!v)
            continue;
        if (pendingRepaints & 1)
            v->update();
        if (pendingRepaints & 2)
            v->update(0, 0, v->textAreaWidth(), v->textAreaHeight());
    }
    pendingRepaints = 0;
}
