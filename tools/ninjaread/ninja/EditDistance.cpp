/*
 * Scores how far apart two words are, keeping a single row of the distance table, and picks the
 * closest candidate for a word.
 */
#include "EditDistance.h"

#include <algorithm>
#include <cstdarg>

namespace ninja {

int editDistance(const std::string &first, const std::string &second, bool allowReplacements, int maxDistance)
{
    const size_t n = second.size();
    std::vector<int> row(n + 1);
    for (size_t i = 0; i <= n; ++i)
        row[i] = int(i);
    for (size_t y = 1; y <= first.size(); ++y) {
        int upperLeft = row[0];
        row[0] = int(y);
        int best = row[0];
        for (size_t x = 1; x <= n; ++x) {
            // Before the write below, row[x] still belongs to the previous row; upperLeft carries
            // that row's value at x - 1, which has already been overwritten.
            const int upper = row[x];
            int value;
            if (first[y - 1] == second[x - 1])
                value = upperLeft;
            else if (allowReplacements)
                value = std::min(upperLeft, std::min(upper, row[x - 1])) + 1;
            else
                value = std::min(upper, row[x - 1]) + 1;
            row[x] = value;
            upperLeft = upper;
            best = std::min(best, value);
        }
        // The smallest value of a row cannot fall in a later row, so the final distance is sure to
        // exceed the limit too.
        if (maxDistance && best > maxDistance)
            return maxDistance + 1;
    }
    return row[n];
}

const char *nearestWord(const std::string &text, const std::vector<const char *> &words)
{
    constexpr int maxValidDistance = 3;
    // Starts at 4, which is also what editDistance returns past the limit, so the strict
    // comparison rejects distant words and keeps the earlier of two equal ones.
    int best = maxValidDistance + 1;
    const char *nearest = nullptr;
    for (const char *word : words) {
        const int distance = editDistance(word, text, true, maxValidDistance);
        if (distance < best) {
            best = distance;
            nearest = word;
        }
    }
    return nearest;
}

const char *nearestWordIn(const char *text, ...)
{
    std::vector<const char *> words;
    va_list arguments;
    va_start(arguments, text);
    while (const char *word = va_arg(arguments, const char *))
        words.push_back(word);
    va_end(arguments);
    return nearestWord(text, words);
}

}  // namespace ninja
