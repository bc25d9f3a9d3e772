#pragma once
// Edit distance and the nearest-word suggestions built on it ("did you mean ...").
#include <string>
#include <vector>

namespace ninja {

// Levenshtein distance; with a non-zero maximum, maximum + 1 as soon as it is exceeded.
int editDistance(const std::string &first, const std::string &second, bool allowReplacements, int maxDistance);
// The first closest word within distance 3, or null.
const char *nearestWord(const std::string &text, const std::vector<const char *> &words);
// The same with the words as arguments, ending with a null.
const char *nearestWordIn(const char *text, ...);

}  // namespace ninja
