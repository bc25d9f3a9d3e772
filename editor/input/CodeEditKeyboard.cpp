// The editor's typing road: a key press serves the snippet placeholders and the suggestion list
// first, then the key map and the repeat count, and only then becomes text.
#include <widget/EditorSettingValue.h>

#include <commands/CodeEditCommandIds.h>
#include <commands/CodeEditMacroRecorder.h>
#include <lsp/LanguageServer.h>
#include <lsp/LanguageServerDocument.h>
#include <parsers/CodeEditParser.h>
#include <popups/CodeEditSignatureAndSuggestionPopup.h>
#include <widget/CodeEdit.h>

#include <buffer/CodeEditLineAnnotation.h>

#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>
#include <climits>

namespace {
// The kind is stored with the undo step. typingMerges joins new text only to a step of the typing
// kind, so text typed after a Return starts a step of its own.
constexpr int TypingKind = 9;
constexpr int ReturnKind = 8;
// Meta and the keypad flag are left out, so a digit on the keypad gives the same combination as
// one in the main row.
constexpr int Modifiers = Qt::SHIFT | Qt::CTRL | Qt::ALT;

bool isReturn(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The texts that Auto Surround puts around a stream selection for a typed character.
bool surroundPair(QChar c, QString &opening, QString &closing)
{
    // Either half of a pair triggers it: typing ')' over a selection gives the same result as '('.
    // For other characters the two output texts stay untouched.
    static const struct {
        char key, opening, closing;
    } pairs[] = {{'"', '"', '"'}, {'(', '(', ')'}, {')', '(', ')'}, {'<', '<', '>'},
                 {'>', '<', '>'}, {'{', '{', '}'}, {'}', '{', '}'}};
    for (const auto &pair : pairs)
        if (c == QLatin1Char(pair.key)) {
            opening = QChar(QLatin1Char(pair.opening));
            closing = QChar(QLatin1Char(pair.closing));
            return true;
        }
    return false;
}
} // namespace

int CodeEdit::keyCombination(const QKeyEvent *event)
{
    return event->key() | int(event->modifiers() & Modifiers);
}

void CodeEdit::keyPressEvent(QKeyEvent *event)
{
    // Qt reports key 0 when no known key caused the event. It is swallowed here, before anything
    // below could take its text as typing.
    if (event->key() == 0) {
        event->accept();
        return;
    }
    const int key = keyCombination(event);
    // Escape does not end here: it clears the block and the snippet and then runs through the
    // later stages like any other key.
    if (key == Qt::Key_Escape) {
        clearMultiLineBlock();
        clearSnippetAnnotations();
    }
    if (QWidget *tip = tipPopup(); tip && tip->isVisible()) {
        if (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier))
            dismissEditorPopup();
        else if (event->key() == Qt::Key_Control)
            tip->setWindowOpacity(0.15);
    }
    // The placeholders come first, so Tab inside a snippet moves on to the next one even while the
    // suggestion list is open. Both must run before the key map, which would otherwise take Tab,
    // Return and the arrows.
    if (moveToSnippetPlaceholder(key) || handleSuggestionKey(event, key)) {
        event->accept();
        return;
    }
    const auto found = keyMap.constFind(key);
    if (found != keyMap.constEnd()) {
        // The stored text has one character ahead of the name, as SLOT() produces it: in
        // "1lineUp()" the bracket is at 7, so 6 characters from position 1 give "lineUp".
        const QByteArray name = found.value().mid(1, found.value().indexOf('(') - 1);
        QMetaObject::invokeMethod(this, name.constData());
        event->accept();
        // Reset after the call, so that the command can still read the count; -1 means that no
        // count is being entered.
        repeatCount = -1;
    } else if (repeatCount >= 0 && key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Digits are gathered and not typed while a count is open: starting from 0, the keys 1 and
        // 2 give 1 and then 12.
        repeatCount = repeatCount * 10 + (key - Qt::Key_0);
    } else {
        QString text = event->text();
        const Qt::KeyboardModifiers held = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        const bool middleDot = key == (Qt::CTRL | Qt::SHIFT | Qt::Key_Space);
        // Control with Alt is AltGr; either alone is a command key that no one claimed.
        // Keys such as Escape carry a control character as their text: it is never typed.
        const bool control =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
        // Qt's codes for keys without a character, such as Key_Escape, start at 0x01000000, just
        // above this limit. Control+K without a binding has Control alone held, so it is ignored
        // and left to the parent widget.
        const bool typed = middleDot || (!text.isEmpty() && !control && event->key() <= 0xFFFFFF &&
                                         (held == Qt::NoModifier || held == (Qt::ControlModifier | Qt::AltModifier)));
        if (!typed) {
            event->ignore();
        } else if (checkEditable()) {
            if (middleDot)
                text = QString(QChar(0x00B7));
            if (hideCursorWhenTyping)
                setPointerShape(Qt::BlankCursor);
            typeText(text);
        }
    }
    if (event->isAccepted() && hasSelection())
        requestRepaint();
}

