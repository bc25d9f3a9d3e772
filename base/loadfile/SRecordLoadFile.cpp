#include "SRecordLoadFile.h"

#include "HexByteParsing.h"
#include "LoadFileLineReader.h"
#include "LoadFileSectionAppender.h"

namespace {

// The longest record, 255 counted bytes, fits with room to spare.
const size_t longestLine = 529;

void skipBytes(const char *&cursor, const char *end, unsigned count, unsigned char &sum)
{
    for (unsigned i = 0; i < count; ++i)
        parseHexByteSum(cursor, end, sum);
}

} // namespace

SRecordLoadFile::SRecordLoadFile(const char *fileName)
{
    LoadFileSectionAppender appender(sectionList);
    uint16_t dataRecords = 0;
    LoadFileLineReader::readLines(fileName, longestLine, [&](const char *cursor, const char *end) {
        if (!cursor)
            return false;
        if (cursor == end || *cursor != 'S')
            throw HException("no leading 'S' character");
        const char type = end - cursor > 1 ? cursor[1] : '\0';
        cursor += end - cursor > 1 ? 2 : 1;
        unsigned char sum = 0;
        const unsigned count = parseHexByteSum(cursor, end, sum);
        switch (type) {
        case '0':
        // Reserved records and 24-bit record counts are passed over whole.
        case '4':
        case '6':
            skipBytes(cursor, end, (count - 1) & 0xFF, sum);
            break;
        case '1':
        case '2':
        case '3': {
            const int addressBytes = type - '0' + 1;
            const uint64_t address = parseHexNumberSum(cursor, end, addressBytes, sum);
            const unsigned length = (count - unsigned(addressBytes) - 1) & 0xFF;
            requireHexBytes(cursor, end, length);
            unsigned char *bytes = appender.place(address, length);
            for (unsigned i = 0; i < length; ++i)
                bytes[i] = parseHexByteSum(cursor, end, sum);
            ++dataRecords;
            break;
        }
        case '5':
            if (parseHexNumberSum(cursor, end, 2, sum) != dataRecords)
                throw HException("incorrect data record count");
            break;
        case '7':
        case '8':
        case '9':
            setEntryPoint(parseHexNumberSum(cursor, end, 11 - (type - '0'), sum));
            break;
        default:
            throw HException("unknown S-record type");
        }
        if (parseHexByte(cursor, end) != static_cast<unsigned char>(~sum))
            throw HException("invalid checksum");
        return true;
    });
}
