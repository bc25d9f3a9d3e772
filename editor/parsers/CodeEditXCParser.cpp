/*
 * Supplies the XC keywords to the standard parser, which does the scanning: words match only in
 * their exact case, names before an opening parenthesis are marked as functions, and the listed
 * words get KeywordClass.
 */
#include "CodeEditXCParser.h"

CodeEditXCParser::CodeEditXCParser() : CodeEditStandardParser(true, true)
{
    keywordList1 << QStringList{
        "auto", "else", "return", "union", "break", "enum", "short", "unsigned", "case", "extern", "signed",
        "void", "char", "for", "sizeof", "volatile", "const", "if", "static", "while", "continue", "int", "struct",
        "default", "long", "switch", "do", "register", "typedef", "buffered", "inline", "out", "slave", "chan",
        "isnull", "par", "streaming", "chanend", "master", "port", "timer", "core", "null", "select",
        "transaction", "in", "on", "service", "when", "clock", "accept", "claim", "float", "restrict", "asm",
        "double", "module"
    };
}
