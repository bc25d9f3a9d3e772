// The editor's commands that hand the caret's word or selection on: help, web queries, mark all,
// the text converters, the function lookup and the breakpoints of the caret line.
#include "CodeEdit.h"

#include <input/CodeEditHost.h>

#include <QMenu>
#include <QUrl>

// Hands the caret's word or the selection to help, web queries and mark-all, converts text to
// literals or HTML, and manages the caret line's breakpoints. Breakpoints belong to the host,
// which counts lines from one while the editor counts from zero. The state of a line is cached in
// its flags: breakpointState() fills the cache and the setters drop it, so a change made through
// them is read afresh next time.
void CodeEdit::help()
{
    bool fromWord = false;
    emit help(searchText(fromWord));
}

void CodeEdit::markAllSelected()
{
    bool fromWord = false;
    const QString text = searchText(fromWord);
    if (text.isEmpty())
        return;
    // A word taken from the caret is matched as a whole word; selected text may match inside
    // longer words.
    FindParameters parameters(SearchMatchCase | (fromWord ? SearchWholeWord : 0), text, QString());
    parameters.fileTypes = QStringLiteral("*.*");
    markAll(parameters);
}

void CodeEdit::executeQuery(const QString &urlTemplate)
{
    // The word stays selected afterwards. If there is none at the caret, no request is emitted.
    if (!hasSelection())
        selectWord();
    // Encoded, so that a "#", "&" or "?" of the code searches for itself instead of ending the query.
    if (hasSelection())
        emit openUrlRequested(urlTemplate.arg(QString::fromLatin1(QUrl::toPercentEncoding(selectedText()))));
}

QString CodeEdit::makeString(const QString &text)
{
    QString out = text;
    // Backslashes must be doubled first; done later, this would also double those added for line
    // breaks and quotes. The text a"b becomes "a\"b", with the outer quotes added at the end.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString CodeEdit::makeComment(const QString &text)
{
    QString out = text;
    return QStringLiteral("/*") + out.replace(QStringLiteral("*/"), QStringLiteral("**")) + QStringLiteral("*/");
}

QString CodeEdit::makeHTML(const QString &text)
{
    QString out;
    // One pass over the source characters keeps the & of an entity just written from being escaped
    // again: a<b becomes a&lt;b.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("&quot;"); break;
        case '&': out += QStringLiteral("&amp;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case 0xB7: out += QStringLiteral("&middot;"); break;
        default: out += c;
        }
    }
    return out;
}

void CodeEdit::setHighlightPattern(const QRegExp &pattern, bool wholeWord)
{
    highlightPattern = pattern;
    highlightFlags = wholeWord ? quint8(SearchWholeWord) : 0;
}

int CodeEdit::lineBreakpointState(int line, bool &trace)
{
    // Gives the caller a defined value even if the host leaves the flag alone.
    trace = false;
    return CodeEditHost::current().lineBreakpointState(*this, line + 1, trace);
}

void CodeEdit::setLineBreakpointState(int line, int state)
{
    CodeEditHost::current().setLineBreakpointState(*this, line + 1, state);
    forgetBreakpointState(line);
}

int CodeEdit::lineAddressBreakpointState(int line, bool &trace)
{
    trace = false;
    const qint64 address = lineAddress(line);
    // A negative address means the line has none, which reads as state 0, no breakpoint.
    return address < 0 ? 0 : CodeEditHost::current().addressBreakpointState(uint64_t(address), trace);
}

void CodeEdit::setLineAddressBreakpointState(int line, int state)
{
    const qint64 address = lineAddress(line);
    if (address < 0)
        return;
    CodeEditHost::current().setAddressBreakpointState(uint64_t(address), state);
    forgetBreakpointState(line);
}

void CodeEdit::forgetBreakpointState(int line)
{
    // Drops only the cached mark; the old kind bits stay until breakpointState() overwrites them.
    if (CodeEditLine *l = lines.line(line))
        l->flags &= ~quint32(CodeEditLine::BreakpointCached);
}

int CodeEdit::breakpointState(int line, CodeEditLine *lineObject, bool &flag)
{
    // Without a line object there is nowhere to cache, so the host is asked directly.
    if (!lineObject)
        return lineBreakpointState(line, flag);
    if (lineObject->flags & CodeEditLine::BreakpointCached) {
        flag = lineObject->flags & CodeEditLine::BreakpointVariant;
        return cachedBreakpointState(lineObject);
    }
    const int state = lineBreakpointState(line, flag);
    // The old kind and variant bits are cleared first, or they would mix with the new ones. The
    // state is stored from bit 15 up, so 1 becomes 0x8000 and 2 becomes 0x10000; it must fit
    // within BreakpointKindMask.
    lineObject->flags = (lineObject->flags & ~quint32(CodeEditLine::BreakpointKindMask | CodeEditLine::BreakpointVariant)) |
                        CodeEditLine::BreakpointCached | (flag ? quint32(CodeEditLine::BreakpointVariant) : 0) |
                        (quint32(state) << 15);
    return state;
}

void CodeEdit::toggleBreakpoint()
{
    bool flag = false;
    const int state = breakpointState(caretLine, lines.line(caretLine), flag);
    // Any state other than 0 is removed, so a disabled breakpoint goes too instead of being
    // enabled.
    setLineBreakpointState(caretLine, state == 0 ? 1 : 0);
    requestRepaint();
}

void CodeEdit::toggleBreakpointEnable()
{
    bool flag = false;
    const int state = breakpointState(caretLine, lines.line(caretLine), flag);
    // Switches 1 to 2 and everything else to 1, so a line without a breakpoint gets one.
    setLineBreakpointState(caretLine, state == 1 ? 2 : 1);
    requestRepaint();
}

void CodeEdit::deleteBreakpoint()
{
    setLineBreakpointState(caretLine, 0);
    requestRepaint();
}

void CodeEditProgramWide::clearAllBreakpointMarkers()
{
    for (CodeEdit *edit : focusList())
        edit->clearBreakpointMarkers();
}

void CodeEdit::addFoldingMenu(QMenu *menu)
{
    // Without a fold gutter or an action registry, no submenu is added at all.
    if (foldGutterWidth == 0 || !actionRegistry)
        return;
    QMenu *folding = menu->addMenu(QStringLiteral("Folding"));
    for (const char *name : {"EditExpandFold", "EditExpandFoldRecursively", "EditExpandAllFolds", "EditCollapseFold",
                             "EditCollapseFoldRecursively", "EditCollapseAllFolds", "EditToggleFold", "EditToggleAllFolds"})
        if (QAction *action = actionRegistry(QString::fromLatin1(name)))
            folding->addAction(action);
}
