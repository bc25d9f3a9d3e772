#include "Parser.h"

#include "DiskInterface.h"
#include "Metrics.h"

namespace ninja {

bool Parser::load(const std::string &fileName, std::string &err, ManifestLexer *parent)
{
    static Metric *const metric = newMetricIfOn(".ninja parse");
    MetricTimer timer(parent ? nullptr : metric);
    std::string contents;
    std::string readErr;
    if (reader.readFile(fileName, contents, readErr) != FileReader::ReadOkay) {
        const std::string message = "loading '" + fileName + "': " + readErr;
        if (parent)
            return parent->formatError(message, err);
        err = message;
        return false;
    }
    return parse(fileName, contents, err);
}

bool Parser::expectToken(ManifestLexer::TokenKind kind, std::string &err)
{
    const ManifestLexer::TokenKind token = lexer.readToken();
    if (token == kind)
        return true;
    const std::string message = std::string("expected ") + ManifestLexer::tokenName(kind) + ", got "
                                + ManifestLexer::tokenName(token) + ManifestLexer::tokenHint(kind);
    return lexer.formatError(message, err);
}

}  // namespace ninja
