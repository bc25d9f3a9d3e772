#include "IntelHexLoadFile.h"

#include "HexByteParsing.h"
#include "LoadFileLineReader.h"
#include "LoadFileSectionAppender.h"

namespace {
// The longest record, 255 data bytes, fits with room to spare.
const size_t longestLine = 529;
}

IntelHexLoadFile::IntelHexLoadFile(const char *fileName)
{
    LoadFileSectionAppender appender(sectionList);
    uint64_t upperLinear = 0;
    uint64_t segmentBase = 0;
    LoadFileLineReader::readLines(fileName, longestLine, [&](const char *cursor, const char *end) {
        if (!cursor)
            throw HException("invalid end of file in hex file");
        if (cursor == end || *cursor != ':')
            throw HException("missing record mark in hex file");
        ++cursor;
        unsigned char sum = 0;
        const unsigned count = parseHexByteSum(cursor, end, sum);
        const uint64_t offset = parseHexNumberSum(cursor, end, 2, sum);
        const unsigned type = parseHexByteSum(cursor, end, sum);
        switch (type) {
        case 0: {
            // Linear and segment addresses add up and wrap round the 32-bit space.
            const uint64_t address = ((upperLinear << 16 | offset) + segmentBase * 16) & UINT32_MAX;
            requireHexBytes(cursor, end, count);
            unsigned char *bytes = appender.place(address, count);
            for (unsigned i = 0; i < count; ++i)
                bytes[i] = parseHexByteSum(cursor, end, sum);
            break;
        }
        case 1:
            break;
        case 2:
            segmentBase = parseHexNumberSum(cursor, end, 2, sum);
            break;
        case 4:
            upperLinear = parseHexNumberSum(cursor, end, 2, sum);
            break;
        case 3:
        case 5:
            setEntryPoint(parseHexNumberSum(cursor, end, 4, sum));
            break;
        default:
            throw HException("unknown record type in hex file");
        }
        parseHexByteSum(cursor, end, sum);
        if (sum != 0)
            throw HException("invalid checksum");
        return type != 1;
    });
}
