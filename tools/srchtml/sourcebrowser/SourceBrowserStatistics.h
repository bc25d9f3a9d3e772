#pragma once
// The line counts of one parse. Two of the record's six counters are never counted into.
#include <cstdint>

struct SourceBrowserStatistics
{
    int32_t lines = 0;
    int32_t blankLines = 0;
    int32_t spare1 = 0;
    int32_t commentLines = 0;
    int32_t preprocessorLines = 0;
    int32_t spare2 = 0;

    bool operator==(const SourceBrowserStatistics &other) const
    {
        return lines == other.lines && blankLines == other.blankLines && spare1 == other.spare1 &&
               commentLines == other.commentLines && preprocessorLines == other.preprocessorLines &&
               spare2 == other.spare2;
    }
};
