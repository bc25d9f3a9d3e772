/*
 * Searches an editor while text is typed and reports the outcome in the search box. A change of
 * text puts the caret back at a stored origin and searches from there; stepping first moves that
 * origin off the current match and then runs the same search. The search does its work between
 * beginEdit and endEdit, takes the match count from the editor's highlight pattern, and sets the
 * status and the step buttons last. The editor is held weakly, so typing and stepping do nothing
 * once it is gone.
 */
#include "CodeEditFindIncrementalDialog.h"

#include <input/CodeEditHost.h>
#include "FindParameters.h"

#include <gui/buttons/CorvelToolButton.h>
#include <gui/edits/SearchBox.h>
#include <gui/paint/FillStyle.h>
#include <view/CodeEditView.h>
#include <widget/CodeEdit.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

// The editor must exist here: its view and caret are read before the weak pointer can guard
// anything.
CodeEditFindIncrementalDialog::CodeEditFindIncrementalDialog(CodeEdit *editor)
    : CorvelFindIncrementalDialog(editor->currentView(), "find-incremental"), editor(editor),
      origin(editor->caretPosition())
{
    setButtons();
}

void CodeEditFindIncrementalDialog::setStatus(const QString &text, bool warning, const QString &badge)
{
    status = text;
    // A long status would cover the typed text: the badge then says less and the tip says it all.
    const QString shown = badge.isEmpty() ? text : badge;
    lineEdit()->setToolTip(badge.isEmpty() ? QString() : text);
    if (warning)
        searchBox()->setBadgeText(shown, FillStyle(QColor(0xFF, 0xD0, 0xD0), QColor(0xA0, 0, 0)));
    else
        searchBox()->setBadgeText(shown);
}

void CodeEditFindIncrementalDialog::setButtons()
{
    // One match leaves nothing to step to. findNext and findPrev still accept a count of 1, and
    // the wrapping search then finds the same match again.
    findNextButton()->setEnabled(matches > 1);
    findPrevButton()->setEnabled(matches > 1);
}

void CodeEditFindIncrementalDialog::setSearchText(const QString &text)
{
    {
        // Without the blocker, setText would signal the change and start the very search this
        // method avoids.
        const QSignalBlocker blocker(lineEdit());
        lineEdit()->setText(text);
    }
    lineEdit()->selectAll();
    FindParameters parameters;
    // Wrap is the sole flag, so the text is marked as a literal whatever search options are in
    // force.
    parameters.flags = SearchWrap;
    parameters.findText = text;
    editor->highlightPattern = parameters.regExp();
    editor->highlightFlags = 0;
    matches = text.isEmpty() ? 0 : editor->highlightMatchCount();
    if (text.isEmpty()) {
        setStatus(QString());
    } else if (matches == 0) {
        setStatus(QStringLiteral("0 of 0"));
        editor->highlightPattern = QRegExp();
    } else {
        setStatus(QStringLiteral("%1 of %2").arg(editor->highlightMatchIndex()).arg(matches));
    }
    editor->refreshViews();
    setButtons();
}

void CodeEditFindIncrementalDialog::restoreOrigin()
{
    editor->clearSelection();
    editor->setCaretPosition(origin);
}

void CodeEditFindIncrementalDialog::search(bool backwards)
{
    if (!editor)
        return;
    const QString text = lineEdit()->text();
    // Reset first, so that empty text, a failed search and a broken pattern all leave a count of
    // 0.
    matches = 0;
    if (text.isEmpty()) {
        setStatus(QString());
        editor->beginEdit();
        restoreOrigin();
        editor->highlightPattern = QRegExp();
        editor->endEdit(RepaintAll);
        setButtons();
        return;
    }
    FindParameters parameters;
    editor->currentFindParameters(parameters);
    // Keeps the four options that decide what matches and drops the rest; direction and wrapping
    // are set here, not taken from the current parameters.
    parameters.flags = (parameters.flags & (SearchMatchCase | SearchWholeWord | SearchRegularExpression | SearchGreedy)) |
                       SearchWrap | (backwards ? SearchBackwards : 0);
    parameters.findText = text;
    editor->beginEdit(CentreOnJump);
    // Starts at the origin, not the caret, which stands at the end of the previous match.
    const bool found = editor->find(origin, text, parameters);
    const QRegExp pattern = editor->highlightPattern;
    if (found)
        matches = editor->highlightMatchCount();
    else
        editor->setCaretPosition(origin);
    // A pattern that does not compile is no search that found nothing: say what is wrong with it.
    int column = 0;
    const QString invalid = FindParameters::patternError(pattern, &column);
    if (!invalid.isEmpty())
        editor->highlightPattern = QRegExp();
    editor->endEdit(RepaintAll);
    if (!invalid.isEmpty())
        setStatus(invalid, true, QStringLiteral("Invalid at column %1").arg(column));
    else if (matches > 0)
        setStatus(QStringLiteral("%1 of %2").arg(editor->highlightMatchIndex()).arg(matches));
    else
        setStatus(QStringLiteral("No match"), true);
    setButtons();
}

void CodeEditFindIncrementalDialog::textChanged()
{
    if (!editor)
        return;
    // Going back to the origin lets a longer text match again where the shorter one did: after "a"
    // is found, typing "b" can still find "ab" at the same place.
    editor->beginEdit();
    restoreOrigin();
    editor->endEdit();
    search(false);
}

void CodeEditFindIncrementalDialog::findNext()
{
    if (!editor || matches < 1)
        return;
    // The caret stands at the end of a found match, so the anchor gives its start; without a valid
    // anchor the caret has to do.
    const CodeEditBufferPosition from = editor->anchor[0].isValid() ? editor->anchor[0] : editor->caretPosition();
    // One column past the match's start, not its end, so overlapping matches are reached: in "aaa"
    // the search for "aa" goes from column 0 to column 1.
    origin = {from.line, from.column + 1};
    editor->setCaretPosition(origin);
    addFindHistory(lineEdit()->text());
    search(false);
}

void CodeEditFindIncrementalDialog::findPrev()
{
    if (!editor || matches < 1)
        return;
    const CodeEditBufferPosition from = editor->anchor[0].isValid() ? editor->anchor[0] : editor->caretPosition();
    // A backward match has to end at or before the origin, so one column before the current start
    // rules the current match out. At column 0 the origin stays on the line's start.
    origin = {from.line, qMax(0, from.column - 1)};
    addFindHistory(lineEdit()->text());
    search(true);
}

bool CodeEditFindIncrementalDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress && editor) {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                               Qt::AltModifier | Qt::MetaModifier);
        if (key->key() == Qt::Key_F && mods == Qt::ControlModifier) {
            key->accept();
            // Closing may delete this bar, so the editor is copied out before the member becomes
            // unreadable.
            QPointer<CodeEdit> target = editor;
            close();
            target->findDialog();
            return true;
        }
        if (key->key() == Qt::Key_F && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
            key->ignore();
            QPointer<CodeEdit> target = editor;
            close();
            // Runs from the event loop after this key event is finished; with the editor as
            // context, the call is dropped if the editor is destroyed first.
            QTimer::singleShot(0, target, [] { CodeEditHost::current().findInFiles(); });
            return true;
        }
    }
    return CorvelFindIncrementalDialog::eventFilter(watched, event);
}
