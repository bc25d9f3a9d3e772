#include "AutosWindow.h"

#include "WatchVariableView.h"

#include <mainwindow/CorvelWindow.h>

#include <base/link/ParserException.h>
#include <parsers/CodeEditParser.h>
#include <widget/CodeEdit.h>

namespace {
enum TokenKind { Plain = 0, EndOfLine = 1, Identifier = 2 };
constexpr int maximumNesting = 64;

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}
} // namespace

AutosWindow::AutosWindow(const QString &title, const QIcon &icon, const char *name, QWidget *parent,
                         const char *objectName, Qt::WindowFlags flags)
    : VariableWindow(title, icon, name, parent, objectName, flags, new WatchVariableView(nullptr))
{
    VariableView::install(this, view(), QStringLiteral("No autos"), 2);
}

void AutosWindow::updateDisplay()
{
    updateStateMessage();
    if (keepRows == 0)
        view()->removeRowsAged(0);
    view()->rebuild(VariableView::mainFrame());
    keepRows = 0;
    collectAutos();
}

void AutosWindow::reset()
{
    VariableWindow::reset();
    view()->removeRowsAged(0);
}

void AutosWindow::collectAutos()
{
    editor = corvelWindow ? corvelWindow->currentCodeEdit(1) : nullptr;
    QString text;
    Path path;
    int line = -1;
    if (editor) {
        path = editor->filePath();
        line = editor->caretPosition().line;
        if (line >= 0 && line < editor->lineCount())
            text = editor->lines.lineText(line);
    }
    view()->ageTopLevelRows();
    setLineText(text);
    nextToken();
    while (tokenKind() != EndOfLine)
        collectExpressions(path, line);
    view()->removeRowsAged(2);
}

void AutosWindow::setLineText(const QString &text)
{
    lineText = text;
    position = tokenStart = 0;
    kind = Plain;
}

QChar AutosWindow::currentChar() const
{
    return position < lineText.size() ? lineText.at(position) : QChar();
}

QChar AutosWindow::nextChar()
{
    if (position < lineText.size() && !currentChar().isNull())
        ++position;
    return currentChar();
}

int AutosWindow::nextToken()
{
    while (currentChar().isSpace())
        nextChar();
    tokenStart = position;
    const QChar c = currentChar();
    if (c.isNull())
        return kind = EndOfLine;
    if (c.isNumber()) {
        while (nextChar().isLetterOrNumber()) {
        }
        return kind = Plain;
    }
    if (!isWordChar(c)) {
        nextChar();
        return kind = QStringLiteral("()[].").contains(c) ? int(c.unicode()) : int(Plain);
    }
    while (isWordChar(nextChar())) {
    }
    return kind = Identifier;
}

void AutosWindow::skipPlainTokens()
{
    while (kind == Plain)
        nextToken();
}

void AutosWindow::collectExpressions(const Path &path, int line)
{
    if (nesting >= maximumNesting) {
        nextToken();
        return;
    }
    ++nesting;
    // An identifier's expression is followed by the rest of the line, at the same level.
    while (kind == Identifier) {
        const int start = tokenStart;
        const QString identifier = lineText.mid(tokenStart, position - tokenStart);
        nextToken();
        if (kind != '(')
            addAutoExpression(path, line, identifier);
        while (kind == '[' || kind == '.') {
            if (kind == '[') {
                nextToken();
                collectExpressions(path, line);
                if (kind != ']')
                    break;
                addAutoExpression(path, line, lineText.mid(start, position - start));
            } else {
                nextToken();
                if (kind != Identifier)
                    continue;
                addAutoExpression(path, line, lineText.mid(start, position - start));
            }
            nextToken();
        }
        skipPlainTokens();
    }
    if (kind != EndOfLine) {
        const bool parenthesis = kind == '(';
        nextToken();
        if (parenthesis) {
            collectExpressions(path, line);
            if (kind == ')')
                nextToken();
        } else {
            skipPlainTokens();
        }
    }
    --nesting;
}

void AutosWindow::addAutoExpression(const Path &path, int line, const QString &text)
{
    if (editor && editor->parser() &&
        (editor->parser()->wordList1().contains(text) || editor->parser()->wordList2().contains(text)))
        return;
    const QString expression = text.simplified();
    view()->setCurrentParent(nullptr);
    EvaluationContext context;
    context.frame = VariableView::mainFrame();
    context.path = path;
    context.line = line;
    try {
        view()->addExpression(context, expression, expression);
    } catch (const ParserException &) {
        // What the debugger cannot parse is not shown.
    }
}
