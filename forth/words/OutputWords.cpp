/*
 * Writes cells as text through forth.messages, and builds or converts texts on the data stack. The
 * message interface may be null; the words then still pop or parse their operands, so a program's
 * stack and input run the same without output. PSpaces and PCR push their text instead of writing
 * it.
 */
#include "OutputWords.h"

#include <forth/core/ForthException.h>
#include <forth/core/ForthInterpreter.h>
#include <forth/core/GrellanMessageInterface.h>
#include <forth/input/ForthParser.h>

#include <QRegularExpression>

#include <algorithm>

namespace {

void write(ForthInterpreter &forth, const QString &text)
{
    if (forth.messages)
        forth.messages->write(text);
}

// Limits the length of the string that PSpaces builds from a count taken off the stack.
const int maximumSpaces = 500;

// Markers are %1 to %99 (a "%0" is text). Replaced by hand: the toolkit's own arg() also takes %0
// as a marker, which would fill it before a real %1.
QString replaceLowestMarker(const QString &text, const QString &argument)
{
    // At most two digits belong to a marker, so "%123" is marker 12 followed by a 3.
    static const QRegularExpression marker(QStringLiteral("%([1-9][0-9]?)"));
    // 100 lies above the highest marker, 99, and so stands for none found; the argument is then
    // dropped and the text returned unchanged.
    int lowest = 100;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        lowest = std::min(lowest, it.next().captured(1).toInt());
    if (lowest == 100)
        return text;
    // The second pass replaces every occurrence of the lowest marker: "%2 %1 %1" with x becomes
    // "%2 x x". Matches come from the original text, so a marker inside the argument is not filled
    // in this call.
    QString result;
    int from = 0;
    for (auto it = marker.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1).toInt() != lowest)
            continue;
        result += text.mid(from, match.capturedStart() - from) + argument;
        from = match.capturedEnd();
    }
    return result + text.mid(from);
}

} // namespace

void PDot::execute(ForthInterpreter &forth)
{
    write(forth, forth.dataStack.pop().toText() + QLatin1Char(' '));
}

void PDotR::execute(ForthInterpreter &forth)
{
    forth.dataStack.pop();
    write(forth, forth.dataStack.pop().toText());
}

void PDotS::execute(ForthInterpreter &forth)
{
    if (!forth.messages)
        return;
    QString text = QStringLiteral("\n");
    // Peeks from the deepest cell to the top and pops nothing: 1 2 3 prints as "1 2 3 <-Top ".
    for (int n = forth.dataStack.depth() - 1; n >= 0; --n)
        text += forth.dataStack.peek(n).toText() + QLatin1Char(' ');
    forth.messages->write(text + QStringLiteral("<-Top "));
}

void PEmit::execute(ForthInterpreter &forth)
{
    const qint64 code = forth.dataStack.pop().asInteger();
    // Made unsigned before the remainder, so that a negative code also lands in 0 to 255: -1 gives
    // 255, and 321 gives 65, an "A".
    write(forth, QString(QChar(ushort(quint64(code) % 256))));
}

void PSpace::execute(ForthInterpreter &forth)
{
    write(forth, QStringLiteral(" "));
}

void PSpaces::execute(ForthInterpreter &forth)
{
    const qint64 count = forth.dataStack.pop().asInteger();
    // A negative count gives an empty string and 9999 gives 500 spaces.
    forth.dataStack.push(ForthCell(QString(int(std::clamp<qint64>(count, 0, maximumSpaces)), QLatin1Char(' '))));
}

void PCR::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(ForthCell(QStringLiteral("\n")));
}

void PDotParen::execute(ForthInterpreter &forth)
{
    // Parsed before messages is tested, so the text is consumed even when there is nowhere to
    // write it.
    const QString text = parseUntil(forth, ')');
    if (forth.messages)
        forth.messages->writeLine(text);
}

void PCount::execute(ForthInterpreter &forth)
{
    const QString text = forth.dataStack.pop().asString();
    forth.dataStack.push(ForthCell(text));
    forth.dataStack.push(ForthCell(qint64(text.size())));
}

void PToNumber::execute(ForthInterpreter &forth)
{
    const QString text = forth.dataStack.pop().asString();
    // Unsigned, so that too many digits wrap around instead of overflowing a signed integer.
    quint64 value = 0;
    int i = 0;
    // Stops at the first character that is not a digit: "12ab" leaves 12 with "ab" on top. A sign
    // is no digit, so "-5" leaves 0 and the whole text.
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        value = value * 10 + quint64(text.at(i).unicode() - '0');
    forth.dataStack.push(ForthCell(qint64(value)));
    forth.dataStack.push(ForthCell(text.mid(i)));
}

void PConvert::execute(ForthInterpreter &)
{
    throw ForthException(ForthException::Obsolescent);
}

void PCommaComma::execute(ForthInterpreter &forth)
{
    const ForthCell second = forth.dataStack.pop();
    const ForthCell first = forth.dataStack.pop();
    forth.dataStack.push(ForthCell(first.toText() + second.toText()));
}

void PStringArg::execute(ForthInterpreter &forth)
{
    // The argument lies on top and may be of any kind toText can show, while the text below it is
    // taken as a string.
    const QString argument = forth.dataStack.pop().toText();
    const QString text = forth.dataStack.pop().asString();
    forth.dataStack.push(ForthCell(replaceLowestMarker(text, argument)));
}

void PHTMLEscape::execute(ForthInterpreter &forth)
{
    const QString text = forth.dataStack.pop().asString();
    QString escaped;
    // Letters and digits of any script pass unchanged; the rest become "%" and at least two hex
    // digits, so a space gives %20.
    for (const QChar c : text)
        escaped += c.isLetterOrNumber() ? QString(c) : QString::asprintf("%%%02x", c.unicode());
    forth.dataStack.push(ForthCell(escaped));
}
