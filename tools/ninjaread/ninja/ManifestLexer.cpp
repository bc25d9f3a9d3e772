/*
 * Scans a zero-terminated text by hand, with position as the next byte to read and lastToken as
 * the start of the latest token or the spot of an error. The parser picks readToken,
 * readIdentifier or readText by what the grammar expects next, since the same bytes mean different
 * things to each. Blanks after a token are skipped with it, except after a newline, where they
 * matter as indentation. formatError works out line and column from lastToken by rescanning the
 * input, so nothing is counted while lexing goes well.
 */
#include "ManifestLexer.h"

#include <cstdio>
#include <cstring>

#include "TemplateString.h"

namespace ninja {

namespace {

// Bits that one byte can combine. A dot is an Identifier byte but no SimpleName, so "$out.d"
// refers to out followed by the text ".d", while "${out.d}" refers to out.d.
enum CharClass : unsigned char { Identifier = 1, SimpleName = 2, LiteralText = 4 };

struct CharTable {
    unsigned char classes[256];
    constexpr CharTable() : classes()
    {
        // Starts at 1 so that the zero byte has no class: the scanning loops then stop at the
        // terminator without a length check.
        for (int c = 1; c < 256; ++c)
            classes[c] = LiteralText;
        for (const char c : "\n\r $:|")
            classes[static_cast<unsigned char>(c)] = 0;
        for (int c = 0; c < 256; ++c) {
            const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
            if (alnum || c == '_' || c == '-')
                classes[c] |= Identifier | SimpleName;
            if (c == '.')
                classes[c] |= Identifier;
        }
    }
};

constexpr CharTable charTable;

inline bool isIdentifier(char c)
{
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
    return charTable.classes[static_cast<unsigned char>(c)] & Identifier;
}

inline bool isSimpleName(char c)
{
    return charTable.classes[static_cast<unsigned char>(c)] & SimpleName;
}

inline bool isLiteralText(char c)
{
    return charTable.classes[static_cast<unsigned char>(c)] & LiteralText;
}

const char *skipIdentifier(const char *p)
{
    while (isIdentifier(*p))
        ++p;
    return p;
}

// Compares the whole identifier, so "builder" is not taken for the keyword "build".
bool isWord(const char *start, const char *end, const char *word)
{
    const size_t length = std::strlen(word);
    return size_t(end - start) == length && std::memcmp(start, word, length) == 0;
}

const char *const badEscape = "bad $-escape (literal $ must be written as $$)";

}  // namespace

ManifestLexer::ManifestLexer(const char *text)
{
    start("input", TextPiece(text));
}

void ManifestLexer::start(TextPiece name, TextPiece text)
{
    fileName = name;
    input = text;
    position = input.begin();
    lastToken = nullptr;
}

// Skips spaces and "$" line continuations. The later bytes are looked at only after a match on the
// earlier ones, so the scan cannot pass the terminator.
void ManifestLexer::skipBlanks()
{
    for (;;) {
        if (*position == ' ')
            ++position;
        else if (position[0] == '$' && position[1] == '\n')
            position += 2;
        else if (position[0] == '$' && position[1] == '\r' && position[2] == '\n')
            position += 3;
        else
            return;
    }
}

ManifestLexer::TokenKind ManifestLexer::readToken()
{
    for (;;) {
        const char *p = position;
        lastToken = p;
        const char c = *p;
        TokenKind kind;
        if (c == ' ') {
            const char *q = p;
            while (*q == ' ')
                ++q;
            // A line of spaces alone is a newline, not an indent, so it cannot open an empty
            // binding.
            if (*q == '\n' || (q[0] == '\r' && q[1] == '\n')) {
                position = q + (*q == '\n' ? 1 : 2);
                // Returns without skipBlanks, as the other newline cases do: spaces at the start
                // of the next line must remain to be read as TokenIndent.
                return TokenNewline;
            }
            if (*q == '#') {
                if (const char *lineEnd = std::strchr(q, '\n')) {
                    position = lineEnd + 1;
                    continue;
                }
            }
            position = q;
            kind = TokenIndent;
        } else if (c == '\0') {
            // The position stays put, so reading again gives TokenEof again.
            return TokenEof;
        } else if (c == '\n') {
            position = p + 1;
            return TokenNewline;
        } else if (c == '\r') {
            if (p[1] == '\n') {
                position = p + 2;
                return TokenNewline;
            }
            position = p + 1;
            kind = TokenError;
        } else if (c == '#') {
            // A comment is skipped together with its line feed; a "#" with no line feed after it
            // is an error token.
            if (const char *lineEnd = std::strchr(p, '\n')) {
                position = lineEnd + 1;
                continue;
            }
            position = p + 1;
            kind = TokenError;
        } else if (c == '=') {
            position = p + 1;
            kind = TokenEquals;
        } else if (c == ':') {
            position = p + 1;
            kind = TokenColon;
        } else if (c == '|') {
            if (p[1] == '@' || p[1] == '|') {
                kind = p[1] == '@' ? TokenPipeAt : TokenDoublePipe;
                position = p + 2;
            } else {
                kind = TokenPipe;
                position = p + 1;
            }
        } else if (isIdentifier(c)) {
            const char *end = skipIdentifier(p);
            position = end;
            if (isWord(p, end, "build"))
                kind = TokenBuild;
            else if (isWord(p, end, "pool"))
                kind = TokenPool;
            else if (isWord(p, end, "rule"))
                kind = TokenRule;
            else if (isWord(p, end, "default"))
                kind = TokenDefault;
            else if (isWord(p, end, "include"))
                kind = TokenInclude;
            else if (isWord(p, end, "subninja"))
                kind = TokenSubninja;
            else
                kind = TokenIdentifier;
        } else {
            position = p + 1;
            kind = TokenError;
        }
        skipBlanks();
        return kind;
    }
}

// Consumes the token only when it is of the wanted kind; otherwise the next read sees it again.
bool ManifestLexer::peekToken(TokenKind kind)
{
    if (readToken() == kind)
        return true;
    unreadToken();
    return false;
}

// Goes back one token only, since each read overwrites lastToken. Blanks skipped after the token
// are given back as well.
void ManifestLexer::unreadToken()
{
    position = lastToken;
}

// Keywords are accepted as names here. On failure position does not move, but lastToken does, so
// an error message points at the offending byte.
bool ManifestLexer::readIdentifier(std::string &out)
{
    const char *p = position;
    lastToken = p;
    if (!isIdentifier(*p))
        return false;
    const char *end = skipIdentifier(p);
    out.assign(p, size_t(end - p));
    position = end;
    skipBlanks();
    return true;
}

// Appends to out without clearing it, so a caller that reuses a template must clear it first.
// References are stored by name and not expanded here.
bool ManifestLexer::readText(TemplateString &out, bool isPath, std::string &err)
{
    const char *p = position;
    for (;;) {
        const char c = *p;
        if (isLiteralText(c)) {
            const char *end = p + 1;
            while (isLiteralText(*end))
                ++end;
            out.addText(p, size_t(end - p));
            p = end;
        } else if (c == ' ' || c == ':' || c == '|') {
            // The delimiter ending a path is left for the next read. Called right at ":" or "|",
            // this succeeds with nothing added, which is how callers notice the end of a path
            // list.
            if (isPath) {
                lastToken = p;
                position = p;
                skipBlanks();
                return true;
            }
            out.addText(p, 1);
            ++p;
        } else if (c == '\n' || (c == '\r' && p[1] == '\n')) {
            lastToken = p;
            // A path leaves the line feed to be read as TokenNewline, while a value consumes it so
            // that the next read starts on a new line.
            position = isPath ? p : p + (c == '\n' ? 1 : 2);
            if (isPath)
                skipBlanks();
            return true;
        } else if (c == '\r') {
            lastToken = p;
            return formatError(describeLastError(), err);
        } else if (c == '\0') {
            lastToken = p;
            return formatError("unexpected EOF", err);
        } else {  // '$'
            const char next = p[1];
            // The escaped byte becomes plain text, so "a$ b" is one path with a space in it.
            if (next == '$' || next == ' ' || next == ':') {
                out.addText(p + 1, 1);
                p += 2;
            } else if (next == '\n' || (next == '\r' && p[2] == '\n')) {
                // A continued line loses its leading spaces: "a $", a line feed and "   b" give
                // the value "a b".
                p += next == '\n' ? 2 : 3;
                while (*p == ' ')
                    ++p;
            } else if (next == '{') {
                const char *nameEnd = skipIdentifier(p + 2);
                // Refuses an empty name as in "${}", and a name not closed directly by a brace.
                if (nameEnd == p + 2 || *nameEnd != '}') {
                    lastToken = p;
                    return formatError(badEscape, err);
                }
                out.addReference(p + 2, size_t(nameEnd - (p + 2)));
                p = nameEnd + 1;
            } else if (isSimpleName(next)) {
                const char *nameEnd = p + 2;
                while (isSimpleName(*nameEnd))
                    ++nameEnd;
                out.addReference(p + 1, size_t(nameEnd - (p + 1)));
                p = nameEnd;
            } else {
                lastToken = p;
                return formatError(badEscape, err);
            }
        }
    }
}

bool ManifestLexer::formatError(const std::string &message, std::string &err) const
{
    int line = 1;
    const char *lineStart = input.begin();
    if (lastToken) {
        for (const char *p = input.begin(); p < lastToken; ++p) {
            if (*p == '\n') {
                ++line;
                lineStart = p + 1;
            }
        }
    }
    const long column = lastToken ? long(lastToken - lineStart) : 0;
    char prefix[1024];
    std::snprintf(prefix, sizeof prefix, "%.*s:%d: ", int(fileName.length), fileName.start, line);
    err = prefix;
    err += message;
    err += '\n';
    constexpr long contextWidth = 72;
    // The context line is shown only for columns 1 to 71, where the caret falls inside the printed
    // text. The column counts bytes from zero, so column 4 puts four spaces before the caret.
    if (column > 0 && column < contextWidth) {
        long length = 0;
        while (length < contextWidth && lineStart[length] != '\n' && lineStart[length] != '\0')
            ++length;
        err.append(lineStart, size_t(length));
        if (length == contextWidth)
            err += "...";
        err += '\n';
        err.append(size_t(column), ' ');
        err += "^ near here";
    }
    return false;
}

// A tab is ordinary text inside values and paths, but no token starts with one, so it gets a
// message of its own.
std::string ManifestLexer::describeLastError() const
{
    if (lastToken && *lastToken == '\t')
        return "tabs are not allowed, use spaces";
    return "lexing error";
}

const char *ManifestLexer::tokenName(TokenKind kind)
{
    switch (kind) {
    case TokenError: return "lexing error";
    case TokenBuild: return "'build'";
    case TokenColon: return "':'";
    case TokenDefault: return "'default'";
    case TokenEquals: return "'='";
    case TokenIdentifier: return "identifier";
    case TokenInclude: return "'include'";
    case TokenIndent: return "indent";
    case TokenNewline: return "newline";
    case TokenPipe: return "'|'";
    case TokenDoublePipe: return "'||'";
    case TokenPipeAt: return "'|@'";
    case TokenPool: return "'pool'";
    case TokenRule: return "'rule'";
    case TokenSubninja: return "'subninja'";
    case TokenEof: return "eof";
    }
    return "";
}

const char *ManifestLexer::tokenHint(TokenKind expected)
{
    return expected == TokenColon ? " ($ also escapes ':')" : "";
}

}  // namespace ninja