bool CodeEdit::moveToSnippetPlaceholder(int key)
{
    // Qt reports Shift+Tab as Key_Backtab with Shift still set, hence the odd-looking combination.
    if (!snippetLine || !snippetLine->hasAnnotations() || (key != Qt::Key_Tab && key != (Qt::SHIFT | Qt::Key_Backtab)))
        return false;
    QList<CodeEditLineAnnotation *> placeholders;
    snippetLine->annotationsOfKind(CodeEditLineAnnotation::Snippet, placeholders);
    if (placeholders.isEmpty())
        return false;
    const bool forward = key == Qt::Key_Tab;
    // After a jump the placeholder is selected, so the start of the selection tells which one is
    // current. With placeholders at 4, 10 and 18 and the one at 10 selected, Tab goes to 18 and
    // Shift+Tab to 4.
    const int reference = hasSelection() ? selection().earlier().column : caretColumn;
    std::stable_sort(placeholders.begin(), placeholders.end(),
                     [forward](const CodeEditLineAnnotation *a, const CodeEditLineAnnotation *b) {
                         return forward ? a->start < b->start : a->start > b->start;
                     });
    const auto next = std::find_if(placeholders.begin(), placeholders.end(), [&](const CodeEditLineAnnotation *a) {
        return forward ? a->start > reference : a->start < reference;
    });
    // Past the last one it wraps round: the list is sorted in the direction of travel, so first()
    // is the leftmost going forward and the rightmost going back.
    const CodeEditLineAnnotation *target = next != placeholders.end() ? *next : placeholders.first();
    beginEdit();
    // The value INT_MAX marks the final stop: the caret is placed there with nothing selected, and
    // the snippet ends.
    if (target->value == INT_MAX) {
        clearSelection();
        setCaretPosition(caretLineColumn(target->start));
        clearSnippetAnnotations();
    } else {
        selectRange({caretLine, target->start}, {caretLine, target->end()}, true);
    }
    endEdit(RepaintAll);
    return true;
}

