// The editor's search engine: line-by-line search with the shared find options, the highlight of
// every match, and replacing one match or all of them as one undo step.
#include <widget/CodeEdit.h>
#include <widget/EditorSettingValue.h>

#include <input/CodeEditHost.h>

#include <commands/CodeEditFindDialog.h>
#include <commands/CodeEditReplaceAction.h>

#include <gui/combos/FindComboBox.h>

#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

namespace {

// Passed to beginEdit() as the kind of the group by both replaceNext() and replaceAll().
constexpr int ReplaceAllKind = 4;

// A missing setting and an empty history both give an empty string, because value(0) on an empty
// list returns a default QString instead of failing.
QString newestEntry(const char *key)
{
    const EnvironmentPropertyValue *value = editorSetting(key);
    return value ? value->stringListValue().value(0) : QString();
}

// A setting that does not exist counts as switched off.
int flagOf(const char *key, int flag)
{
    const EnvironmentPropertyValue *value = editorSetting(key);
    return value && value->boolValue() ? flag : 0;
}

// The replacement for the match of the pattern at a column, with its captures filled in.
QString expandedReplacement(QRegExp pattern, const QString &line, int column, const FindParameters &parameters)
{
    // Outside regular expression mode the replacement is taken literally, so backslash sequences
    // in it stay as typed.
    if (!(parameters.flags & SearchRegularExpression))
        return parameters.replaceText;
    // The painter runs the same pattern, so the captures are taken again from this match.
    pattern.indexIn(line, column);
    return QTx::substituteCaptures(pattern, parameters.replaceText);
}

} // namespace

// Flags are assigned, not merged, so anything the caller put there before is lost. Direction,
// wrapping and reporting are not settings; callers add those bits after this call.
void CodeEditFindCommands::currentFindParameters(FindParameters &parameters) const
{
    parameters.findText = newestEntry("Text Editor/Find/History");
    parameters.replaceText = newestEntry("Text Editor/Replace/History");
    parameters.flags = flagOf("Text Editor/Find/Match Case", SearchMatchCase) |
                       flagOf("Text Editor/Find/Match Whole Word", SearchWholeWord) |
                       flagOf("Text Editor/Find/Use RegExp", SearchRegularExpression) |
                       flagOf("Find/Greedy RegExp", SearchGreedy);
}

// Searches line by line from the position, selects the first match and returns true. Since each
// line is matched on its own, no match can span a line break. An invalid pattern or a missing
// match returns false and leaves the selection alone.
bool CodeEdit::find(const CodeEditBufferPosition &position, const QString &text, const FindParameters &parameters)
{
    requestRepaint();
    const int flags = parameters.flags;
    const bool backward = flags & SearchBackwards, report = flags & SearchReport;
    int column = position.column;
    // The selection's earlier column replaces the given one, shifted by one so that the match
    // already selected is not found again. With columns 4 to 7 selected, a forward search starts
    // at 5 and a backward one at 3. SearchExactStart keeps the given column.
    if (!(flags & SearchExactStart) && hasSelection())
        column = selection().earlier().column + (backward ? -1 : 1);
    const int count = lines.lineCount();
    const int startLine = qBound(0, position.line, count - 1);
    if (report)
        emit message(QStringLiteral("Ready"));
    QRegExp pattern = QTx::searchRegExp(text, flags);
    // Stored before the validity check and whatever the outcome, because highlightMatchCount(),
    // highlightMatchIndex() and replaceNext() work from the last pattern searched. Whole word is
    // kept apart since the match functions take it as a separate argument.
    highlightPattern = pattern;
    highlightFlags = flags & SearchWholeWord;
    if (!pattern.isValid()) {
        if (report)
            emit error(FindParameters::patternError(pattern));
        return false;
    }
    bool wrapped = false;
    for (int line = startLine;;) {
        QString matched;
        const int index = QTx::findMatch(pattern, lines.lineText(line), column, !backward, flags & SearchWholeWord, matched);
        if (index >= 0) {
            selectRange({line, index}, {line, index + int(matched.size())}, true);
            ensureCaretVisible(true);
            return true;
        }
        if (wrapped) {
            if (report)
                emit error(QStringLiteral("Can't find '%1'").arg(text));
            return false;
        }
        line += backward ? -1 : 1;
        if (line >= count || line < 0) {
            if (!(flags & SearchWrap))
                return false;
            line = line < 0 ? count - 1 : 0;
            if (report)
                emit note(backward ? QStringLiteral("Passed the start of file") : QStringLiteral("Passed the end of file"));
        }
        // The start line is searched once more in full after wrapping, then the search gives up.
        wrapped = line == startLine;
        // The starting column applies to the first line only; later lines are searched whole, from
        // the end when going backwards.
        column = backward ? lines.lineText(line).size() : 0;
    }
}

