/*
 * Evaluates expressions that need no symbols. Of the hooks defined here, the two type queries
 * answer false and the others throw ParserException through refuse, so a name or entity operation
 * ends the evaluation with a message. A subclass can override single hooks and fall back on these
 * for the rest.
 */
#include "SimpleExpressionParser.h"

#include "CStyleLexer.h"
#include "ParserException.h"

namespace {

// Being noreturn, it lets the hooks below end without a return statement although they declare a
// result.
[[noreturn]] void refuse(const QString &message)
{
    throw ParserException(message);
}

const QString cannotDereference = QStringLiteral("cannot dereference");
const QString symbolNotFound = QStringLiteral(" symbol not found");
const QString thisSymbolNotFound = QStringLiteral("this symbol not found");

} // namespace

SimpleExpressionParser::SimpleExpressionParser() : ExpressionParser(new CStyleLexer, 4) {}

SimpleExpressionParser::~SimpleExpressionParser()
{
    // The pointer is inherited, but the lexer was allocated by this class's constructor and is
    // released here.
    delete lexer;
}

SimpleExpressionParser *SimpleExpressionParser::instance()
{
    // Never deleted, so the parser stays usable while static objects are destroyed at program
    // exit.
    static SimpleExpressionParser *shared = new SimpleExpressionParser;
    return shared;
}

MarkerReference SimpleExpressionParser::lookupScopedIdentifier(const QStringList &parts)
{
    // The parts a and b give "a::b symbol not found".
    refuse(parts.join(QLatin1String("::")) + symbolNotFound);
}

MarkerReference SimpleExpressionParser::lookupIdentifier(const QString &name)
{
    refuse(name + symbolNotFound);
}

MarkerReference SimpleExpressionParser::lookupRegister(const QString &name)
{
    refuse(name + QLatin1String("unknown register"));
}

bool SimpleExpressionParser::isTypeName(const QString &)
{
    // A word in parentheses, as in "(x)", is therefore taken as an expression and fails in
    // lookupIdentifier. Built-in types do not depend on this answer: "(int)1" still parses as a
    // cast and fails in cast().
    return false;
}

bool SimpleExpressionParser::isTemplateName(const QString &)
{
    return false;
}

ExpressionValue SimpleExpressionParser::cast(BaseType *, const ExpressionValue &)
{
    refuse(QStringLiteral("cannot cast"));
}

ExpressionValue SimpleExpressionParser::index(MarkerType *, int32_t)
{
    refuse(cannotDereference);
}

ExpressionValue SimpleExpressionParser::member(MarkerType *, const QString &)
{
    refuse(cannotDereference);
}

ExpressionValue SimpleExpressionParser::scopedMember(MarkerType *, const QStringList &)
{
    refuse(cannotDereference);
}

ExpressionValue SimpleExpressionParser::pointerToMember(MarkerType *, MarkerType *)
{
    refuse(cannotDereference);
}

ExpressionValue SimpleExpressionParser::assign(MarkerType *, const ExpressionValue &)
{
    refuse(thisSymbolNotFound);
}

ExpressionValue SimpleExpressionParser::valueOf(MarkerType *)
{
    refuse(thisSymbolNotFound);
}

ExpressionValue SimpleExpressionParser::arraySlice(MarkerType *, uint32_t, uint32_t)
{
    refuse(QStringLiteral("cannot array slice"));
}
