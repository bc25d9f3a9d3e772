/*
 * Asks the server by name for the position of each token type and modifier, and turns the modifier
 * positions into bit masks.
 */
#include "SemanticTokenLegend.h"

namespace CorvelLanguageServer {

namespace {
// Index 3 gives 8. A negative index, or one above 31 that would overflow the shift, gives 0, a
// mask no modifier bits can match.
unsigned maskOf(int index)
{
    return index >= 0 && index < 32 ? 1u << index : 0;
}
} // namespace

// Overwrites every field, so calling it again after a restart leaves no index of the former
// legend.
void UserData::update(const LanguageServer::Server &server)
{
    classIndex = server.tokenTypeIndex(QStringLiteral("class"));
    comment = server.tokenTypeIndex(QStringLiteral("comment"));
    enumMember = server.tokenTypeIndex(QStringLiteral("enumMember"));
    enumIndex = server.tokenTypeIndex(QStringLiteral("enum"));
    functionIndices = server.tokenTypeIndices(QStringLiteral("function"));
    macro = server.tokenTypeIndex(QStringLiteral("macro"));
    method = server.tokenTypeIndex(QStringLiteral("method"));
    parameter = server.tokenTypeIndex(QStringLiteral("parameter"));
    property = server.tokenTypeIndex(QStringLiteral("property"));
    typeIndices = server.tokenTypeIndices(QStringLiteral("type"));
    variableIndices = server.tokenTypeIndices(QStringLiteral("variable"));
    definitionMask = maskOf(server.tokenModifierIndex(QStringLiteral("definition")));
    constructorOrDestructorMask = maskOf(server.tokenModifierIndex(QStringLiteral("constructorOrDestructor")));
}

} // namespace CorvelLanguageServer
