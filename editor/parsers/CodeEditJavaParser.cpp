/*
 * Turns the standard parser into one for Java by appending the language's words, with the literals
 * true, false and null among them, to the first keyword list; scanning stays in the base class.
 */
#include "CodeEditJavaParser.h"

CodeEditJavaParser::CodeEditJavaParser() : CodeEditStandardParser(true, true)
{
    keywordList1 << QStringList{
        "abstract", "boolean", "break", "byte", "case", "catch", "char", "class", "const", "continue", "default",
        "do", "double", "else", "extends", "final", "finally", "float", "for", "goto", "if", "implements",
        "import", "instanceof", "int", "interface", "long", "native", "new", "package", "private", "protected",
        "public", "return", "short", "static", "super", "switch", "synchronized", "this", "throw", "throws",
        "transient", "try", "void", "volatile", "while", "true", "false", "null"
    };
}
