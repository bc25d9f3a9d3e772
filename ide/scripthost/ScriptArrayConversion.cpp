/*
 * Fills a block of 64-bit values from a script array, one element at a time, leaving 0 wherever an
 * element gives nothing.
 */
#include "ScriptArrayConversion.h"

#include <script/ESContext.h>
#include <script/ESName.h>

#include <base/link/Endian.h>

std::unique_ptr<uint64_t[]> scriptArrayToUInt64(ESContext *context, const ESValue &array, unsigned count)
{
    // The parentheses zero the block, which the early return and the skipped elements rely on.
    std::unique_ptr<uint64_t[]> values(new uint64_t[count]());
    if (!array.isObject())
        return values;
    for (unsigned i = 0; i < count; ++i) {
        const ESValue element = context->get(array.object, esIndexName(i));
        if (ESContext::isNumber(element)) {
            // Going through uint32_t stops the sign from spreading: -1 gives 0xffffffff, not 64
            // set bits.
            values[i] = uint32_t(context->toInt32(element));
        } else if (ESContext::isObject(element)) {
            int size = 0;
            // The returned bytes are owned here and freed after each element.
            std::unique_ptr<uint8_t[]> bytes(context->toByteArray(element, &size));
            if (size > 0)
                values[i] = Endian::unpackNumber(bytes.get(), 0, size, Endian::LittleEndian);
        }
    }
    return values;
}
