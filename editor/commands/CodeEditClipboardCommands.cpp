// The editor's cut, copy and paste commands, the paste-as and convert commands, and pasting from the
// clipboard ring.
#include <widget/CodeEdit.h>

#include <text/CodeEditLiterals.h>

#include <gui/actions/GuiSettings.h>
#include <gui/clipboard/ClipboardRingWindow.h>
#include <gui/clipboard/CorvelClipboard.h>
#include <settings/EnvironmentPropertyValue.h>

namespace {

constexpr int CutKind = 1;
constexpr int PasteKind = 2;
constexpr int ConvertKind = 23;
constexpr int Drop = ClearSelection | ClearBlockSelection;

} // namespace

bool CodeEdit::clipboardHoldsBlock() const
{
    return CorvelClipboard::instance()->isColumnBlock();
}

// Stays quiet while an edit is open, so a command run inside a larger one reports nothing. For the
// same reason callers send their message after endEdit, when their own edit no longer counts.
void CodeEdit::emitMessage(const QString &text)
{
    if (editDepth() == 0)
        emit message(text);
}

// Cutting -----------------------------------------------------------------------------------------

void CodeEdit::cutSelection(bool append)
{
    if (!checkEditable())
        return;
    // With nothing selected, cutAction decides: 1 cuts the caret's line, 2 cuts the word, and
    // other values do nothing.
    if (!hasSelection()) {
        const int action = cutAction;
        if (action == 1) {
            cutLine(append);
        } else if (action == 2) {
            // The call below runs only once a selection exists; without that test it would come
            // back to this branch and recurse without end.
            selectWordAtCaret(true);
            if (hasSelection())
                cutSelection(append);
        }
        return;
    }
    beginEdit(0, CutKind);
    // The caret may stand past the end of its line or of the document. The missing space is
    // created first, within the same edit, so undo removes it together with the cut.
    padToPosition(caretPosition());
    const QString text = selectedText();
    // The block mark travels with the text, so that a later paste can ask clipboardHoldsBlock and
    // insert the pieces row by row.
    CorvelClipboard::copy(text, append, selectionMode == BlockSelection ? CorvelClipboard::ColumnBlockKind : 0);
    emit textCut(text);
    deleteSelection();
    endEdit(ClearSelection | RepaintAll);
    emitMessage(QStringLiteral("Selection cut to clipboard"));
}

void CodeEdit::cutLine(bool append)
{
    if (!checkEditable())
        return;
    if (hasSelection()) {
        // A selection is widened to whole lines and handed to cutSelection, which calls back here
        // only when nothing is selected.
        selectWholeLines();
        cutSelection(append);
        return;
    }
    beginEdit(Drop, CutKind);
    const QString text = lines.lineText(caretLine) + QLatin1Char('\n');
    CorvelClipboard::copy(text, append, 0);
    emit textCut(text);
    // The range runs to the start of the next line, so the break goes too. On the last line
    // deleteText clamps the end to the document: the text goes, but an empty line stays, although
    // the clipboard text still ends in a break.
    deleteText({caretLine, 0}, {caretLine + 1, 0}, true);
    endEdit(RepaintAll);
    emitMessage(append ? QStringLiteral("Line cut and appended to clipboard") : QStringLiteral("Line cut to clipboard"));
}

void CodeEdit::cut()
{
    // The public commands record their number and leave the work to the bool overloads, so a cut
    // that passes through several of those is recorded once.
    recordCommand(11);
    cutSelection(false);
}

void CodeEdit::cutAppend()
{
    recordCommand(12);
    cutSelection(true);
}

void CodeEdit::cutLines()
{
    recordCommand(13);
    cutLine(false);
}

void CodeEdit::cutLinesAppend()
{
    recordCommand(14);
    cutLine(true);
}

void CodeEdit::cutMarkedLines(bool append)
{
    if (!checkEditable())
        return;
    beginEdit(Drop, CutKind);
    documentStart();
    QList<int> marked;
    // Clearing the mark lets the search start again from the same line; copyMarked keeps the marks
    // and has to go on from line + 1.
    for (int line = nextMarkedLine(0, 1); line >= 0; line = nextMarkedLine(line, 1)) {
        marked.append(line);
        lines.setLineFlags(line, lines.lineFlags(line) & ~1u);
    }
    QString text;
    // The text is gathered before the first deletion, while the collected line numbers still hold.
    for (const int line : marked)
        text += lines.lineText(line) + QLatin1Char('\n');
    for (int k = 0; k < marked.size(); ++k)
        deleteText({marked[k] - k, 0}, {marked[k] - k + 1, 0}, true);
    endEdit(RepaintAll);
    emit textCut(text);
    CorvelClipboard::copy(text, append, 0);
    emitMessage(QStringLiteral("Marked lines cut to clipboard"));
}

void CodeEdit::cutMarked()
{
    recordCommand(15);
    cutMarkedLines(false);
}

void CodeEdit::cutMarkedAppend()
{
    recordCommand(16);
    cutMarkedLines(true);
}

// Copying -----------------------------------------------------------------------------------------

void CodeEdit::finishCopy(const QString &text, bool append, bool block, const QString &message)
{
    CorvelClipboard::copy(text, append, block ? CorvelClipboard::ColumnBlockKind : 0);
    emit textCopied(text);
    emitMessage(message);
}

void CodeEdit::copy(bool append)
{
    if (hasSelection()) {
        finishCopy(selectedText(), append, selectionMode == BlockSelection,
                   append ? QStringLiteral("Selection appended to clipboard")
                          : QStringLiteral("Selection copied to clipboard"));
        return;
    }
    // Mirrors cutSelection: 1 copies the line, 2 the word at the caret, and other values leave the
    // clipboard alone.
    if (copyAction == 1) {
        copyLines(append);
    } else if (copyAction == 2) {
        // On a blank line there is no word, and so nothing to copy.
        selectWordAtCaret(true);
        if (hasSelection())
            copy(append);
    }
}

