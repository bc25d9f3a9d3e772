/*
 * Splits a line into words at spaces and colours each by the word lists and by the word before it.
 * Two flags carry that context: afterDefining marks the next word as a new name, and afterParsing
 * keeps it from opening a string or a parenthesis or backslash comment. Between lines, state 1
 * stands for an open brace comment.
 */
#include "CodeEditForthParser.h"

using namespace ParserChar;

CodeEditForthParser::CodeEditForthParser()
{
    keywordList1 = QStringList{"IF", "THEN", "ELSE", "BEGIN", "UNTIL", "WHILE", "REPEAT", "AGAIN", "AHEAD",
                               "DO", "?DO", "LOOP", "+LOOP", "CASE", "OF", "ENDOF", "ENDCASE"};
    parsingWords = QStringList{"[CHAR]", "[POSTPONE]", ":", "'", "[']", "CONSTANT", "2CONSTANT", "CODE",
                               "CREATE", "VARIABLE", "2VARIABLE"};
    definingWords = QStringList{":", "CONSTANT", "2CONSTANT", "CODE", "CREATE", "VARIABLE", "2VARIABLE"};
}

CodeEditForthParser::CodeEditForthParser(const QStringList &controlWords)
{
    // While parsingWords and definingWords stay empty, neither context flag is set.
    keywordList1 = controlWords;
}

CodeEditForthParser::CodeEditForthParser(const QStringList &controlWords, const QStringList &moreControlWords)
{
    keywordList1 = controlWords;
    keywordList3 = moreControlWords;
}

QString CodeEditForthParser::bracketPairs() const
{
    return QStringLiteral("\\:\\;");
}

bool CodeEditForthParser::scanBraceComment(const ushort *&in, ushort *&out)
{
    while (*in && *in != '}')
        *out++ = *in++;
    if (!*in) {
        state = 1;
        return false;
    }
    *out++ = *in++;
    if (*in)
        *out++ = *in++;
    state = 0;
    return true;
}

ushort *CodeEditForthParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &)
{
    const ushort *in = text;
    ushort *out = output;
    if (startBareLine(in, out))
        return out;
    bool afterDefining = false, afterParsing = false;
    if (state == 1) {
        setStyle(out, CommentClass);
        if (!scanBraceComment(in, out)) {
            endLine(out);
            return out;
        }
    }
    while (const ushort c = *in) {
        if (c == '{' && in[1] == ' ') {
            setStyleIfChanged(out, CommentClass);
            *out++ = *in++;
            *out++ = *in++;
            // A false result has set state to 1, and leaving the loop at once keeps that for the
            // next line.
            if (!scanBraceComment(in, out))
                break;
            continue;
        }
        // After "[CHAR]" the "(" in "[CHAR] ( x" is an ordinary word, not a comment. The brace
        // test above stands outside this guard and applies in either case.
        if (!afterParsing) {
            if (c == '"') {
                setStyleIfChanged(out, LiteralClass);
                *out++ = *in++;
                while (*in && *in != '"')
                    *out++ = *in++;
                if (*in)
                    *out++ = *in++;
                state = 0;
                continue;
            }
            if (c == '\\' && in[1] == ' ') {
                setStyleIfChanged(out, CommentClass);
                copyRest(in, out);
                state = 0;
                break;
            }
            if (c == '(' && in[1] == ' ') {
                setStyleIfChanged(out, CommentClass);
                while (*in && *in != ')')
                    *out++ = *in++;
                if (*in)
                    *out++ = *in++;
                state = 0;
                continue;
            }
        }
        // Separators leave both flags alone, so these last until the next word. The word loop
        // below uses the opposite test, so a word has at least one character and word[length - 1]
        // is valid.
        if (c > 254 || isSpace(c)) {
            setStyleIfChanged(out, TextClass);
            *out++ = *in++;
            continue;
        }
        const ushort *word = in;
        while (*in && *in <= 254 && !isSpace(*in))
            ++in;
        const int length = int(in - word);
        int style = TextClass;
        if (afterDefining)
            style = KeywordClass;
        else if (listHolds(keywordList1, word, length) || listHolds(keywordList2, word, length) ||
                 listHolds(keywordList3, word, length))
            style = ControlClass;
        setStyle(out, style);
        for (const ushort *p = word; p != in; ++p)
            *out++ = *p;
        // This line and the string test need afterParsing as the previous word left it, so it is
        // updated last. In ": IF" the colon sets both flags, and IF is then coloured as a name,
        // not as a control word.
        afterDefining = !afterParsing && listHolds(definingWords, word, length);
        // A word such as S" opens a string that runs to the next quote or the line's end.
        if (!afterParsing && word[length - 1] == '"') {
            setStyle(out, LiteralClass);
            while (*in && *in != '"')
                *out++ = *in++;
            if (*in)
                *out++ = *in++;
            setStyle(out, TextClass);
        }
        afterParsing = listHolds(parsingWords, word, length);
    }
    endLine(out);
    return out;
}
