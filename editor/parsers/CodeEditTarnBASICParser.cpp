/*
 * Colours a line of TarnBASIC in one pass: optional blanks and a line number first, then tokens
 * until the terminator. Words are raised to upper case in a local buffer and looked up in a
 * keyword list the parser only points to, which the default constructor takes from
 * tarnBASICKeywords. Blanks and names after a dot are copied without a switch and so keep the
 * style of what came before.
 */
#include "CodeEditTarnBASICParser.h"

using namespace ParserChar;

namespace {
// '$' and '%' are part of a word, so SUBST$ and %PI reach the list whole and REM$ does not start a
// comment.
bool isWordChar(ushort c)
{
    return isAsciiAlnum(c) || c == '$' || c == '%' || c == '_';
}
} // namespace

const QStringList &tarnBASICKeywords()
{
    // Built on the first call and shared from then on; the list lives until the program ends, so a
    // parser may keep its address.
    static const QStringList words = {
        "ELSE", "LIST", "PRINT", "WRITE", "GOTO", "GOSUB", "RETURN", "IF", "EACH", "FOR", "WHILE", "REPEAT",
        "CASE", "WHEN", "OTHERWISE", "ENDCASE", "DEFPROC", "DEFFN", "NEXT", "WEND", "UNTIL", "ENDPROC", "ENDFN",
        "EXIT", "END", "ELSE", "ENDIF", "TRY", "THROW", "STOP", "CALL", "REM", "NEW", "LET", "RUN", "MAT", "CORE",
        "INSTALL", "REPORT", "ERROR", "RECYCLE", "CONTINUE", "READ", "DATA", "RESTORE", "DUMP", "RANDOMIZE",
        "SORT", "REVERSE", "SHUFFLE", "CLS", "VDU", "VERSION", "DIM", "PAUSE", "WAIT", "SYSTEM", "TIMER", "USING",
        "INPUT", "OUTPUT", "ANALOG", "DIGITAL", "MOD", "AND", "OR", "XOR", "EQV", "IMP", "MAX", "MIN", "CNJ",
        "ARG", "RE", "IM", "NOT", "SGN", "ABS", "INV", "RND", "SQR", "EXP", "LOG", "LOG2", "LOG10", "FIX", "FLT",
        "INT", "CINT", "STR", "VAL", "INF", "NAN", "LEN", "HIGH", "TYP", "ZER", "IDN", "CON", "COL", "ROW", "TRN",
        "DET", "GEN", "SAMPLE", "SUM", "PI", "CMPLX", "QUAT", "MERGE", "CLONE", "LEFT", "MID", "RIGHT", "INNER",
        "REDUCE", "SELECT", "PICK", "IFF", "TO", "IN", "ON", "OFF", "THEN", "STEP", "AS", "UCASE", "LCASE",
        "LTRIM", "RTRIM", "TRIM", "TRUTH", "SPC", "ASC", "CHR", "UTF", "HEX", "SHA1$", "MORSE$", "PHONETIC$",
        "ROMAN$", "NUMBER$", "SPOKEN$", "URI$", "BASE64$", "SPLIT", "JOIN", "MATCH", "MKI", "MKF", "CVI", "CVU",
        "EXPAND", "SUBST$", "INSERT$", "DELETE$", "STRING$", "REPEAT$", "PAPER", "INK", "TAB", "INSTR", "CENTER",
        "TIME$", "DATE$", "JUSTIFY$", "$NUL", "$BEL", "$BS", "$TAB", "$NL", "$LF", "$VT", "$FF", "$CR", "$EOF",
        "$ESC", "$CRLF", "$CSI", "$OFF", "$ON", "$WS", "$BLACK", "$RED", "$GREEN", "$YELLOW", "$BLUE", "$MAGENTA",
        "$CYAN", "$WHITE", "$BOLD", "$REGULAR", "$BLINK", "$STEADY", "$NEGATIVE", "$POSITIVE", "$UP", "$DOWN",
        "$RIGHT", "$LEFT", "$BOOT", "$RUN", "$NET", "$WORK", "%NUL", "%BEL", "%BS", "%TAB", "%LF", "%VT", "%FF",
        "%CR", "%EOF", "%ESC", "%WIDTH", "%HEIGT", "CIS", "SIN", "COS", "TAN", "ASN", "ACS", "ATN", "DEG", "RAD",
        "SINH", "COSH", "TANH", "ASNH", "ACSH", "ATNH", "CEIL", "ATN2", "DOT", "CROSS", "ROT", "%E", "%PI", "%I",
        "%TRUE", "%FALSE", "TRUE", "FALSE", "NET", "MAIL", "DNS", "IP$", "SOCKET", "HELP", "WEB", "EXAMPLE", "GFX",
        "RED", "GREEN", "BLUE", "COLOR$", "RGB", "CLG", "ORIGIN", "SCALE", "ANGLE", "MOVE", "LINE", "PLOT", "FILL",
        "RECTANGLE", "CIRCLE", "FONT", "COLOR", "DRAW", "CONTRAST", "BACKLIGHT", "FORWARD", "BACK", "TURTLE",
        "%BLACK", "%RED", "%GREEN", "%BLUE", "%YELLOW", "%CYAN", "%MAGENTA", "%WHITE", "%COLOR", "CATALOG", "DIR",
        "CHDIR", "MKDIR", "RMDIR", "KILL", "LOAD", "CHAIN", "SAVE", "NAME", "MORE", "OPEN", "CLOSE", "FLUSH",
        "EOF", "EXT", "PTR", "GET$", "GET", "%OUT", "%IN", "EDIT", "DEBUG", "RENUMBER", "DELETE", "AUTO", "CHECK",
        "CRUNCH", "PIN", "I2C", "SPI", "CREDITS", "REBOOT", "BYE", "FIRMWARE", "WATCHDOG"
    };
    return words;
}

