/*
 * Cuts words and delimited texts out of the current source line, reading from toIn and leaving it
 * just past what was consumed. parseWord() skips leading delimiters and leaves texts with a
 * non-blank delimiter to parseUntil(); skipConditional() pulls words through parseWord() and
 * refills the source when a line runs out. The position lives in both the interpreter and the
 * source, and finish() keeps the two equal.
 */
#include "ForthParser.h"
#include "Source.h"

#include <forth/core/ForthException.h>
#include <forth/core/ForthInterpreter.h>

namespace {

bool printable(char c)
{
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
    // '~'. They therefore separate words just as blanks do.
    return c >= '!' && c <= '~';
}

// The parse position, kept inside the line.
qint64 startOf(const ForthInterpreter &forth, const Source &source)
{
    // A position past the end, such as 9 on a line of 5 bytes, becomes 5 and reads as the end of
    // the line.
    return qBound(qint64(0), forth.toIn, qint64(source.line.size()));
}

void finish(ForthInterpreter &forth, Source &source, qint64 index)
{
    forth.toIn = index;
    source.position = qint32(index);
}

void recordLocation(ForthInterpreter &forth, const Source &source)
{
    forth.lastPosition = source.position;
    forth.lastLine = source.lineNumber;
    forth.lastFile = source.name;
}

} // namespace

QString upperCase(QString text)
{
    // The C locale's upper case: ASCII letters only.
    for (QChar &c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

QString parseWord(ForthInterpreter &forth, int delimiter, bool record, bool keepCase)
{
    Source &source = forth.input();
    const QByteArray &line = source.line;
    qint64 i = startOf(forth, source);
    if (delimiter != ' ') {
        // The cast lets a byte from 0x80 up match its delimiter code. A delimiter such as 1000
        // matches no byte, so the text runs to the end of the line.
        while (i < line.size() && uchar(line[int(i)]) == delimiter)
            ++i;
        // Must come before the next two steps: recordLocation() reads source.position and
        // parseUntil() starts from toIn.
        finish(forth, source, i);
        if (record)
            recordLocation(forth, source);
        const QString text = parseUntil(forth, delimiter);
        return keepCase ? text : upperCase(text);
    }
    while (i < line.size() && !printable(line[int(i)]))
        ++i;
    if (record)
        recordLocation(forth, source);
    const qint64 start = i;
    while (i < line.size() && printable(line[int(i)]))
        ++i;
    const QString word = QString::fromLatin1(line.constData() + start, int(i - start));
    // Consumes one separator and no more, so a following parseUntil() starts right after it and
    // keeps further blanks as text.
    if (i < line.size())
        ++i;
    finish(forth, source, i);
    return keepCase ? word : upperCase(word);
}

QString parseUntil(ForthInterpreter &forth, int delimiter)
{
    Source &source = forth.input();
    const QByteArray &line = source.line;
    const qint64 start = startOf(forth, source);
    qint64 i = start;
    // Leading delimiters are not skipped here, so a delimiter at the start gives an empty text.
    while (i < line.size() && (delimiter == ' ' ? printable(line[int(i)]) : uchar(line[int(i)]) != delimiter))
        ++i;
    const QString text = QString::fromLatin1(line.constData() + start, int(i - start));
    if (i < line.size())
        ++i;
    finish(forth, source, i);
    return text;
}

void skipConditional(ForthInterpreter &forth, int mode)
{
    int nesting = 0;
    for (;;) {
        // Upper-casing lets [if] match [IF]; not recording leaves the last location at the word
        // parsed before the skip.
        QString word = parseWord(forth, ' ', false, false);
        // A comment ends the line here, and a console line cannot be refilled.
        if (word == QLatin1String("\\"))
            word.clear();
        // An empty word means the line is used up, so the skip goes on in the next line if the
        // source has one.
        if (word.isEmpty()) {
            if (!forth.input().refill(forth))
                throw ForthException(ForthException::Abort, QStringLiteral("[IF] has no matching [THEN]"));
        } else if (word == QLatin1String("[IF]")) {
            ++nesting;
        } else if (word == QLatin1String("[ELSE]")) {
            // An [ELSE] at nesting 1 or deeper belongs to an inner [IF]. Mode 1 lacks this bit and
            // passes over an outer one as well.
            if (nesting == 0 && (mode & 2))
                return;
        } else if (word == QLatin1String("[THEN]")) {
            if (nesting == 0 && (mode & 1))
                return;
            // Modes 1 and 3 both return at nesting 0, so with them this closes an inner [IF] and
            // the count stays at 0 or above.
            --nesting;
        }
    }
}
