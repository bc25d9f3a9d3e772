#include "DyndepParser.h"

#include "BuildGraph.h"
#include "Paths.h"
#include "TemplateString.h"
#include "Version.h"

namespace ninja {

static const char *const versionExpected = "expected 'ninja_dyndep_version = ...'";

bool DyndepParser::parse(const std::string &fileName, const std::string &text, std::string &err)
{
    lexer.start(fileName, text);
    bool haveVersion = false;
    for (;;) {
        const ManifestLexer::TokenKind token = lexer.readToken();
        switch (token) {
        case ManifestLexer::TokenIdentifier:
            lexer.unreadToken();
            if (haveVersion)
                return lexer.formatError(std::string("unexpected ") + ManifestLexer::tokenName(token), err);
            if (!checkDyndepVersion(err))
                return false;
            haveVersion = true;
            break;
        case ManifestLexer::TokenBuild:
            if (!haveVersion)
                return lexer.formatError(versionExpected, err);
            if (!parseEdge(err))
                return false;
            break;
        case ManifestLexer::TokenNewline:
            break;
        case ManifestLexer::TokenEof:
            if (!haveVersion)
                return lexer.formatError(versionExpected, err);
            return true;
        case ManifestLexer::TokenError:
            return lexer.formatError(lexer.describeLastError(), err);
        default:
            return lexer.formatError(std::string("unexpected ") + ManifestLexer::tokenName(token), err);
        }
    }
}

bool DyndepParser::checkDyndepVersion(std::string &err)
{
    std::string name;
    TemplateString value;
    if (!parseBinding(name, value, err))
        return false;
    if (name != "ninja_dyndep_version")
        return lexer.formatError(versionExpected, err);
    const std::string version = value.evaluate(scope);
    int major, minor;
    parseVersion(version, &major, &minor);
    if (major != 1 || minor != 0)
        return lexer.formatError("unsupported 'ninja_dyndep_version = " + version + "'", err);
    return true;
}

bool DyndepParser::parseBinding(std::string &name, TemplateString &value, std::string &err)
{
    if (!lexer.readIdentifier(name))
        return lexer.formatError("expected variable name", err);
    if (!expectToken(ManifestLexer::TokenEquals, err))
        return false;
    return lexer.readText(value, false, err);
}

bool DyndepParser::readPaths(std::vector<TemplateString> &paths, std::string &err)
{
    for (;;) {
        TemplateString path;
        if (!lexer.readText(path, true, err))
            return false;
        if (path.empty())
            return true;
        paths.push_back(std::move(path));
    }
}

bool DyndepParser::addNodes(const std::vector<TemplateString> &paths, std::vector<Node *> &nodes, std::string &err)
{
    for (const TemplateString &text : paths) {
        std::string path = text.evaluate(scope);
        if (path.empty())
            return lexer.formatError("empty path", err);
        uint64_t slashBits;
        normalizePath(path, &slashBits);
        nodes.push_back(graph.getNode(path, slashBits));
    }
    return true;
}

bool DyndepParser::parseEdge(std::string &err)
{
    TemplateString outputText;
    if (!lexer.readText(outputText, true, err))
        return false;
    if (outputText.empty())
        return lexer.formatError("expected path", err);
    std::string output = outputText.evaluate(scope);
    if (output.empty())
        return lexer.formatError("empty path", err);
    uint64_t slashBits;
    normalizePath(output, &slashBits);
    Node *node = graph.lookupNode(output);
    if (!node || !node->inEdge)
        return lexer.formatError("no build statement exists for '" + output + "'", err);
    const auto inserted = dyndepTable.emplace(node->inEdge, DyndepRecord());
    if (!inserted.second)
        return lexer.formatError("multiple statements for '" + output + "'", err);
    DyndepRecord &record = inserted.first->second;

    TemplateString extra;
    if (!lexer.readText(extra, true, err))
        return false;
    if (!extra.empty())
        return lexer.formatError("explicit outputs not supported", err);
    std::vector<TemplateString> outputs;
    if (lexer.peekToken(ManifestLexer::TokenPipe) && !readPaths(outputs, err))
        return false;
    if (!expectToken(ManifestLexer::TokenColon, err))
        return false;

    std::string ruleName;
    if (!lexer.readIdentifier(ruleName) || ruleName != "dyndep")
        return lexer.formatError("expected build command name 'dyndep'", err);
    if (!lexer.readText(extra, true, err))
        return false;
    if (!extra.empty())
        return lexer.formatError("explicit inputs not supported", err);
    std::vector<TemplateString> inputs;
    if (lexer.peekToken(ManifestLexer::TokenPipe) && !readPaths(inputs, err))
        return false;
    if (lexer.peekToken(ManifestLexer::TokenDoublePipe))
        return lexer.formatError("order-only inputs not supported", err);
    if (!expectToken(ManifestLexer::TokenNewline, err))
        return false;

    if (lexer.peekToken(ManifestLexer::TokenIndent)) {
        std::string key;
        TemplateString value;
        if (!parseBinding(key, value, err))
            return false;
        if (key != "restat")
            return lexer.formatError("binding is not 'restat'", err);
        record.restat = !value.evaluate(scope).empty();
    }
    return addNodes(inputs, record.implicitInputs, err) && addNodes(outputs, record.implicitOutputs, err);
}

}  // namespace ninja
