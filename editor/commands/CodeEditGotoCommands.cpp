// The editor's go-to commands: lines by number or by a text near them, functions, bookmarks and
// the located line that other windows bring an editor to.
#include <input/CodeEditHost.h>
#include <widget/CodeEdit.h>

#include <base/core/SearchExpressions.h>

#include <QInputDialog>

#include <algorithm>
#include <climits>

namespace {
constexpr int Drop = ClearSelection | ClearBlockSelection;
} // namespace

void CodeEditGotoCommands::setHighlightText(const QString &text, bool wholeWord)
{
    highlightPattern = text.isEmpty() ? QRegExp() : QRegExp(QRegExp::escape(text), Qt::CaseSensitive);
    highlightFlags = wholeWord ? SearchWholeWord : 0;
    codeEdit().requestRepaint();
}

bool CodeEditGotoCommands::findNearLine(int line, const QString &text, CodeEditBufferPosition &found) const
{
    for (const int index : {line - 1, line}) {
        const int at = lines.lineText(index).indexOf(text);
        if (index >= 0 && at >= 0) {
            found = {index, at};
            return true;
        }
    }
    return false;
}

void CodeEdit::gotoLine()
{
    bool accepted = false;
    const int line = QInputDialog::getInt(this, QStringLiteral("Go To Line"), QStringLiteral("Enter line number"),
                                          caretLine + 1, 1, lines.lineCount() + 1, 1, &accepted,
                                          Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    if (accepted)
        gotoLine(line, -1);
}

void CodeEdit::gotoLine(int line)
{
    gotoLine(line, -1);
}

void CodeEdit::gotoLine(int line, int column)
{
    beginEdit(Drop);
    setCaretPosition({line - 1, column - 1});
    if (column < 0)
        lineStartFirstNonSpace();
    ensureCaretVisible(true);
    endEdit(Drop);
}

void CodeEdit::gotoLine(int line, const QString &text)
{
    CodeEditBufferPosition found;
    if (text.isEmpty() || !findNearLine(line, text, found)) {
        gotoLine(line, -1);
        return;
    }
    beginEdit(Drop);
    setCaretPosition(found);
    setHighlightText(text);
    endEdit(Drop);
}

void CodeEdit::gotoLine(int line, int column, const QString &text)
{
    if (text.isEmpty()) {
        gotoLine(line, column);
        return;
    }
    CodeEditBufferPosition found;
    beginEdit(Drop);
    if (column >= 0)
        setCaretPosition({line - 1, column});
    else if (findNearLine(line, text, found))
        setCaretPosition(found);
    else
        gotoLine(line, -1);
    setHighlightText(text);
    endEdit(Drop);
}

void CodeEdit::gotoLineAndSelect(int line, const QString &text)
{
    CodeEditBufferPosition found;
    if (text.isEmpty() || !findNearLine(line, text, found)) {
        gotoLine(line, -1);
        return;
    }
    beginEdit(Drop);
    endEdit(Drop);
    selectRange(found, {found.line, found.column + int(text.size())}, true);
}

void CodeEditGotoCommands::showTextOnLine(int line, const QString &text)
{
    // The line is 0-based: without the text the caret goes to that line itself.
    CodeEditBufferPosition found;
    if (text.isEmpty() || !findNearLine(line, text, found))
        codeEdit().gotoLine(line + 1, -1);
    else
        codeEdit().gotoLineAndSelect(line, text);
}

void CodeEditHost::goToBookmarkWithSnapback(CodeEdit &edit, int line, const QString &text)
{
    // Alone the editor keeps no way back: it only goes there.
    edit.gotoLine(line, -1, text);
}

void CodeEdit::putCursorOn(const QString &text)
{
    // The caret line, then the line above: never the line below.
    int at = lines.lineText(caretLine).indexOf(text);
    int line = caretLine;
    if (at < 0 && line > 0)
        at = lines.lineText(--line).indexOf(text);
    if (at < 0)
        return;
    const CodeEditBufferPosition found{line, at};
    caretOff();
    beginEdit(Drop);
    setCaretPosition(found);
    if (!text.isEmpty() && text[0].isLetterOrNumber())
        setHighlightText(text);
    endEdit(Drop);
    caretOn();
}

void CodeEdit::putCursorOn(int column, int length)
{
    const QString text = lines.lineText(caretLine).mid(column, qMax(length, 0));
    caretOff();
    beginEdit(Drop);
    setCaretPosition({caretLine, column});
    setHighlightText(text, true);
    endEdit(Drop);
    caretOn();
}

int CodeEdit::functionLineNear(bool next) const
{
    const QVector<QPair<int, QString>> functions = functionList();
    const auto byLine = [](const QPair<int, QString> &entry, int line) { return entry.first < line; };
    if (next) {
        // The first function that starts below the caret line, so that none is passed over.
        const auto it = std::lower_bound(functions.begin(), functions.end(), caretLine + 1, byLine);
        return it == functions.end() ? INT_MAX : it->first;
    }
    const auto it = std::lower_bound(functions.begin(), functions.end(), caretLine, byLine);
    return it == functions.begin() ? -1 : (it - 1)->first;
}

void CodeEdit::findNextFunction()
{
    const int line = functionLineNear(true);
    if (line == INT_MAX)
        emit message(QStringLiteral("No next procedure"));
    else
        gotoLine(line + 1, -1);
}

void CodeEdit::findPrevFunction()
{
    const int line = functionLineNear(false);
    if (line < 0)
        emit message(QStringLiteral("No next procedure"));
    else
        gotoLine(line + 1, -1);
}

void CodeEditGotoCommands::gotoBookmarkLine(int column, int line)
{
    beginEdit(Drop);
    setCaretPosition({line, column});
    endEdit(Drop);
}

void CodeEdit::bookmarkNext()
{
    int line = nextMarkedLine(caretLine + 1, 1);
    if (line < 0)
        line = nextMarkedLine(0, 1);
    if (line >= 0)
        gotoBookmarkLine(0, line);
}

void CodeEdit::bookmarkPrev()
{
    int line = nextMarkedLine(caretLine - 1, -1);
    if (line < 0)
        line = nextMarkedLine(lines.lineCount() - 1, -1);
    if (line >= 0)
        gotoBookmarkLine(0, line);
}

void CodeEdit::bookmarkFirst()
{
    const int line = nextMarkedLine(0, 1);
    if (line >= 0)
        setCaretPosition({line, 0});
}

void CodeEdit::bookmarkLast()
{
    const int line = nextMarkedLine(lines.lineCount() - 1, -1);
    if (line >= 0)
        setCaretPosition({line, 0});
}

void CodeEditGotoCommands::setLocatedLine(int line)
{
    if (line == locatedLineIndex + 1)
        return;
    beginEdit();
    const int old = locatedLineIndex;
    locatedLineIndex = line - 1;
    if (locatedLineIndex >= 0) {
        codeEdit().gotoLine(line, -1);
        setCaretColumn(0);
    }
    if (codeEdit().isVisible()) {
        if (old >= 0)
            codeEdit().repaintLineInViews(old);
        if (locatedLineIndex >= 0)
            codeEdit().repaintLineInViews(locatedLineIndex);
    }
    endEdit();
}
