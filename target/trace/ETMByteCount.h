#pragma once
// Where a packet decoder stands in its byte stream, and whether the stream ran out, so that a
// capture cut off inside a packet can say where.
#include <cstddef>

class ETMByteCount
{
public:
    // Counts the byte when one came, else notes that the stream ended; whether one came.
    bool take(bool came)
    {
        if (!came) {
            ended = true;
            return false;
        }
        ++offset;
        return true;
    }
    void restart()
    {
        offset = 0;
        ended = false;
    }

    size_t offset = 0;
    bool ended = false;
};
