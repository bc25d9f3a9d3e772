// The lexer of the compiler: source text to tokens, token display texts and the compile-error path.
#include "ESCompiler.h"

#include "ESTokenKind.h"
#include "script/ESCodeUnit.h"
#include "script/ESContext.h"
#include "script/ESErrorClass.h"
#include "script/ESName.h"

#include <iterator>

namespace {

enum CharClass : uint32_t {
    Lower = 0x01, Upper = 0x02, OtherIdentifier = 0x04, Digit = 0x08, Sign = 0x10, Exponent = 0x20,
    HexDigit = 0x40, OctalDigit = 0x80,
    IdentifierStart = Lower | Upper | OtherIdentifier,
    IdentifierPart = IdentifierStart | Digit
};

int digitValue(ushort c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

struct Keyword
{
    const char *text;
    int kind;
};

const Keyword keywords[] = {
    {"this", 162}, {"typeof", 163}, {"delete", 164}, {"void", 165}, {"while", 166}, {"for", 167},
    {"break", 168}, {"continue", 169}, {"with", 170}, {"return", 171}, {"function", 172}, {"var", 173},
    {"if", 174}, {"else", 175}, {"in", 176}, {"new", 177}, {"case", 178}, {"default", 179},
    {"switch", 180}, {"true", 181}, {"false", 182}, {"null", 183}, {"catch", 199}, {"class", 200},
    {"const", 201}, {"debugger", 202}, {"do", 203}, {"enum", 204}, {"export", 205}, {"extends", 206},
    {"finally", 207}, {"import", 208}, {"super", 209}, {"throw", 210}, {"try", 211}};

// The lexer's tables, built once; every compiler's constructor fills its own from them (the map
// is shared until written, so the copy costs no allocation).
struct LexerTables
{
    QHash<QString, int> keywordKinds;
    uint32_t classes[256] = {};
    LexerTables()
    {
        for (const Keyword &k : keywords)
            keywordKinds.insert(QString::fromLatin1(k.text), k.kind);
        const auto mark = [this](char first, char last, uint32_t bits) {
            for (int c = first; c <= last; ++c)
                classes[c] |= bits;
        };
        mark('a', 'z', Lower);
        mark('A', 'Z', Upper);
        mark('$', '$', OtherIdentifier);
        mark('_', '_', OtherIdentifier);
        mark('0', '9', Digit | HexDigit);
        mark('0', '7', OctalDigit);
        mark('a', 'f', HexDigit);
        mark('A', 'F', HexDigit);
        mark('+', '+', Sign);
        mark('-', '-', Sign);
        mark('e', 'e', Exponent);
        mark('E', 'E', Exponent);
    }
};

} // namespace

void ESCompiler::setUpLexerTables()
{
    static const LexerTables tables;
    m_keywords = tables.keywordKinds;
    std::copy(std::begin(tables.classes), std::end(tables.classes), std::begin(m_charClasses));
}

void ESCompiler::setSource(const QString &text)
{
    m_source = text;
    m_text = m_source.utf16();
    m_length = m_source.size();
    m_position = 0;
    m_line = 1;
    m_pushedBack = -1;
    m_newlineBefore = false;
    m_functionDepth = 0;
    m_withDepth = 0;
}

bool ESCompiler::nextIs(ushort ch)
{
    if (m_position < m_length && m_text[m_position] == ch) {
        ++m_position;
        return true;
    }
    return false;
}

int ESCompiler::peekToken()
{
    if (m_pushedBack < 0)
        m_pushedBack = nextToken();
    return m_pushedBack;
}

int ESCompiler::nextToken()
{
    if (m_pushedBack >= 0) {
        const int kind = m_pushedBack;
        m_pushedBack = -1;
        return kind;
    }
    m_newlineBefore = false;
    while (m_position < m_length) {
        const ushort ch = m_text[m_position++];
        switch (ch) {
        case 10:
            ++m_line;
            m_newlineBefore = true;
            continue;
        case 13:
            m_newlineBefore = true;
            continue;
        case 9:
        case 11:
        case 12:
        case 26:
        case 32:
            continue;
        case '"':
        case '\'':
            return readString(ch);
        case '.':
            if (m_position < m_length && has(m_text[m_position], Digit)) {
                --m_position;
                return readNumber();
            }
            return '.';
        case '/':
            if (nextIs('='))
                return TK_DIV_ASSIGN;
            if (nextIs('/')) {
                while (m_position < m_length && m_text[m_position] != 10 && m_text[m_position] != 13)
                    ++m_position;
                continue;
            }
            if (nextIs('*')) {
                for (;;) {
                    if (m_position >= m_length)
                        break;
                    const ushort c = m_text[m_position++];
                    if (c == 10)
                        ++m_line;
                    else if (c == '*' && nextIs('/'))
                        break;
                }
                continue;
            }
            return '/';
        case '(': case ')': case ',': case ':': case ';': case '?': case '[': case ']': case '{': case '}':
        case '~':
            return ch;
        case '!': case '%': case '&': case '*': case '+': case '-': case '<': case '=': case '>': case '^':
        case '|':
            return readOperator(ch);
        default:
            if (has(ch, Digit)) {
                --m_position;
                return readNumber();
            }
            if (has(ch, IdentifierStart))
                return readIdentifier(m_position - 1);
            syntaxError(QStringLiteral("unknown character '%1'").arg(QChar(ch)));
        }
    }
    return TK_END;
}

int ESCompiler::readOperator(ushort ch)
{
    switch (ch) {
    case '!':
        if (nextIs('='))
            return nextIs('=') ? int(TK_STRICT_NE) : TK_NE;
        return '!';
    case '%':
        return nextIs('=') ? int(TK_MOD_ASSIGN) : '%';
    case '&':
        return nextIs('=') ? int(TK_AND_ASSIGN) : nextIs('&') ? int(TK_ANDAND) : '&';
    case '*':
        return nextIs('=') ? int(TK_MUL_ASSIGN) : '*';
    case '+':
        return nextIs('=') ? int(TK_ADD_ASSIGN) : nextIs('+') ? int(TK_INC) : '+';
    case '-':
        return nextIs('=') ? int(TK_SUB_ASSIGN) : nextIs('-') ? int(TK_DEC) : '-';
    case '<':
        if (nextIs('='))
            return TK_LE;
        if (nextIs('<'))
            return nextIs('=') ? int(TK_SHL_ASSIGN) : TK_SHL;
        return '<';
    case '=':
        if (nextIs('='))
            return nextIs('=') ? int(TK_STRICT_EQ) : TK_EQ;
        return '=';
    case '>':
        if (nextIs('='))
            return TK_GE;
        if (nextIs('>')) {
            if (nextIs('>'))
                return nextIs('=') ? int(TK_USHR_ASSIGN) : TK_USHR;
            return nextIs('=') ? int(TK_SHR_ASSIGN) : TK_SHR;
        }
        return '>';
    case '^':
        return nextIs('=') ? int(TK_XOR_ASSIGN) : '^';
    default: // '|'
        return nextIs('=') ? int(TK_OR_ASSIGN) : nextIs('|') ? int(TK_OROR) : '|';
    }
}

int ESCompiler::readIdentifier(int start)
{
    while (m_position < m_length && has(m_text[m_position], IdentifierPart))
        ++m_position;
    const QString text = m_source.mid(start, m_position - start);
    const auto keyword = m_keywords.constFind(text);
    if (keyword != m_keywords.constEnd())
        return keyword.value();
    m_tokenValue = esInternName(text)->index;
    return TK_IDENTIFIER;
}

int ESCompiler::readString(ushort quote)
{
    QString text;
    for (;;) {
        if (m_position >= m_length)
            syntaxError(QStringLiteral("end of file in string constant"));
        ushort ch = m_text[m_position++];
        if (ch == quote)
            break;
        if (ch == 10 || ch == 13)
            syntaxError(QStringLiteral("newline in string constant"));
        if (ch == '\\') {
            if (m_position >= m_length)
                syntaxError(QStringLiteral("end of file in string constant"));
            ch = m_text[m_position++];
            switch (ch) {
            case 'b':
                ch = 8;
                break;
            case 'f':
                ch = 12;
                break;
            case 'n':
                ch = 10;
                break;
            case 'r':
                ch = 13;
                break;
            case 't':
                ch = 9;
                break;
            case 'u':
            case 'x': {
                const int count = ch == 'u' ? 4 : 2;
                int value = 0;
                for (int i = 0; i < count; ++i) {
                    if (m_position >= m_length || !has(m_text[m_position], HexDigit))
                        syntaxError(QStringLiteral("malformed hex escape sequence"));
                    value = value * 16 + digitValue(m_text[m_position++]);
                }
                ch = ushort(value);
                break;
            }
            default:
                if (has(ch, OctalDigit)) {
                    int value = ch - '0';
                    if (m_position < m_length && has(m_text[m_position], OctalDigit)) {
                        value = value * 8 + (m_text[m_position++] - '0');
                        if (value <= 31 && m_position < m_length && has(m_text[m_position], OctalDigit))
                            value = value * 8 + (m_text[m_position++] - '0');
                    }
                    ch = ushort(value);
                }
                break;
            }
        }
        text += QChar(ch);
    }
    m_tokenValue = esInternName(text)->index;
    return TK_STRING;
}

int ESCompiler::readNumber()
{
    double value = 0;
    const ushort first = m_text[m_position];
    const ushort second = m_position + 1 < m_length ? m_text[m_position + 1] : 0;
    if (first == '0' && (second == 'x' || second == 'X')) {
        m_position += 2;
        bool any = false;
        while (m_position < m_length && has(m_text[m_position], HexDigit)) {
            value = value * 16 + digitValue(m_text[m_position++]);
            any = true;
        }
        if (!any)
            value = esNaN;
    } else if (first == '0' && second != '.') {
        ++m_position;
        while (m_position < m_length && has(m_text[m_position], OctalDigit))
            value = value * 8 + (m_text[m_position++] - '0');
    } else {
        const int start = m_position;
        while (m_position < m_length && has(m_text[m_position], Digit))
            ++m_position;
        if (nextIs('.'))
            while (m_position < m_length && has(m_text[m_position], Digit))
                ++m_position;
        int end = m_position;
        if (m_position < m_length && has(m_text[m_position], Exponent)) {
            ++m_position;
            if (m_position < m_length && has(m_text[m_position], Sign))
                ++m_position;
            if (m_position < m_length && has(m_text[m_position], Digit)) {
                while (m_position < m_length && has(m_text[m_position], Digit))
                    ++m_position;
                end = m_position;
            }
        }
        const QByteArray digits = m_source.mid(start, end - start).toLatin1();
        value = esParseDecimal(digits.constData(), digits.constData() + digits.size());
    }
    m_tokenValue = addNumberConstant(value);
    return TK_NUMBER;
}

uint32_t ESCompiler::addNumberConstant(double value)
{
    std::vector<double> &numbers = m_unit->numbers;
    for (size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] == value)
            return uint32_t(i);
    if (numbers.size() > 0xFFFF)
        syntaxError(QStringLiteral("too many number constants in one function"));
    numbers.push_back(value);
    return uint32_t(numbers.size() - 1);
}