CodeEditTarnBASICParser::CodeEditTarnBASICParser() : CodeEditTarnBASICParser(&tarnBASICKeywords())
{
}

// The pointer is kept and the list is not copied, so it has to outlive the parser. Its words must
// be in upper case to be found. Null is allowed: words then stay TextClass, apart from a REM
// comment.
CodeEditTarnBASICParser::CodeEditTarnBASICParser(const QStringList *keywords) : keywords(keywords)
{
}

ushort *CodeEditTarnBASICParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &)
{
    const ushort *in = text;
    ushort *out = output;
    if (startBareLine(in, out))
        return out;
    while (isSpace(*in))
        *out++ = *in++;
    // Only digits at the start count as the line number: in 10 GOTO 20 the 10 gets
    // DisassemblyClass and the 20 LiteralClass.
    if (isDigit(*in)) {
        setStyle(out, DisassemblyClass);
        while (isDigit(*in))
            *out++ = *in++;
    }
    while (const ushort c = *in) {
        if (c == '"') {
            setStyleIfChanged(out, LiteralClass);
            *out++ = *in++;
            // A doubled quote stays inside the string: in "a""b" the quote after a is followed by
            // another, so both are copied and the scan goes on to the last one. Without a closing
            // quote the string runs to the end of the line.
            for (;;) {
                while (*in && *in != '"')
                    *out++ = *in++;
                if (!*in)
                    break;
                *out++ = *in++;
                if (*in != '"')
                    break;
                *out++ = *in++;
            }
        } else if (c == '\'') {
            setStyleIfChanged(out, CommentClass);
            copyRest(in, out);
        } else if (c == '.') {
            *out++ = *in++;
            // There is no switch and no lookup here, so 1.5 stays in one literal colour and a name
            // after a dot is not tested as a keyword.
            while (isWordChar(*in))
                *out++ = *in++;
        } else if (isDigit(c)) {
            setStyleIfChanged(out, LiteralClass);
            *out++ = *in++;
            while (isAsciiAlnum(*in))
                *out++ = *in++;
        } else if (isWordChar(c)) {
            const ushort *word = in;
            while (isWordChar(*in))
                ++in;
            const int length = int(in - word);
            ushort upper[32];
            int style = TextClass;
            // The buffer holds 32 characters; a longer word is not looked up and remains plain
            // text.
            if (length <= 32) {
                for (int i = 0; i < length; ++i)
                    upper[i] = toUpper(word[i]);
                // Only the whole word counts, so REMARK is no comment. Going back to the start of
                // the word puts REM itself into the comment colour.
                if (length == 3 && upper[0] == 'R' && upper[1] == 'E' && upper[2] == 'M') {
                    setStyleIfChanged(out, CommentClass);
                    in = word;
                    copyRest(in, out);
                    break;
                }
                if (keywords && index.find(*keywords, upper, length))
                    style = KeywordClass;
            }
            setStyleIfChanged(out, style);
            for (const ushort *p = word; p != in; ++p)
                *out++ = *p;
        } else if (isPunct(c)) {
            setStyleIfChanged(out, OperatorClass);
            *out++ = *in++;
        } else if (isSpace(c)) {
            while (isSpace(*in))
                *out++ = *in++;
        } else {
            setStyleIfChanged(out, TextClass);
            *out++ = *in++;
        }
    }
    endLine(out);
    return out;
}
