/*
 * Splits, joins and compares text pieces. Splitting copies no bytes: the pieces point into the
 * input, which must outlive them. Joining builds a new string and, with the same separator, undoes
 * a split.
 */
#include "TextPiece.h"

namespace ninja {

std::vector<TextPiece> splitPieces(TextPiece text, char separator)
{
    std::vector<TextPiece> pieces;
    const char *pieceStart = text.begin();
    for (const char *p = text.begin(); p != text.end(); ++p) {
        if (*p == separator) {
            pieces.emplace_back(pieceStart, p - pieceStart);
            pieceStart = p + 1;
        }
    }
    // The rest after the last separator, perhaps empty: "a," gives "a" and "".
    pieces.emplace_back(pieceStart, text.end() - pieceStart);
    return pieces;
}

std::string joinPieces(const std::vector<TextPiece> &pieces, char separator)
{
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i)
            joined += separator;
        joined.append(pieces[i].start, pieces[i].length);
    }
    return joined;
}

static char lowerLatin(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(TextPiece a, TextPiece b)
{
    // Equal lengths keep the index in range of both.
    if (a.length != b.length)
        return false;
    for (size_t i = 0; i < a.length; ++i)
        if (lowerLatin(a[i]) != lowerLatin(b[i]))
            return false;
    return true;
}

}  // namespace ninja
