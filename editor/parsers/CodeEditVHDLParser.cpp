/*
 * Colours one VHDL line, with state holding the quote of a literal that is still open. The loop
 * sends quotes and open literals to scanContinuedLiteral and handles the rest itself. afterWord
 * decides what an apostrophe means, so a branch that writes a token has to keep it up to date.
 */
#include "CodeEditVHDLParser.h"

using namespace ParserChar;

CodeEditVHDLParser::CodeEditVHDLParser()
{
    // parseLine looks words up as they are written, so these match only in lower case.
    keywordList1 << QStringList{
        "abs", "access", "after", "alias", "all", "and", "architecture", "array", "assert", "attribute", "begin",
        "block", "body", "buffer", "bus", "case", "component", "configuration", "constant", "disconnect", "downto",
        "else", "elsif", "end", "entity", "exit", "file", "for", "function", "generate", "generic", "group",
        "guarded", "if", "impure", "in", "inertial", "inout", "is", "label", "library", "linkage", "literal",
        "loop", "map", "mod", "nand", "new", "next", "nor", "null", "of", "on", "open", "or", "others", "out",
        "package", "port", "postponed", "procedure", "process", "pure", "range", "record", "register", "reject",
        "rem", "report", "return", "rol", "ror", "select", "severity", "signal", "sla", "sll", "sra", "srl",
        "subtype", "then", "to", "transport", "type", "unaffected", "units", "until", "use", "variable", "wait",
        "when", "while", "with", "xnor", "xor"
    };
}

ushort *CodeEditVHDLParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &)
{
    const ushort *in = text;
    ushort *out = output;
    if (startBareLine(in, out))
        return out;
    bool afterWord = false;
    while (const ushort c = *in) {
        const bool quote = c == '"' || c == '\'';
        // After a word the apostrophe is an attribute tick: in clk'event it becomes an operator
        // and event is scanned as the next word. In ='1' the equals sign has cleared afterWord, so
        // the apostrophe opens a literal. Within a double-quoted string it is plain contents.
        if (state != '"' && c == '\'' && afterWord) {
            setStyleIfChanged(out, OperatorClass);
            *out++ = *in++;
            afterWord = false;
        } else if (!quote && state != '"' && state != '\'') {
            // Reached only outside literals, so two hyphens inside a string start no comment.
            if (c == '-' && in[1] == '-') {
                setStyleIfChanged(out, CommentClass);
                copyRest(in, out);
                state = 0;
                break;
            }
            if (isAlpha(c)) {
                const ushort *word = in;
                while (isAlnum(*in) || *in == '_')
                    ++in;
                setStyleIfChanged(out, index.find(keywordList1, word, int(in - word)) ? KeywordClass : TextClass);
                for (const ushort *p = word; p != in; ++p)
                    *out++ = *p;
                afterWord = true;
            } else if (isDigit(c)) {
                setStyleIfChanged(out, LiteralClass);
                *out++ = *in++;
                while (isAlnum(*in))
                    *out++ = *in++;
                afterWord = false;
            } else if (isPunct(c) && c != '@' && c != '$') {
                setStyleIfChanged(out, OperatorClass);
                *out++ = *in++;
                afterWord = false;
            } else if (c == ' ') {
                *out++ = *in++;
            } else {
                setStyleIfChanged(out, TextClass);
                if (!isSpace(c) && c < 255)
                    afterWord = false;
                *out++ = *in++;
            }
        } else if (!scanContinuedLiteral(in, out, false)) {
            // False means the line ended inside the literal and is already finished, so endLine
            // must not run again.
            return out;
        }
    }
    endLine(out);
    return out;
}
