#include "HexLoadFile.h"

#include "HexByteParsing.h"
#include "LoadFileLineReader.h"
#include "LoadFileSectionAppender.h"

namespace {
// Eighteen bytes and a line feed.
const size_t longestLine = 63;
}

HexLoadFile::HexLoadFile(const char *fileName)
{
    LoadFileSectionAppender appender(sectionList);
    LoadFileLineReader::readLines(fileName, longestLine, [&](const char *cursor, const char *end) {
        if (!cursor)
            return false;
        const size_t length = size_t(end - cursor);
        if (length <= 7)
            throw HException("invalid address");
        const uint32_t count = uint32_t((length - 8) / 3);
        unsigned char sum = 0;
        const uint64_t address = parseHexNumberSum(cursor, end, 4, sum);
        unsigned char *bytes = appender.place(address, count);
        for (uint32_t i = 0; i < count; ++i) {
            if (*cursor++ != ' ')
                throw HException("invalid separator");
            bytes[i] = parseHexByte(cursor, end);
        }
        return true;
    });
}
