/*
 * Turns a name that git printed in double quotes back into its raw bytes, walking the text between
 * the quotes and decoding each backslash escape.
 */
#include "GitQuotedPath.h"

std::string GitQuotedPath::unquoted(const std::string &text)
{
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return text;
    std::string name;
    for (size_t at = 1; at + 1 < text.size(); ++at) {
        if (text[at] != '\\' || at + 2 >= text.size()) {
            name += text[at];
            continue;
        }
        const char escape = text[++at];
        if (escape >= '0' && escape <= '7') {
            int value = 0;
            for (int digit = 0; digit < 3 && at + 1 < text.size() && text[at] >= '0' && text[at] <= '7'; ++digit)
                value = value * 8 + (text[at++] - '0');
            // Steps back onto the last digit, which the loop's own increment then passes. For
            // "\303" the value is 3*64 + 0*8 + 3 = 195, one byte of a UTF-8 letter.
            --at;
            name += char(value);
            continue;
        }
        switch (escape) {
        case 'a': name += '\a'; break;
        case 'b': name += '\b'; break;
        case 'f': name += '\f'; break;
        case 'n': name += '\n'; break;
        case 'r': name += '\r'; break;
        case 't': name += '\t'; break;
        case 'v': name += '\v'; break;
        default: name += escape;
        }
    }
    return name;
}
