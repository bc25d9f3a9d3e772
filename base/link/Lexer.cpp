#include "Lexer.h"

#include "CIntegerLiteral.h"
#include "LexerToken.h"
#include "ParserException.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace {
// Nested replacement inputs stop expanding at this depth, as a text that names itself would
// otherwise never end.
const int maxExpansionDepth = 100;
// A replacement that names itself more than once would still grow without end below the depth
// limit, so one input allows only this many expansions in all.
const int maxExpansionsPerInput = 10000;
}

Lexer::Lexer() = default;

Lexer::~Lexer()
{
    qDeleteAll(definitions);
}

void Lexer::addToken(LexerToken *token)
{
    definitions.append(token);
}

void Lexer::setText(const QString &input)
{
    positions.clear();
    inputs.clear();
    positions.prepend(0);
    inputs.prepend(input);
    expansions = 0;
    next();
}

void Lexer::next()
{
    for (;;) {
        if (inputs.isEmpty()) {
            // Nothing was set yet: the end of input.
            inputs.append(QString());
            positions.append(0);
        }
        if (positions.first() < inputs.first().size()) {
            if (readToken(0) != TOKEN_SPACE)
                return;
            continue;
        }
        if (inputs.size() == 1) {
            // The end binds like an atom, so no parser level mistakes it for an operator.
            type = TOKEN_EOL;
            precedence = 10;
            text.clear();
            return;
        }
        inputs.removeFirst();
        positions.removeFirst();
    }
}

void Lexer::rereadAfter(int characters)
{
    if (positions.isEmpty())
        return;
    positions.first() -= text.size() - std::min<int>(characters, text.size());
    next();
}

int Lexer::readToken(int depth)
{
    const QString &input = inputs.first();
    const int position = positions.first();
    for (const LexerToken *definition : qAsConst(definitions)) {
        const QString found = definition->match(input, position);
        if (found.isNull())
            continue;
        text = found;
        precedence = definition->precedence;
        type = definition->type;
        positions.first() += found.size();
        if (type == TOKEN_IDENT && depth < maxExpansionDepth && inputs.size() <= maxExpansionDepth &&
            expansions < maxExpansionsPerInput) {
            const QString replacement = expandIdentifier(text);
            if (!replacement.isEmpty() && replacement != text) {
                ++expansions;
                inputs.prepend(replacement);
                positions.prepend(0);
                return readToken(depth + 1);
            }
        }
        return type;
    }
    throw ParserException(QStringLiteral("unrecognised token: ") + input.mid(position));
}

bool Lexer::tokenIs(const char *name) const
{
    return text == QLatin1String(name);
}

long Lexer::tokenInteger() const
{
    return static_cast<long>(parseCIntegerLiteral(text, false).value);
}

unsigned long Lexer::tokenIntegerWithBinary() const
{
    return parseCIntegerLiteral(text, true).value;
}

double Lexer::tokenDouble() const
{
    // Qt programs take the user's locale, whose decimal point may be a comma; C's is a full stop.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(text.toLatin1().constData(), nullptr, cLocale);
}

const char *Lexer::tokenTypeName() const
{
    return tokenTypeName(type);
}

const char *Lexer::tokenTypeName(int type)
{
    static const char *const names[] = {
        "TOKEN_EOL", "TOKEN_EOF", "TOKEN_SPACE", "TOKEN_INTEGER", "TOKEN_HEXINTEGER",
        "TOKEN_BININTEGER", "TOKEN_FLOAT", "TOKEN_STRING", "TOKEN_IDENT", "TOKEN_REGISTER",
        "TOKEN_SEMICOLON", "TOKEN_COLON", "TOKEN_COLONCOLON", "TOKEN_LPAREN", "TOKEN_RPAREN",
        "TOKEN_LBRACK", "TOKEN_RBRACK", "TOKEN_LCURLY", "TOKEN_RCURLY", "TOKEN_DOT",
        "TOKEN_POINTSAT", "TOKEN_INCREMENT", "TOKEN_DECREMENT", "TOKEN_BITNOT", "TOKEN_LOGNOT",
        "TOKEN_STAR", "TOKEN_SLASH", "TOKEN_MOD", "TOKEN_PLUS", "TOKEN_MINUS", "TOKEN_LSHIFT",
        "TOKEN_RSHIFT", "TOKEN_ARSHIFT", "TOKEN_LT", "TOKEN_LE", "TOKEN_GT", "TOKEN_GE",
        "TOKEN_EQ", "TOKEN_NE", "TOKEN_BITAND", "TOKEN_BITXOR", "TOKEN_BITOR", "TOKEN_LOGAND",
        "TOKEN_LOGOR", "TOKEN_CONDITION", "TOKEN_ASSIGN", "TOKEN_PLUS_ASSIGN",
        "TOKEN_MINUS_ASSIGN", "TOKEN_STAR_ASSIGN", "TOKEN_DIV_ASSIGN", "TOKEN_MOD_ASSIGN",
        "TOKEN_RSHIFT_ASSIGN", "TOKEN_LSHIFT_ASSIGN", "TOKEN_ARSHIFT_ASSIGN",
        "TOKEN_BITAND_ASSIGN", "TOKEN_BITXOR_ASSIGN", "TOKEN_BITOR_ASSIGN", "TOKEN_COMMA"};
    if (type < 0 || type >= int(sizeof names / sizeof names[0]))
        return "TOKEN_UNKNOWN";
    return names[type];
}
