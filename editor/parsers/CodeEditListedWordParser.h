#pragma once
// The base of the parsers whose words are coloured by one keyword list (CMake, Python).
#include "CodeEditParser.h"
#include "CodeEditWordIndex.h"

class CodeEditListedWordParser : public CodeEditParser
{
protected:
    // What a language's own scanner did at a position.
    enum TokenScan { NoToken, Scanned, LineEnded };

    // The line as both languages scan it: leading white space, then at each position the
    // language's own token, a "#" comment, a listed word, a number or a plain character.
    ushort *parseListedLine(const ushort *text, ushort *output);
    // Tried first at each position; LineEnded once it wrote the terminator.
    virtual TokenScan scanLanguageToken(const ushort *&in, ushort *&out) = 0;
    // A word of letters, digits and "_" starting with a letter or "_": class 3 when listed, else 0.
    bool scanListedWord(const ushort *&in, ushort *&out);
    // "#" comments the rest of the line; true when it did, the terminator written.
    bool scanHashComment(const ushort *&in, ushort *&out);
    // The line being parsed, so that a word start can look at the character before it.
    const ushort *lineStart = nullptr;

private:
    CodeEditWordIndex index;
};
