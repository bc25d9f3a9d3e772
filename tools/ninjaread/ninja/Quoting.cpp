/*
 * Appends arguments to a command text in POSIX shell or Windows form, quoting only where a byte
 * calls for it.
 */
#include "Quoting.h"

namespace ninja {

static bool isShellSafe(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-'
           || c == '.' || c == '/' || c == '_';
}

void shellQuote(const std::string &input, std::string &result)
{
    bool safe = true;
    for (unsigned char c : input)
        if (!isShellSafe(c)) {
            safe = false;
            break;
        }
    if (safe) {
        result += input;
        return;
    }
    result += '\'';
    for (char c : input) {
        // No escape works inside single quotes, so the quote is closed, an escaped one added and a
        // new one opened: it's becomes 'it'\''s'.
        if (c == '\'')
            result += "'\\''";
        else
            result += c;
    }
    result += '\'';
}

void windowsQuote(const std::string &input, std::string &result)
{
    if (input.find_first_of(" \"") == std::string::npos) {
        result += input;
        return;
    }
    result += '"';
    size_t backslashes = 0;
    for (char c : input) {
        if (c == '\\') {
            ++backslashes;
        } else {
            // Backslashes are literal on Windows unless a quote follows; n of them before a quote
            // become 2n + 1.
            if (c == '"')
                result.append(backslashes + 1, '\\');
            backslashes = 0;
        }
        result += c;
    }
    // Doubled, so that the closing quote is not taken as escaped.
    result.append(backslashes, '\\');
    result += '"';
}

}  // namespace ninja
