#pragma once
// Text helpers for terminal output: escape-sequence removal and eliding.
#include <cstddef>
#include <string>

namespace ninja {

std::string stripEscapeSequences(const std::string &text);
bool isLatinAlpha(int c);
// Keeps the start and the end of a long text around "...".
std::string shortenMiddle(const std::string &text, size_t width);

}  // namespace ninja
