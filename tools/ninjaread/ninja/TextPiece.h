#pragma once
// A view of bytes owned elsewhere (an input text, a node's path); pieces compare by length and bytes.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace ninja {

struct TextPiece {
    const char *start = nullptr;
    size_t length = 0;

    TextPiece() = default;
    TextPiece(const char *bytes, size_t size) : start(bytes), length(size) {}
    TextPiece(const std::string &text) : start(text.data()), length(text.size()) {}
    TextPiece(const char *text) : start(text), length(std::strlen(text)) {}

    std::string toString() const { return std::string(start, length); }
    bool empty() const { return length == 0; }
    const char *begin() const { return start; }
    const char *end() const { return start + length; }
    char operator[](size_t i) const { return start[i]; }

    bool operator==(const TextPiece &other) const
    {
        return length == other.length && (length == 0 || std::memcmp(start, other.start, length) == 0);
    }
    bool operator!=(const TextPiece &other) const { return !(*this == other); }
};

// Cuts at every separator; empty pieces stay, so n separators give n + 1 pieces.
std::vector<TextPiece> splitPieces(TextPiece text, char separator);
std::string joinPieces(const std::vector<TextPiece> &pieces, char separator);
// Folds only A-Z.
bool equalsIgnoringCase(TextPiece a, TextPiece b);

}  // namespace ninja
