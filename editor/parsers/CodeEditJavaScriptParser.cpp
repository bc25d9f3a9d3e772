/*
 * Turns the standard parser into one for JavaScript by filling its first keyword list. Statement
 * words and reserved ones such as "goto" and "synchronized" share that list, so it gives no way to
 * colour them apart.
 */
#include "CodeEditJavaScriptParser.h"

CodeEditJavaScriptParser::CodeEditJavaScriptParser() : CodeEditStandardParser(true, true)
{
    keywordList1 << QStringList{
        "break", "case", "catch", "continue", "default", "delete", "do", "else", "finally", "for", "function",
        "if", "in", "instanceof", "new", "return", "switch", "this", "throw", "try", "typeof", "var", "void",
        "while", "with", "abstract", "boolean", "byte", "char", "class", "const", "debugger", "double", "enum",
        "export", "extends", "final", "float", "goto", "implements", "import", "int", "interface", "long",
        "native", "package", "private", "protected", "public", "short", "static", "super", "synchronized",
        "throws", "transient", "volatile"
    };
}