// Returning false lets the key go on to the key map and to typing; true means that the list has
// used it up.
bool CodeEdit::handleSuggestionKey(QKeyEvent *event, int key)
{
    QWidget *popup = suggestionPopup();
    if (!popup || !popup->isVisible())
        return false;
    if (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) {
        dismissEditorCompletionPopup();
        return false;
    }
    const char *move = key == Qt::Key_Up         ? "cursorUp"
                       : key == Qt::Key_Down     ? "cursorDown"
                       : key == Qt::Key_PageUp   ? "pageUp"
                       : key == Qt::Key_PageDown ? "pageDown"
                                                 : nullptr;
    // Without a current row Home and End move the caret as usual.
    if (!move && (key == Qt::Key_Home || key == Qt::Key_End) && hasCurrentSuggestionRow())
        move = key == Qt::Key_Home ? "home" : "end";
    if (move) {
        QMetaObject::invokeMethod(popup, move);
        return true;
    }
    if (event->key() == Qt::Key_Control) {
        popup->setWindowOpacity(0.15);
        return false;
    }
    if (event->key() == Qt::Key_Shift)
        return false;
    const int selectionKey = editorIntSetting("Text Editor/Suggestion Selection Key", 2);
    const bool tab = key == Qt::Key_Tab;
    // The setting selects the accepting key: 0 is Return, 1 is Tab, and any other value, including
    // the default 2, allows both.
    const bool accepts = selectionKey == 0 ? isReturn(key) : selectionKey == 1 ? tab : tab || isReturn(key);
    // Tab asks for the first suggestion if none is current, Return does not. If nothing gets
    // inserted the result is false, and the key has its normal effect.
    return accepts && insertCurrentSuggestion(tab);
}

bool CodeEdit::hasCurrentSuggestionRow() const
{
    CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup();
    return popup && popup->hasCurrentSuggestion();
}

bool CodeEdit::insertCurrentSuggestion(bool orFirst)
{
    CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup();
    CodeEditSuggestion *suggestion = popup ? popup->currentSuggestion(orFirst) : nullptr;
    if (!suggestion)
        return false;
    applySuggestion(suggestion);
    return true;
}

void CodeEdit::typeText(const QString &text)
{
    // The text must not be empty; keyPressEvent makes sure of that before it calls.
    const QChar first = text.at(0);
    // Inside a snippet the selected placeholder is meant to be replaced by the typing, so
    // commenting and surrounding are switched off there.
    const bool streamSelection = hasSelection() && selectionMode == StreamSelection && !snippetLine;
    QString opening, closing;
    if (streamSelection && first == QLatin1Char('/') && editorBoolSetting("Text Editor/Auto Comment", false)) {
        toggleCommentSelection();
    } else if (streamSelection && editorBoolSetting("Text Editor/Auto Surround", false) &&
               surroundPair(first, opening, closing)) {
        surround(opening, closing);
    } else {
        // The top step is noted and the merge decided before beginEdit(), since the edit changes
        // both the stack and the caret that typingMerges compares. Typing over a selection does
        // not merge, so it can be undone by itself.
        CodeEditTransaction *previous = undoStack.empty() ? nullptr : undoStack.back().get();
        bool merge = !hasSelection() && typingMerges(text, previous);
        beginEdit(0, TypingKind);
        if (hasSelection())
            del();
        if (isOverwrite()) {
            overwriteText(text);
            ::recordCommand(CodeEditCommand::TypedOverwrite, text);
        } else {
            insertTextAtCaret(text);
            ::recordCommand(CodeEditCommand::TypedText, text);
        }
        smartIndentCaretLine(false);
        int flags = 0;
        const bool serverRunning = hasLanguageServer();
        if (!isMultiLineBlock()) {
            flags = TypedCharacter;
            if (serverRunning && first == server->signatureHelpTrigger())
                flags |= SignatureWhileTyping;
        }
        if (serverDocument) {
            const auto &triggers =
                serverRunning ? server->completionTriggerCharacters() : std::vector<QChar>();
            const bool trigger = std::find(triggers.begin(), triggers.end(), first) != triggers.end();
            // Set before endEdit() and overwritten at each typed text, so that a trigger left from
            // an earlier character is cleared.
            serverDocument->pendingTriggerCharacter = trigger ? first : QChar();
        }
        endEdit(flags);
        if (merge)
            mergeTypingStep(previous);
    }
    // Always matching has matched at the caret when the edit group closed.
    if (mateMatchingMode == MatchWhenTyping)
        updateMateHighlight(first);
}

