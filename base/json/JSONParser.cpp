#include "JSONParser.h"

#include "HException.h"
#include "JSONValueData.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <string>

namespace JSON {

namespace {

bool isNumberCharacter(QChar c)
{
    switch (c.unicode()) {
    case '.': case 'e': case 'E': case '+': case '-':
        return true;
    default:
        return c.isDigit();
    }
}

int hexDigitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The whole text must convert; anything else is not a number.
bool convertNumber(const QChar *begin, const QChar *end, double &number)
{
    const size_t length = size_t(end - begin);
    char small[64];
    std::string large;
    char *text = small;
    if (length > sizeof small) {
        large.resize(length);
        text = &large[0];
    }
    for (size_t i = 0; i < length; ++i) {
        const ushort u = begin[i].unicode();
        if (u > 127)
            return false;
        text[i] = char(u);
    }
    const auto result = std::from_chars(text, text + length, number);
    return result.ec == std::errc() && result.ptr == text + length;
}

} // namespace

Parser::Parser(const QString &text)
    : current(text.constData()), end(text.constData() + text.size()), lineStart(current)
{
}

void Parser::parse(Value &target)
{
    parseValue(target, 0);
}

void Parser::fail(const char *message) const
{
    std::string text(message);
    text += " (column: " + std::to_string(current - lineStart) + " line: " + std::to_string(line) + ")";
    throw HException(text);
}

void Parser::skipSpace()
{
    if (current == end)
        fail("unexpected end of file");
    while (current->isSpace()) {
        const QChar c = *current++;
        if (c == QLatin1Char('\n')) {
            ++line;
            lineStart = current;
        }
        if (current == end)
            fail("unexpected end of file");
    }
}

void Parser::parseValue(Value &target, int depth)
{
    skipSpace();
    switch (current->unicode()) {
    case '{':
        parseObject(target.emplace<ObjectValueData>(), depth);
        break;
    case '[':
        parseArray(target.emplace<ArrayValueData>(), depth);
        break;
    case '"': {
        QString text;
        readString(text);
        target.emplace<StringValueData>(std::move(text));
        break;
    }
    case 't':
        expectWord("true", "'true' expected");
        target.emplace<BooleanValueData>(true);
        break;
    case 'f':
        expectWord("false", "'false' expected");
        target.emplace<BooleanValueData>(false);
        break;
    case 'n':
        expectWord("null", "'null' expected");
        target.emplace<NullValueData>();
        break;
    default:
        if (*current != QLatin1Char('-') && !current->isDigit())
            fail("syntax error");
        target.emplace<NumberValueData>(parseNumber());
    }
}

bool Parser::stepOver(char c)
{
    if (*current != QLatin1Char(c))
        return false;
    ++current;
    return true;
}

bool Parser::enterContainer(char close, int depth)
{
    if (depth >= maxDepth)
        fail("nesting too deep");
    ++current;
    skipSpace();
    return stepOver(close);
}

bool Parser::endOfItem(char close)
{
    skipSpace();
    if (stepOver(close))
        return true;
    if (!stepOver(','))
        fail("',' character expected");
    return false;
}

std::unique_ptr<Value> Parser::parseChild(int depth)
{
    std::unique_ptr<Value> child(new Value);
    parseValue(*child, depth);
    return child;
}

void Parser::parseObject(ObjectValueData &object, int depth)
{
    if (enterContainer('}', depth))
        return;
    QString name;
    do {
        skipSpace();
        if (*current != QLatin1Char('"'))
            fail("string expected");
        readString(name);
        skipSpace();
        if (!stepOver(':'))
            fail("':' character expected");
        std::unique_ptr<Value> member = parseChild(depth + 1);
        object.insertMember(name, member.get());
        member.release();
    } while (!endOfItem('}'));
}

void Parser::parseArray(ArrayValueData &array, int depth)
{
    if (enterContainer(']', depth))
        return;
    do {
        std::unique_ptr<Value> element = parseChild(depth + 1);
        array.append(element.get());
        element.release();
    } while (!endOfItem(']'));
}

double Parser::parseNumber()
{
    const QChar *start = current++;
    while (current != end && isNumberCharacter(*current))
        ++current;
    double number;
    if (!convertNumber(start, current, number))
        fail("invalid number");
    return number;
}

void Parser::expectWord(const char *word, const char *message)
{
    const size_t length = std::strlen(word);
    if (size_t(end - current) < length)
        fail(message);
    for (size_t i = 0; i < length; ++i) {
        if (current[i] != QLatin1Char(word[i]))
            fail(message);
    }
    current += length;
}

const QChar *Parser::scanPlainStart()
{
    ++current;
    if (current == end)
        fail("unexpected end of file");
    const QChar *start = current;
    while (current != end && *current != QLatin1Char('"') && *current != QLatin1Char('\\'))
        ++current;
    if (current == end)
        fail("unexpected end of file");
    return start;
}

void Parser::readString(QString &out)
{
    // Most strings have no escapes: take them in one piece.
    const QChar *start = scanPlainStart();
    const int length = int(current - start);
    if (*current != QLatin1Char('"')) {
        out.setUnicode(start, length);
        readEscapedRest(out);
        return;
    }
    ++current;
    if (length > maxSharedLength) {
        out.setUnicode(start, length);
        return;
    }
    // Documents repeat their member names and short values: share one copy of each
    // recent one.
    const QStringView text(start, length);
    QString &cached = recentStrings[qHash(text) % recentStringCount];
    if (cached != text)
        cached = text.toString();
    out = cached;
}

// Gathers the rest of a string from its first backslash on, in blocks of the buffer.
void Parser::readEscapedRest(QString &out)
{
    const int capacity = int(sizeof buffer / sizeof buffer[0]);
    int used = 0;
    for (;;) {
        QChar c = *current++;
        if (c == QLatin1Char('"'))
            break;
        bool keep = true;
        if (c == QLatin1Char('\\')) {
            if (current == end)
                fail("unexpected end of file");
            const QChar escaped = *current++;
            switch (escaped.unicode()) {
            case '"': case '\\': case '/': c = escaped; break;
            case 'b': c = QChar(0x08); break;
            case 'f': c = QChar(0x0c); break;
            case 'n': c = QChar(0x0a); break;
            case 'r': c = QChar(0x0d); break;
            case 't': c = QChar(0x09); break;
            case 'u': {
                // A surrogate pair arrives as two escapes, each one code unit of UTF-16.
                int code = 0;
                int i = 0;
                for (; i < 4 && current + i != end; ++i) {
                    const int digit = hexDigitValue(current[i]);
                    if (digit < 0)
                        break;
                    code = code * 16 + digit;
                }
                keep = i == 4;
                if (keep) {
                    c = QChar(ushort(code));
                    current += 4;
                }
                break;
            }
            default:
                keep = false;
            }
        }
        if (keep) {
            buffer[used++] = c;
            if (used == capacity) {
                out.append(buffer, used);
                used = 0;
            }
        }
        if (current == end)
            fail("unexpected end of file");
    }
    out.append(buffer, used);
}

} // namespace JSON
