// The reading loop of the markup: text characters in each block mode, command names and their
// arguments, and the start and end of one document.
#include "DocGen.h"

#include "CodeEditParser.h"
#include "SourceBrowserObject.h"

using ParserChar::isAlnum;
using ParserChar::isPunct;
using ParserChar::isSpace;

// A braced argument runs to "}", a line feed (both consumed) or the end; the cursor is on "{".
static QString readBraced(const ushort *&cursor)
{
    // Steps over the brace, so "{a b}c" yields "a b" and leaves the cursor on "c".
    const ushort *start = ++cursor;
    while (*cursor && *cursor != '}' && *cursor != '\n')
        ++cursor;
    QString argument = QString::fromUtf16(start, int(cursor - start));
    // At the terminating zero the cursor stays put; stepping further would run past the text.
    if (*cursor)
        ++cursor;
    return argument;
}

static void skipSpaces(const ushort *&cursor)
{
    // Only blanks are skipped, not line feeds, so an unbraced argument is never taken from the
    // next line.
    while (*cursor == ' ')
        ++cursor;
}

QString DocGen::readTextArgument(const ushort *&cursor)
{
    if (*cursor == '{')
        return readBraced(cursor);
    skipSpaces(cursor);
    const ushort *start = cursor;
    // A backslash ends the argument and is not consumed, so the reading loop sees the command it
    // starts. A line feed is consumed.
    while (*cursor && *cursor != '\n' && *cursor != '\\')
        ++cursor;
    QString argument = QString::fromUtf16(start, int(cursor - start));
    if (*cursor == '\n')
        ++cursor;
    return argument;
}

QString DocGen::readWordArgument(const ushort *&cursor)
{
    if (*cursor == '{')
        return readBraced(cursor);
    skipSpaces(cursor);
    const ushort *start = cursor;
    // The first character chooses the rule: "foo_bar, x" yields "foo_bar", while "-x,y z" yields
    // "-x,y". The delimiter is left for the caller.
    if (isAlnum(*cursor) || *cursor == '_') {
        while (isAlnum(*cursor) || *cursor == '_')
            ++cursor;
    } else {
        while (*cursor && !isSpace(*cursor) && *cursor != '\\')
            ++cursor;
    }
    return QString::fromUtf16(start, int(cursor - start));
}

void DocGen::addApiGroup(const QString &group)
{
    // Groups keep the order of their first appearance; empty names and repeats are dropped.
    if (!group.isEmpty() && !apiGroups.contains(group))
        apiGroups.append(group);
}

QString DocGen::processMarkup(const QString &text, const SourceBrowserObject *object)
{
    if (text.isNull())
        return QString();
    blockMode = None;
    DocGenCall call;
    call.object = object;
    call.group = object ? object->region() : QString();
    addApiGroup(call.group);
    // utf16() is zero-terminated, and the reading loops rely on that zero to stop. The cursor
    // points into text, which must stay unchanged meanwhile.
    call.cursor = text.utf16();
    if (object) {
        if (*call.cursor != '!')
            return QString();
        ++call.cursor;
    }
    // Handlers may change blockMode, so it is tested afresh for each character. Bars and commands
    // come first because they apply before the plain-text rules of a mode.
    while (const ushort c = *call.cursor) {
        if (blockMode == Matrix && c == '|') {
            writeMatrixBar(call);
        } else if (blockMode == Table && c == '|') {
            writeTableBar(call);
        } else if (c == '\\') {
            ++call.cursor;
            readCommand(call);
        } else if (blockMode == None) {
            // Between blocks, blanks and line feeds vanish; the first other character opens a
            // paragraph.
            ++call.cursor;
            if (c == ' ' || c == '\n')
                continue;
            body += QLatin1String("<p>") + characterHtml(QChar(c));
            blockMode = Paragraph;
        } else if (blockMode == Code) {
            // Code is handled before the blank-line test below, so empty lines do not end it.
            ++call.cursor;
            if (c == '>')
                body += QLatin1String("&gt;");
            else if (c == ' ' || c == 0xA0)
                body += QLatin1Char(' ');
            else
                body += characterHtml(QChar(c));
        } else if (c == '\n' && call.cursor[1] == '\n') {
            // The whole run of line feeds is skipped: "a\n\n\nb" ends one paragraph, and "b" opens
            // the next.
            while (*call.cursor == '\n')
                ++call.cursor;
            setBlockMode(None);
        } else if (c == '<' && call.cursor[1] == '>') {
            call.cursor += 2;
            body += QLatin1String("&nbsp;");
        } else {
            ++call.cursor;
            body += characterHtml(QChar(c));
        }
    }
    setBlockMode(None);
    if (object) {
        // This waits until the markup has been read, since a command can still set the group
        // through the call.
        if (call.group.isEmpty()) {
            call.group = QStringLiteral("*** UNASSIGNED GROUP ***");
            addApiGroup(call.group);
        }
        apiEntries.insert(object->name(), {object->name(), call.group, call.brief});
    }
    // This is the whole accumulated body; it is not cleared at the start of this method.
    return body;
}

void DocGen::readCommand(DocGenCall &call)
{
    const ushort *&cursor = call.cursor;
    if (cursor[0] == '.' && cursor[1] == '.' && cursor[2] == '.') {
        call.command = QStringLiteral("hdots");
        cursor += 3;
    } else if (isPunct(*cursor)) {
        // One punctuation character is a complete name, except that a following "-" joins it, so
        // "\--" is looked up as "--" and "\@x" as "@" with "x" left as text.
        call.command = QChar(*cursor++);
        if (*cursor == '-')
            call.command += QChar(*cursor++);
    } else {
        const ushort *start = cursor;
        while (isAlnum(*cursor))
            ++cursor;
        call.command = QString::fromUtf16(start, int(cursor - start));
    }
    // An unknown name gives a null member pointer: the name is swallowed and what follows is read
    // as ordinary text.
    const Command command = commands().value(call.command);
    if (command)
        (this->*command)(call);
}

const DocGen::CommandTable &DocGen::commands()
{
    static const CommandTable table = [] {
        CommandTable made;
        addTextCommands(made);
        addBlockCommands(made);
        addPageCommands(made);
        addLinkCommands(made);
        addApiCommands(made);
        return made;
    }();
    return table;
}
