#include "TIHexLoadFile.h"

#include "HexByteParsing.h"
#include "LoadFileLineReader.h"
#include "LoadFileSectionAppender.h"

namespace {

// Twenty-one bytes and a line feed.
const size_t longestLine = 63;

// The address of an "@" line: hex digits up to a blank, a control character or a byte from
// 0x80 up.
uint64_t parseAddressLine(const char *cursor, const char *end)
{
    uint64_t address = 0;
    for (; cursor != end && static_cast<signed char>(*cursor) > ' '; ++cursor) {
        const int digit = hexDigitValue(*cursor);
        if (digit < 0)
            throw HException("invalid address");
        address = address << 4 | unsigned(digit);
        if (address > UINT32_MAX)
            throw HException("address overflow");
    }
    return address;
}

} // namespace

TIHexLoadFile::TIHexLoadFile(const char *fileName)
{
    LoadFileSectionAppender appender(sectionList);
    uint64_t address = 0;
    LoadFileLineReader::readLines(fileName, longestLine, [&](const char *line, const char *end) {
        if (!line)
            throw HException("unexpected end of file");
        if (line != end && *line == '@') {
            address = parseAddressLine(line + 1, end);
            return true;
        }
        if (line != end && *line == 'q')
            return false;
        // Pairs of digits at every third column; the character between them is not examined.
        const uint32_t count = uint32_t((end - line + 1) / 3);
        unsigned char *bytes = appender.place(address, count);
        for (uint32_t i = 0; i < count; ++i) {
            const char *cursor = line + 3 * i;
            bytes[i] = parseHexByte(cursor, end);
        }
        address += count;
        return true;
    });
}