// Only the length and line breaks of oldText steer the change; the buffer is not compared with it,
// so the caller must pass what really stands at the position. The flag is called rec because a
// parameter named record would hide the member function called below.
void CodeEditFindCommands::replaceText(const CodeEditBufferPosition &position, const QString &oldText, const QString &newText,
                           bool rec)
{
    if (!checkEditable())
        return;
    // Inside a caller's group this merely nests, which is how replaceAll() gets one undo step for
    // all its matches.
    beginEdit();
    if (oldText.contains(QLatin1Char('\n')) || newText.contains(QLatin1Char('\n'))) {
        // A replace record keeps both texts on one line; across lines the exact undo is a
        // deletion and an insertion.
        deleteText(position, lines.clampToDocument({position.line, position.column + int(oldText.size())}), rec);
        insertText(position, newText, rec);
    } else {
        // These calls change the buffer directly and bypass the recording in deleteText() and
        // insertText(), so the undo record has to be added by hand below.
        lines.deleteText(position, {position.line, position.column + int(oldText.size())});
        setCaretPosition(lines.insertText(position, newText));
        if (rec)
            record(std::make_unique<CodeEditReplaceAction>(oldText, newText, position));
    }
    endTextEdit(0x82);
}

int CodeEditFindCommands::highlightMatchCount()
{
    if (highlightPattern.isEmpty())
        return 0;
    // Matching changes the state a QRegExp keeps about its last match, so the scan runs on a copy.
    QRegExp pattern = highlightPattern;
    int count = 0;
    for (int line = 0; line < lines.lineCount(); ++line)
        count += QTx::countMatches(pattern, lines.lineText(line), 0, highlightFlags & SearchWholeWord);
    return count;
}

// Counts the matches that start at or before the selection's start, which makes the result
// 1-based; 0 means no pattern or no selection. With matches at 0:2, 0:9 and 1:4 and the selection
// starting at 1:4, the result is 3.
int CodeEditFindCommands::highlightMatchIndex()
{
    if (highlightPattern.isEmpty() || !hasSelection())
        return 0;
    QRegExp pattern = highlightPattern;
    const CodeEditBufferPosition at = selection().earlier();
    int index = 0;
    for (int line = 0; line <= at.line && line < lines.lineCount(); ++line) {
        const QString text = lines.lineText(line);
        QString matched;
        for (int i = QTx::findMatch(pattern, text, 0, true, highlightFlags & SearchWholeWord, matched);
             i >= 0 && (line < at.line || i <= at.column);
             i = QTx::findMatch(pattern, text, i + int(matched.size()), true, highlightFlags & SearchWholeWord, matched))
            ++index;
    }
    return index;
}

// Replaces the selection, then moves to the next match; with nothing selected it only searches.
void CodeEdit::replaceNext()
{
    FindParameters parameters;
    currentFindParameters(parameters);
    parameters.flags |= SearchReport | SearchWrap;
    if (hasSelection()) {
        const CodeEditBufferPosition start = selection().earlier();
        // Must be computed before replaceText() runs, since the captures are read from the
        // unchanged line. It uses the pattern of the last find(), the one that made the match.
        const QString replacement =
            expandedReplacement(highlightPattern, lines.lineText(start.line), start.column, parameters);
        const QString selected = selectedText();
        beginEdit(0, ReplaceAllKind);
        replaceText(start, selected, replacement, true);
        // With a selection left, find() would take its column from there instead of from the
        // caret, and could match inside the text just inserted.
        clearSelection();
        endEdit();
    }
    // A second group, so that the replacement's step is already closed when the search moves the
    // caret.
    beginEdit();
    find(caretPosition(), parameters.findText, parameters);
    endEdit(RepaintAll);
}

