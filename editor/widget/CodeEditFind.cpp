// The editor's search slot and find commands, and the incremental find bar's opening.
#include "CodeEdit.h"

#include <commands/CodeEditMacroRecorder.h>
#include <find/CodeEditFindIncrementalDialog.h>
#include <view/CodeEditScrollBar.h>
#include <view/CodeEditView.h>

#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

namespace {
EnvironmentPropertyValue *findSetting(const char *key)
{
    EnvironmentSettings *environment = EnvironmentSettings::current();
    return environment ? environment->builtinValue(QLatin1String(key)) : nullptr;
}

bool findOption(const char *key)
{
    EnvironmentPropertyValue *value = findSetting(key);
    return value && value->boolValue();
}

QString newestEntry(const char *key)
{
    EnvironmentPropertyValue *value = findSetting(key);
    return value ? value->stringListValue(true).value(0) : QString();
}
} // namespace

FindParameters CodeEdit::currentFindParameters()
{
    FindParameters parameters;
    parameters.findText = newestEntry("Text Editor/Find/History");
    parameters.replaceText = newestEntry("Text Editor/Replace/History");
    if (findOption("Text Editor/Find/Match Case"))
        parameters.flags |= FindParameters::MatchCase;
    if (findOption("Text Editor/Find/Match Whole Word"))
        parameters.flags |= FindParameters::WholeWord;
    if (findOption("Text Editor/Find/Use RegExp"))
        parameters.flags |= FindParameters::RegularExpression;
    if (findOption("Find/Greedy RegExp"))
        parameters.flags |= FindParameters::Greedy;
    return parameters;
}

bool CodeEdit::find(const CodeEditBufferPosition &position, const QString &text, FindParameters parameters)
{
    requestRepaint();
    const int flags = parameters.flags;
    const bool backwards = flags & FindParameters::Backwards;
    const bool interactive = flags & FindParameters::Interactive;
    int column = position.column;
    if (!(flags & FindParameters::ExactStart) && hasSelection())
        column = selection().earlier().column + (backwards ? -1 : 1);
    const int lines = buffer.lineCount();
    const int startLine = qBound(0, position.line, lines - 1);
    if (interactive)
        emit message(QStringLiteral("Ready"));
    parameters.findText = text;
    highlightPattern = parameters.regExp();
    highlightFlags = quint8(flags & FindParameters::WholeWord);
    if (!highlightPattern.isValid()) {
        if (interactive)
            emit error(FindParameters::patternError(highlightPattern));
        return false;
    }
    bool wrapped = false;
    for (int line = startLine;;) {
        QString matched;
        const int at = QTx::findMatch(highlightPattern, buffer.lineText(line), column, !backwards,
                                      flags & FindParameters::WholeWord, matched);
        if (at >= 0) {
            setSelection({{line, at}, {line, at + int(matched.size())}, CodeEditSelection::Stream});
            setCaretPosition({line, at + int(matched.size())});
            testCaretVisible(caret, true);
            return true;
        }
        if (wrapped && line == startLine) {
            if (interactive)
                emit error(QStringLiteral("Can't find '%1'").arg(text));
            return false;
        }
        line += backwards ? -1 : 1;
        if (line < 0 || line >= lines) {
            if (!(flags & FindParameters::Wrap))
                return false;
            line = backwards ? lines - 1 : 0;
            wrapped = true;
            if (interactive)
                emit note(backwards ? QStringLiteral("Passed the start of file") : QStringLiteral("Passed the end of file"));
        }
        column = backwards ? int(buffer.lineText(line).size()) : 0;
    }
}

void CodeEdit::repeatFind(int set, int clear)
{
    FindParameters parameters = currentFindParameters();
    parameters.flags = (parameters.flags | set) & ~clear;
    beginEdit(CentreOnJump);
    find(caret, parameters.findText, parameters);
    endEdit();
}

void CodeEdit::findNext()
{
    repeatFind(FindParameters::Interactive | FindParameters::Wrap, FindParameters::Backwards | FindParameters::ExactStart);
}

void CodeEdit::findPrev()
{
    repeatFind(FindParameters::Backwards | FindParameters::Interactive | FindParameters::Wrap,
               FindParameters::ExactStart);
}

void CodeEdit::findSelected(bool backwards)
{
    if (!hasSelection())
        selectWord();
    if (!hasSelection())
        return;
    FindParameters parameters;
    parameters.flags = FindParameters::MatchCase | FindParameters::Interactive | FindParameters::Wrap |
                       (backwards ? FindParameters::Backwards : 0);
    parameters.findText = selectedText();
    beginEdit(CentreOnJump);
    find(caret, parameters.findText, parameters);
    endEdit();
    CodeEditFindIncrementalDialog::addFindHistory(parameters.findText);
}

void CodeEdit::findNextSelected()
{
    findSelected(false);
}

void CodeEdit::findPrevSelected()
{
    findSelected(true);
}

int CodeEdit::highlightMatchCount()
{
    int count = 0;
    for (int line = 0; line < buffer.lineCount(); ++line)
        count += QTx::countMatches(highlightPattern, buffer.lineText(line), 0, highlightFlags & FindParameters::WholeWord);
    return count;
}

int CodeEdit::highlightMatchIndex()
{
    if (!anchor[0].isValid() || !anchor[1].isValid())
        return 0;
    const bool wholeWord = highlightFlags & FindParameters::WholeWord;
    int index = 1;
    for (int line = 0; line < caret.line; ++line)
        index += QTx::countMatches(highlightPattern, buffer.lineText(line), 0, wholeWord);
    const int before = selection().earlier().column;
    return index + QTx::countMatches(highlightPattern, buffer.lineText(caret.line).left(before), 0, wholeWord);
}

void CodeEdit::findIncremental()
{
    if (recordingState() == Recording)
        return;
    CodeEditView *view = currentView();
    if (incrementalFind)
        incrementalFind->close();
    incrementalFind = new CodeEditFindIncrementalDialog(this);
    connect(incrementalFind, &QObject::destroyed, this, &CodeEdit::findIncrementalDialogClosed);
    if (!hasSelection())
        selectWord();
    if (!hasSelection() || anchor[0].line == anchor[1].line) {
        const QString text = selectedText();
        if (!text.isEmpty())
            incrementalFind->setSearchText(text);
    }
    dismissEditorCompletionPopup();
    incrementalFind->setFixedWidth(350);
    const QPoint topRight = view->mapToGlobal(QPoint(view->width(), 0));
    const int barWidth = view->verticalBar() && view->verticalBar()->isVisible() ? view->verticalBar()->width() : 0;
    incrementalFind->move(topRight.x() - barWidth - 350, topRight.y());
    incrementalFind->show();
    incrementalFind->activateWindow();
    incrementalFind->setFocus(Qt::OtherFocusReason);
}

CodeEditFindIncrementalDialog *CodeEdit::findIncrementalDialog() const
{
    return incrementalFind;
}

void CodeEdit::findIncrementalDialogClosed()
{
    incrementalFind = nullptr;
}

bool CodeEdit::isFindShown() const
{
    return !incrementalFind.isNull();
}

Bookmark CodeEdit::currentLocation() const
{
    return Bookmark(fileName, caret.line + 1, -1, buffer.lineText(caret.line).trimmed(), 0);
}
