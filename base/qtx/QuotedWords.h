#pragma once
// The word rule of indirect files and command texts: words part at spaces only, and a
// word that opens with a double quote runs to the next one, spaces and all.

namespace QTx {

// Calls emit(start, length) for each word of line[0, length); false when a quoted word
// has no closing quote (the words before it have been emitted). Trailing spaces give
// one empty word.
template <class Text, class Emit>
bool splitQuotedWords(const Text &line, int length, Emit emit)
{
    int i = 0;
    while (i < length) {
        while (i < length && line[i] == ' ')
            ++i;
        if (i < length && line[i] == '"') {
            int close = i + 1;
            while (close < length && line[close] != '"')
                ++close;
            if (close >= length)
                return false;
            emit(i + 1, close - i - 1);
            i = close + 1;
        } else {
            int end = i;
            while (end < length && line[end] != ' ')
                ++end;
            emit(i, end - i);
            i = end;
        }
    }
    return true;
}

} // namespace QTx
