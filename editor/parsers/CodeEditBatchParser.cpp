/*
 * Colours one batch line at a time: the constructor fills the word list, and parseLine settles REM
 * lines itself and hands every other unfinished line to the standard parser.
 */
#include "CodeEditBatchParser.h"

CodeEditBatchParser::CodeEditBatchParser() : CodeEditStandardParser(true, true)
{
    keywordList1 << QStringList{
        "break", "call", "chcp", "chdir", "cd", "cls", "copy", "ctty", "date", "del", "dir", "echo", "erase",
        "exit", "for", "goto", "if", "md", "mkdir", "path", "pause", "prompt", "rem", "ren", "rename", "rd",
        "rmdir", "set", "shift", "time", "type", "ver", "verify", "vol"
    };
}

ushort *CodeEditBatchParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &info)
{
    const ushort *in = text;
    ushort *out = output;
    if (beginLine(in, out))
        return out;
    // The && chain stops at the first mismatch, so a line shorter than three characters is not
    // read past its terminator.
    if (ParserChar::toUpper(in[0]) == 'R' && ParserChar::toUpper(in[1]) == 'E' && ParserChar::toUpper(in[2]) == 'M') {
        setStyle(out, CommentClass);
        copyRest(in, out);
        endLine(out);
        return out;
    }
    return CodeEditStandardParser::parseLine(in, out, info);
}