QString ESCompiler::tokenName(int kind)
{
    static const char *const operators[] = {"&=", "|=", "^=", "<<=", ">>=", ">>>=", "+=", "-=", "*=", "/=",
                                            "%=", "||", "&&", "===", "!==", "==", "!=", "<=", ">=", "<<",
                                            ">>", ">>>", "++", "--"};
    if (kind >= 0 && kind < 128)
        return QString(QChar(kind));
    if (kind >= 129 && kind <= 152)
        return QString::fromLatin1(operators[kind - 129]);
    for (const Keyword &k : keywords)
        if (k.kind == kind && (kind < TK_TRUE || kind > TK_NULL))
            return QString::fromLatin1(k.text);
    switch (kind) {
    case 128:
        return QStringLiteral("end of input");
    case 153:
        return QStringLiteral("a number");
    case 159:
        return QStringLiteral("an identifier");
    case 161:
        return QStringLiteral("a string");
    case 154:
    case 155:
    case 156:
    case 157:
        return QString::number(kind - 154);
    case 184:
        return QStringLiteral("#line");
    case 185:
        return QStringLiteral("#col");
    case 186:
        return QStringLiteral("++");
    case 187:
        return QStringLiteral("--");
    case 188:
        return QStringLiteral("-");
    case 189:
        return QStringLiteral("+");
    case 190:
        return QStringLiteral("call");
    case 191:
        return QStringLiteral("newcall");
    case 192:
        return QStringLiteral("forin");
    case 193:
        return QStringLiteral("forvar");
    case 194:
        return QStringLiteral("forvarin");
    case 195:
        return QStringLiteral("arrayinit");
    case 196:
        return QStringLiteral("objectinit");
    case 212:
        return QStringLiteral("try-catch");
    case 213:
        return QStringLiteral("try-finally");
    case 214:
        return QStringLiteral("try-catch-finally");
    default:
        return QStringLiteral("token<%1>").arg(kind);
    }
}

void ESCompiler::syntaxError(const QString &message)
{
    m_context->currentLine = uint32_t(m_line);
    m_context->throwError(m_context->syntaxErrorClass->constructorObject(), message);
}
