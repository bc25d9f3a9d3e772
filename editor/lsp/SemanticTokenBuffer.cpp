/*
 * Grows the storage with slack and never shrinks it in resize or splice, so small edits seldom
 * allocate.
 */
#include "SemanticTokenBuffer.h"

#include <algorithm>
#include <cstring>

namespace LanguageServer {

void SemanticTokenBuffer::reset(unsigned n)
{
    numbers.reset(new qint32[n + spare]);
    capacity = n + spare;
    count = n;
}

void SemanticTokenBuffer::resize(unsigned n)
{
    if (capacity < n) {
        std::unique_ptr<qint32[]> grown(new qint32[n + spare]);
        if (count)
            std::memcpy(grown.get(), numbers.get(), count * sizeof(qint32));
        numbers = std::move(grown);
        capacity = n + spare;
    }
    count = n;
}

qint32 *SemanticTokenBuffer::splice(unsigned start, unsigned deleteCount, unsigned insertCount)
{
    // Summed in 64 bits, so large unsigned values cannot wrap past the check.
    if (qint64(start) + deleteCount > count) {
        // An edit past the end: what lay beyond start is replaced.
        resize(start + insertCount);
        return numbers.get() + start;
    }
    if (deleteCount != insertCount) {
        const unsigned tail = count - start - deleteCount;
        const unsigned oldCount = count;
        resize(oldCount - deleteCount + insertCount);
        // With 20 numbers, replacing 5 at 5 by 10 moves the last 10 from 10 to 15. The ranges may
        // overlap, hence memmove; when shrinking, resize leaves the tail in storage.
        std::memmove(numbers.get() + start + insertCount, numbers.get() + start + deleteCount, tail * sizeof(qint32));
    }
    return numbers.get() + start;
}

} // namespace LanguageServer
