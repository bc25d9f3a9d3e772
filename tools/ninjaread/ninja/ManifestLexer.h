#pragma once
// Cuts a manifest or dyndep file into the tokens, identifiers and texts its parser asks for, and
// formats every parse error with the file, line and a caret under the offending column.
#include <string>

#include "TextPiece.h"

namespace ninja {

class TemplateString;

class ManifestLexer {
public:
    enum TokenKind {
        TokenError,
        TokenBuild,
        TokenColon,
        TokenDefault,
        TokenEquals,
        TokenIdentifier,
        TokenInclude,
        TokenIndent,
        TokenNewline,
        TokenPipe,
        TokenDoublePipe,
        TokenPipeAt,
        TokenPool,
        TokenRule,
        TokenSubninja,
        TokenEof,
    };

    ManifestLexer() = default;
    // A lexer over a zero-terminated text named "input".
    explicit ManifestLexer(const char *text);

    // The byte after the input's last byte must be a zero byte.
    void start(TextPiece fileName, TextPiece input);

    TokenKind readToken();
    bool peekToken(TokenKind kind);
    void unreadToken();
    bool readIdentifier(std::string &out);
    // A path ends at a blank, ":" or "|"; a value runs to the end of the line.
    bool readText(TemplateString &out, bool isPath, std::string &err);

    // Always false, so callers can `return lexer.formatError(...)`.
    bool formatError(const std::string &message, std::string &err) const;
    std::string describeLastError() const;

    static const char *tokenName(TokenKind kind);
    static const char *tokenHint(TokenKind expected);

private:
    void skipBlanks();

    TextPiece fileName;
    TextPiece input;
    const char *position = nullptr;
    const char *lastToken = nullptr;
};

}  // namespace ninja