bool CodeEdit::typingMerges(const QString &text, const CodeEditTransaction *previous) const
{
    // Mode 2 joins all typing and mode 1 starts a new step at a space: "ab cd" becomes the steps
    // "ab" and " cd", because the c joins the step of the space. Other modes join nothing.
    const bool allowed = undoMode == 2 || (undoMode == 1 && text != QLatin1String(" "));
    // A caret that is not where the last typing left it, or a step waiting to be redone, also
    // starts a new step.
    return allowed && redoStack.empty() && previous && previous->kind == TypingKind && previous->caret == caretPosition();
}

void CodeEdit::mergeTypingStep(CodeEditTransaction *previous)
{
    // If the edit left no step of its own, the top is still the previous one, and merging would
    // append it to itself and then remove it.
    if (undoStack.empty() || undoStack.back().get() == previous)
        return;
    CodeEditTransaction::appendActions(*previous, *undoStack.back());
    undoStack.pop_back();
}

// Repeats recorded text with the same undo merging as typeText, but without surrounding, smart
// indent, completion or recording it again.
void CodeEdit::replayTyping(const QString &text, bool overwrite)
{
    CodeEditTransaction *previous = undoStack.empty() ? nullptr : undoStack.back().get();
    const bool merge = typingMerges(text, previous);
    beginEdit(0, TypingKind);
    if (overwrite)
        overwriteText(text);
    else
        insertTextAtCaret(text);
    endEdit();
    if (merge)
        mergeTypingStep(previous);
}

void CodeEdit::overwriteText(const QString &text)
{
    if (!checkEditable())
        return;
    beginEdit();
    if (isMultiLineBlock()) {
        const auto [topLeft, rows, width] = blockGeometry();
        overwriteBlock(topLeft, rows, text, true);
    } else {
        // A caret beyond the end of the line needs the gap filled first, so that the position
        // exists. mid() then stops at the line's end: overwriting "abcd" from column 3 with "XY"
        // replaces just the "d" and gives "abcXY".
        padToPosition(caretPosition());
        replaceText(caretPosition(), lines.lineText(caretLine).mid(caretColumn, text.size()), text, true);
    }
    endEdit(RepaintAll);
}

void CodeEdit::smartIndentCaretLine(bool afterNewline)
{
    if (indentMode != 2 || !lines.parser || !lines.parser->supportsSmartIndent())
        return;
    CodeEditLine *line = lines.line(caretLine);
    // Read before the reparse, so that the effect of the typed character can be told from what the
    // line held already.
    const int changeBefore = line ? line->nestingDelta : 0;
    lines.reparse(parseMode);
    if (caretLine == 0 || !line)
        return;
    const CodeEditLine *above = lines.line(caretLine - 1);
    const int change = line->nestingDelta, changeAbove = above->nestingDelta;
    // The line that opened the block the caret line closes.
    const auto opener = [&] {
        int l = caretLine - 1;
        // Climbs to the nearest line whose depth is no greater than the depth after the caret
        // line. For a "}" at depth 1 with change -1 that is the first line above at depth 0.
        while (l > 0 && lines.line(l)->nestingDepth > line->nestingDepth + change)
            --l;
        return lineIndentWidth(l);
    };
    int target;
    if (!afterNewline) {
        // While typing, the line moves only if the new character lowered its nesting. A "}" on an
        // empty line takes the change from 0 to -1 and moves it; a character typed after that
        // leaves -1 and moves nothing.
        if (change >= changeBefore || (changeAbove >= 0 && change >= 0))
            return;
        target = opener();
    } else if (change < 0 || changeAbove < 0) {
        target = opener();
    } else if (changeAbove > 0) {
        target = lineIndentWidth(caretLine - 1) + indentSize;
    } else {
        // Empty lines say nothing about indentation, so the nearest line with text counts, plus
        // one step if it lies less deep.
        int l = caretLine - 1;
        while (l > 0 && lines.lineText(l).isEmpty())
            --l;
        target = lineIndentWidth(l) + (lines.line(l)->nestingDepth < line->nestingDepth ? indentSize : 0);
    }
    const QString text = line->text;
    // An empty line gets no blanks written into it; the caret alone goes to the target column.
    if (text.isEmpty()) {
        setCaretColumn(target, true);
        return;
    }
    int blanks = 0;
    while (blanks < text.size() && (text[blanks] == QLatin1Char(' ') || text[blanks] == QLatin1Char('\t')))
        ++blanks;
    // Both widths must be measured before the blanks are deleted, because the caret keeps its
    // distance from the text: with the old indent 8, caret at 9 and target 4 it lands at 5. The
    // lower limit 0 is for a caret that stood inside the old indent.
    const int oldIndent = lineIndentWidth(caretLine);
    const int caretView = viewColumn(caretPosition());
    beginEdit();
    deleteText({caretLine, 0}, {caretLine, blanks}, true);
    insertWhitespace({caretLine, 0}, target, true);
    setCaretPosition(bufferPosition(caretLine, qMax(0, caretView + target - oldIndent)), true);
    endEdit();
}

