// The editor's undo, clipboard and macro command slots.
#include "CodeEdit.h"

#include <buffer/CodeEditLineAnnotation.h>
#include <commands/CodeEditCommandIds.h>
#include <gui/clipboard/CorvelClipboard.h>

void CodeEdit::copyLink()
{
    // Recorded before the link is looked up, so the command is noted even when the caret is not on
    // a link.
    recordCommand(CodeEditCommand::CopyLink);
    CodeEditLine *line = lines.line(caretLine);
    auto *link = line ? dynamic_cast<CodeEditLineParserLinkAnnotation *>(
                            line->findAnnotation(CodeEditLineAnnotation::ParserLink, caretColumn))
                      : nullptr;
    if (!link)
        return;
    const QString url = link->url.toString();
    CorvelClipboard::copy(url, false, 0);
    emit textCopied(url);
    emitMessage(QStringLiteral("Link copied to clipboard"));
}

void CodeEdit::bookmarkClearAll()
{
    beginEdit();
    // Clears the bookmark bit alone and leaves the other flags of the line as they are.
    for (CodeEditLine *line = lines.firstLine(); line; line = lines.nextLine())
        line->flags &= ~quint32(CodeEditLine::Bookmark);
    endEdit(RepaintAll);
}

void CodeEdit::clear()
{
    beginEdit();
    clearSelection();
    lines.clear();
    // The editor always holds a line for the caret.
    lines.appendLine(QString());
    placeCaret({0, 0});
    // The undo steps refer to text that is gone, so they are dropped, and the empty buffer then
    // counts as saved. Both follow the new line and the caret, so neither step stays in the
    // history.
    clearUndoHistory();
    markSaved();
    clearBreakpointMarkers();
    linesChanged();
    endEdit(RepaintAll);
}
