/*
 * Grows, copies and cuts back a unit's code bytes and their source lines, keeping both vectors
 * equally long so that one offset indexes either.
 */
#include "ESCodeUnit.h"

#include <cstddef>

void ESCodeUnit::append(uint8_t byte, int32_t line)
{
    // Both vectors grow together by doubling: 200, 400, 800 entries.
    if (code.size() == code.capacity()) {
        const std::size_t capacity = code.empty() ? 200 : code.capacity() * 2;
        code.reserve(capacity);
        lines.reserve(capacity);
    }
    code.push_back(byte);
    lines.push_back(line);
}

ESCodeUnit *ESCodeUnit::clone() const
{
    ESCodeUnit *copy = new ESCodeUnit;
    copy->code = code;
    copy->lines = lines;
    copy->numbers = numbers;
    copy->parameterCount = parameterCount;
    copy->localCount = localCount;
    copy->needsArguments = needsArguments;
    copy->needsActivation = needsActivation;
    copy->names = names;
    return copy;
}

void ESCodeUnit::truncate(int32_t length)
{
    code.resize(std::size_t(length));
    lines.resize(std::size_t(length));
}
