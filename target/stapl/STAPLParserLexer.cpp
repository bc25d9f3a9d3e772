// The lexer half of the STAPL player: characters to tokens, one token ahead.
#include "STAPLParser.h"
#include "STAPLRunState.h"
#include "STAPLToken.h"

using namespace STAPLToken;

namespace {
bool isLetter(unsigned c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(unsigned c) { return c >= '0' && c <= '9'; }
bool isSpace(unsigned c) { return (c >= 9 && c <= 11) || c == ' '; }
int hexDigit(unsigned c)
{
    if (isDigit(c))
        return int(c - '0');
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return -1;
}
}

unsigned STAPLParser::nextChar()
{
    for (;;) {
        if (position >= source.size())
            return currentChar = 0;
        currentChar = source.at(position++).unicode();
        if (currentChar == 13)
            continue;
        if (currentChar == 10)
            ++line;
        return currentChar;
    }
}

unsigned STAPLParser::nextToken()
{
    for (;;) {
        const unsigned c = currentChar;
        if (c == 0)
            return token = EndOfText;
        if (isLetter(c)) {
            tokenText.clear();
            while (isLetter(currentChar) || isDigit(currentChar) || currentChar == '$' || currentChar == '_') {
                tokenText += QChar(currentChar).toUpper();
                nextChar();
            }
            return token = unsigned(keywords.value(tokenText, Identifier));
        }
        if (isSpace(c)) {
            nextChar();
            continue;
        }
        if (c == '\'') {
            while (currentChar != 0 && currentChar != '\n')
                nextChar();
            continue;
        }
        if (c == '"') {
            tokenText.clear();
            nextChar();
            while (currentChar != 0 && currentChar != '"' && currentChar != '\n') {
                tokenText += QChar(currentChar);
                nextChar();
            }
            if (currentChar == '"')
                nextChar();
            return token = String;
        }
        if (isDigit(c)) {
            readNumber();
            return token = Number;
        }
        if (c == '#' || c == '$') {
            nextChar();
            c == '#' ? readBinary() : readHex();
            return token = BitVector;
        }
        nextChar();
        // Two-character operators first, then the single ones.
        const auto pick = [this](unsigned second, int pair, int single) {
            if (currentChar != second)
                return single;
            nextChar();
            return pair;
        };
        switch (c) {
        case '!': return token = unsigned(pick('=', NotEqual, Not));
        case '&': return token = unsigned(pick('&', LogicalAnd, BitAnd));
        case '|': return token = unsigned(pick('|', LogicalOr, BitOr));
        case '=': return token = unsigned(pick('=', Equal, Assign));
        case '<':
            if (currentChar == '=')
                return token = unsigned(pick('=', LessEqual, Less));
            return token = unsigned(pick('<', ShiftLeft, Less));
        case '>':
            if (currentChar == '=')
                return token = unsigned(pick('=', GreaterEqual, Greater));
            return token = unsigned(pick('>', ShiftRight, Greater));
        case '.':
            if (currentChar == '.') {
                nextChar();
                return token = DotDot;
            }
            break;
        case ';': return token = Semicolon;
        case ',': return token = Comma;
        case '[': return token = LeftBracket;
        case ']': return token = RightBracket;
        case '(': return token = LeftParen;
        case ')': return token = RightParen;
        case '*': return token = Multiply;
        case '/': return token = Divide;
        case '+': return token = Plus;
        case '-': return token = Minus;
        case '%': return token = Remainder;
        case '~': return token = Complement;
        case '^': return token = ExclusiveOr;
        case ':': return token = Colon;
        default: break;
        }
        reportError(QStringLiteral("bad character ignored"));
    }
}

void STAPLParser::readNumber()
{
    // A literal past 32 bits wraps as the language's integers do; unsigned, so the wrap is defined.
    quint32 value = 0;
    for (; isDigit(currentChar); nextChar())
        value = value * 10u + (currentChar - '0');
    numberValue = int(value);
}

void STAPLParser::readBinary()
{
    STAPLValue &literal = STAPLRunState::instance().lastBitVector;
    literal = STAPLValue::array(STAPLValue::BooleanArray, {});
    for (; currentChar == '0' || currentChar == '1' || isSpace(currentChar); nextChar())
        if (!isSpace(currentChar))
            literal.elements.append(int(currentChar - '0'));
}

void STAPLParser::readHex()
{
    QVector<int> digits;
    for (; hexDigit(currentChar) >= 0 || isSpace(currentChar); nextChar())
        if (!isSpace(currentChar))
            digits.append(hexDigit(currentChar));
    // The last digit written holds elements 0 to 3.
    QVector<int> bits;
    bits.reserve(digits.size() * 4);
    for (int d = digits.size() - 1; d >= 0; --d)
        for (int bit = 0; bit < 4; ++bit)
            bits.append((digits[d] >> bit) & 1);
    STAPLRunState::instance().lastBitVector = STAPLValue::array(STAPLValue::BooleanArray, bits);
}

QString STAPLParser::tokenName(int code) const
{
    static const char *const names[] = {
        "end of file", "unknown", "identifier", "decimal number", "bit vector", "unknown", "string",
        "';'", "'='", "'=='", "'!='", "'<='", "'>='", "'<'", "'>'", "','", "'['", "']'", "'('", "')'",
        "'*'", "'/'", "'+'", "'-'", "'%'", "'&'", "'&&'", "'|'", "'||'", "'!'", "'~'", "'^'", "'<<'",
        "'>>'", "'..'", "':'"};
    if (code >= 0 && code < int(sizeof names / sizeof *names))
        return QLatin1String(names[code]);
    const QString keyword = keywords.key(code);
    return keyword.isEmpty() ? QStringLiteral("unknown") : keyword;
}

bool STAPLParser::accept(int code)
{
    if (int(token) != code)
        return false;
    nextToken();
    return true;
}

bool STAPLParser::acceptText(int code, QString &text)
{
    if (int(token) != code) {
        text = QString();
        return false;
    }
    text = tokenText;
    nextToken();
    return true;
}

bool STAPLParser::expectText(int code, QString &text)
{
    if (acceptText(code, text))
        return true;
    reportError(QStringLiteral("%1 expected").arg(tokenName(code)));
    return false;
}

bool STAPLParser::expect(int code)
{
    if (accept(code))
        return true;
    reportError(QStringLiteral("%1 expected").arg(tokenName(code)));
    if (code == Semicolon)
        skipPast(Semicolon);
    return false;
}

void STAPLParser::skipPast(int code)
{
    while (token != EndOfText && int(token) != code)
        nextToken();
    nextToken();
}

bool STAPLParser::isStateToken() const
{
    return isState(int(token));
}