void CodeEdit::copyLines(bool append)
{
    if (hasSelection()) {
        // The widened selection stays, as nothing here narrows it again.
        selectWholeLines();
        copy(append);
        return;
    }
    finishCopy(lines.lineText(caretLine) + QLatin1Char('\n'), append, false,
               append ? QStringLiteral("Line appended to clipboard") : QStringLiteral("Line copied to clipboard"));
}

void CodeEdit::copyMarked(bool append)
{
    QString text;
    for (int line = nextMarkedLine(0, 1); line >= 0; line = nextMarkedLine(line + 1, 1))
        text += lines.lineText(line) + QLatin1Char('\n');
    finishCopy(text, append, false,
               append ? QStringLiteral("Marked lines appended to clipboard")
                      : QStringLiteral("Marked lines copied to clipboard"));
}

void CodeEdit::copy()
{
    recordCommand(17);
    copy(false);
}

void CodeEdit::copyAppend()
{
    recordCommand(18);
    copy(true);
}

void CodeEdit::copyLines()
{
    recordCommand(19);
    copyLines(false);
}

void CodeEdit::copyLinesAppend()
{
    recordCommand(20);
    copyLines(true);
}

void CodeEdit::copyMarked()
{
    recordCommand(21);
    copyMarked(false);
}

void CodeEdit::copyMarkedAppend()
{
    recordCommand(22);
    copyMarked(true);
}

// Pasting -----------------------------------------------------------------------------------------

void CodeEdit::pasteText(int number, const QString &text)
{
    recordCommand(number);
    if (!checkEditable())
        return;
    QString normal = text;
    // The pair has to be replaced first: "a\r\nb" becomes "a\nb", whereas replacing single returns
    // first would yield two breaks.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    beginEdit(0, PasteKind);
    // Deletion and insertion share one edit, so a single undo brings the old text back. After a
    // block the caret is left as a block of no width over the same rows, and the paste then works
    // on those rows.
    if (hasSelection())
        deleteSelection();
    if (!text.isEmpty())
        insertClipboardText(normal);
    endEdit(RepaintAll | CloseSuggestions);
    if (!text.isEmpty())
        emitMessage(QStringLiteral("Inserted from the clipboard"));
}

void CodeEdit::paste()
{
    // Each paste is its own step: recorded, checked, undone and reported on its own.
    for (int n = takeRepeatCount(); n > 0; --n)
        pasteText(31, CorvelClipboard::instance()->text());
}

void CodeEdit::pasteAsString()
{
    pasteText(32, CodeEditLiterals::makeString(CorvelClipboard::instance()->text()));
}

void CodeEdit::pasteAsComment()
{
    pasteText(33, CodeEditLiterals::makeComment(CorvelClipboard::instance()->text()));
}

void CodeEdit::pasteAsHTML()
{
    pasteText(34, CodeEditLiterals::makeHTML(CorvelClipboard::instance()->text()));
}

void CodeEdit::convertToString()
{
    recordCommand(36);
    if (!checkEditable() || !hasSelection())
        return;
    // The literal is inserted as running text, so block mode is dropped before the selection is
    // read. convertToHTML keeps the mode and lets replaceSelection write a block row by row.
    setSelectionMode(StreamSelection);
    beginEdit(0, ConvertKind);
    const QString literal = CodeEditLiterals::makeString(selectedText());
    deleteSelection();
    insertTextAtCaret(literal);
    endEdit(Drop);
}

void CodeEdit::convertToHTML()
{
    recordCommand(37);
    if (!checkEditable() || !hasSelection())
        return;
    beginEdit(0, ConvertKind);
    replaceSelection(CodeEditLiterals::makeHTML(selectedText()));
    endEdit(Drop);
}

// The clipboard ring ------------------------------------------------------------------------------

void CodeEdit::pasteAll()
{
    recordCommand(35);
    if (!checkEditable())
        return;
    beginEdit(0, PasteKind);
    if (hasSelection())
        deleteSelection();
    // Without a ring window the text is empty, and the command only deletes the selection.
    const QString text = clipboardRingWindow ? clipboardRingWindow->allFragmentsText() : QString();
    if (!text.isEmpty())
        insertTextAtCaret(text);
    endEdit(RepaintAll);
    if (!text.isEmpty())
        emitMessage(QStringLiteral("Inserted from the clipboard ring"));
}

void CodeEdit::cycleClipboardRing()
{
    if (!checkEditable())
        return;
    ClipboardRingWindow *ring = clipboardRingWindow;
    // Without a ring there is nothing to paste, and the clipboard keeps what it holds.
    if (!ring)
        return;
    beginEdit(0, PasteKind);
    // Suppose the current entry is "b". The first call pastes and selects it; the second finds "b"
    // selected, deletes it, steps to the previous entry and pastes that.
    QString text = ring->currentFragmentText();
    // A selection that is the current entry is what the last cycle pasted: the next older replaces it.
    if (hasSelection() && selectedText() == text) {
        deleteSelection();
        ring->selectPreviousFragment();
        text = ring->currentFragmentText();
    }
    // Remembered before the insertion moves the caret. Selecting the pasted range is what lets the
    // next call recognise its own text.
    const CodeEditBufferPosition start = caretPosition();
    insertTextAtCaret(text);
    // The clipboard follows the ring, so an ordinary paste afterwards inserts the same entry.
    CorvelClipboard::instance()->setText(text, 0);
    selectRange(start, caretPosition(), true);
    endEdit(RepaintAll);
}