void CodeEdit::enter()
{
    recordCommand(46);
    if (!checkEditable())
        return;
    beginEdit(0, ReturnKind);
    deleteSelection();
    // An empty line has no indent to copy, so the nearest line with text at or above the caret
    // supplies it.
    int reference = caretLine;
    while (reference > 0 && lines.lineText(reference).isEmpty())
        --reference;
    const int indent = lineIndentWidth(reference);
    // Mode 2 is handled here only if the parser cannot indent smartly; otherwise
    // smartIndentCaretLine does it at the end, so the two do not both indent the line.
    const bool indenting = indentMode == 1 || indentMode == 3 ||
                           (indentMode == 2 && !(lines.parser && lines.parser->supportsSmartIndent()));
    if (isOverwrite()) {
        // In overwrite mode Return inserts nothing and just moves the caret to the next line.
        const int next = caretLine + 1;
        setCaretPosition(indenting ? bufferPosition(next, indent) : CodeEditBufferPosition(next, 0), true);
    } else {
        const int length = lines.lineText(caretLine).size();
        if (caretColumn > length)
            setCaretColumn(length);
        const int caretView = viewColumn(caretPosition());
        insertTextAtCaret(QStringLiteral("\n"));
        if (indenting && !lines.lineText(caretLine).isEmpty())
            insertWhitespaceAtCaret(qMin(caretView, indent));
        else if (indenting)
            setCaretColumn(indent, true);
    }
    smartIndentCaretLine(true);
    if (indentMode == 3 && hasLanguageServer())
        serverDocument->requestOnTypeFormatting(QLatin1Char('\n'), tabSize(), !columns.useTabs);
    endEdit();
}

void CodeEdit::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control)
        for (QWidget *popup : {suggestionPopup(), tipPopup()})
            if (popup)
                popup->setWindowOpacity(1.0);
    QWidget::keyReleaseEvent(event);
}

bool CodeEdit::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Straight to the key handling, so that Tab never moves the focus.
        keyPressEvent(static_cast<QKeyEvent *>(event));
        // A key that was ignored is reported as unhandled, so Qt offers it to the parent widget.
        return event->isAccepted();
    case QEvent::InputMethod: {
        const QString commit = static_cast<QInputMethodEvent *>(event)->commitString();
        // Without committed text, as during composition, the event goes to the base class.
        if (commit.isEmpty())
            break;
        insertTextAtCaret(commit);
        return true;
    }
    case QEvent::DeferredDelete:
        // An operation that processes events from inside itself may still be using the editor.
        if (operationDepth && operationDepth() > 0) {
            // Posts the deletion again and swallows this one, so the attempt repeats until no
            // operation is running.
            deleteLater();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// Keeps the focus in the editor and reports the request as handled, so Qt looks for no other
// widget.
bool CodeEdit::focusNextPrevChild(bool)
{
    setFocus(Qt::OtherFocusReason);
    return true;
}