void CodeEdit::replaceAll(const FindParameters &parameters)
{
    QRegExp pattern = parameters.regExp();
    if (pattern.pattern().isEmpty())
        return;
    const bool inSelection = replaceInSelection;
    // Keeping to a selection that is gone replaces nothing, never the whole document.
    const bool selectionGone = inSelection && !hasSelection();
    const bool block = inSelection && selectionMode == BlockSelection;
    const CodeEditSelection range = inSelection && !selectionGone ? selection() : CodeEditSelection{{0, 0}, lineEndPosition(), 0};
    const CodeEditBufferPosition first = range.earlier();
    // A last line of -1 keeps the loop from running at all.
    const int lastLine = selectionGone ? -1 : range.later().line;
    // The anchors of a block may be any two opposite corners, so its column limits are taken
    // separately from the order of the positions.
    const int left = qMin(range.anchor0.column, range.anchor1.column);
    const int right = qMax(range.anchor0.column, range.anchor1.column);
    int endColumn = range.later().column;
    const bool wholeWord = parameters.flags & SearchWholeWord;
    int count = 0;
    beginEdit(0, ReplaceAllKind);
    for (int line = first.line; line <= lastLine && line < lines.lineCount(); ++line) {
        int column = block ? left : line == first.line ? first.column : 0;
        while (true) {
            // Read again on each pass, because the previous replacement changed the line.
            const QString text = lines.lineText(line);
            QString matched;
            const int index = QTx::findMatch(pattern, text, column, true, wholeWord, matched);
            if (index < 0)
                break;
            const int end = index + matched.size();
            // A match must fit entirely; one ending exactly on the limit still counts. Without a
            // block, only the last line has a limit.
            if (block ? end > right : line == lastLine && end > endColumn)
                break;
            const QString replacement = expandedReplacement(pattern, text, index, parameters);
            replaceText({line, index}, matched, replacement, true);
            ++count;
            // The selection's end moves with the text before it: with the end at column 10,
            // replacing "ab" by "abcd" moves it to 12.
            if (line == lastLine)
                endColumn += replacement.size() - matched.size();
            // Continuing behind the inserted text keeps a replacement that contains the search
            // text, such as "a" by "aa", from being matched again without end.
            column = index + replacement.size();
        }
    }
    if (selectionGone) {
        endEdit(RepaintAll);
    } else if (inSelection) {
        // Rebuilds the selection with its direction kept: whichever anchor was the later one gets
        // the adjusted end.
        const CodeEditBufferPosition a = range.anchor0 < range.anchor1 ? range.anchor0 : CodeEditBufferPosition(lastLine, endColumn);
        const CodeEditBufferPosition b = range.anchor0 < range.anchor1 ? CodeEditBufferPosition(lastLine, endColumn) : range.anchor1;
        selectRange(a, b, false);
        endEdit(RepaintAll);
    } else {
        endEdit(RepaintAll | ClearSelection | ClearBlockSelection);
    }
    emit message(count == 1 ? QStringLiteral("1 occurrence has been replaced.")
                            : QStringLiteral("%1 occurrences have been replaced.").arg(count));
}

void CodeEdit::replaceAll()
{
    FindParameters parameters;
    currentFindParameters(parameters);
    replaceAll(parameters);
}

void CodeEditFindCommands::findFromCaret(int setFlags, int clearFlags)
{
    FindParameters parameters;
    currentFindParameters(parameters);
    // Clearing comes first, so a flag given in both arguments ends up set.
    parameters.flags = (parameters.flags & ~clearFlags) | setFlags;
    // A match found off screen comes into the middle of the view, not to its edge.
    beginEdit(CentreOnJump);
    codeEdit().find(caretPosition(), parameters.findText, parameters);
    endEdit();
}

void CodeEdit::findNext()
{
    findFromCaret(SearchReport | SearchWrap, SearchBackwards | SearchExactStart);
}

void CodeEdit::findPrev()
{
    findFromCaret(SearchReport | SearchWrap | SearchBackwards, SearchExactStart);
}

// Null when openFindDialog holds nothing or a window of another class.
CodeEditFindDialog *CodeEdit::findDialogWindow() const
{
    return qobject_cast<CodeEditFindDialog *>(openFindDialog.data());
}

void CodeEdit::find()
{
    // With Control held (the find key) the bar opens; from the menu, the dialog.
    if (CodeEditHost::current().incrementalFindFlag())
        findIncremental();
    else
        findDialog();
}

void CodeEdit::findDialog()
{
    runFindDialog(false);
}

void CodeEdit::replace()
{
    runFindDialog(true);
}

void CodeEdit::runFindDialog(bool replaceMode)
{
    auto *dialog = new CodeEditFindDialog(this, replaceMode);
    // Set before exec() so that findDialogWindow() can return the dialog while it is running.
    openFindDialog = dialog;
    // The handlers take nothing from the signals: finding and replacing read their text and
    // options from the settings, so the dialog's entries count only once stored there.
    connect(dialog, &CodeEditFindDialog::findNext, this, [this] { findNext(); });
    connect(dialog, &CodeEditFindDialog::findPrev, this, [this] { findPrev(); });
    connect(dialog, &CodeEditFindDialog::replace, this, [this] { replaceNext(); });
    connect(dialog, &CodeEditFindDialog::markAll, this, QOverload<>::of(&CodeEdit::markAll));
    connect(dialog, &CodeEditFindDialog::replaceAll, this, [this] { replaceAll(); });
    dialog->activateWindow();
    dialog->findBox()->setFocus();
    // Blocks until the dialog closes, while its signals keep acting on this editor; only then may
    // it be deleted.
    dialog->exec();
    delete dialog;
}
