#include "HexByteParsing.h"

#include "HException.h"

void HexByteParsingDetail::throwInvalidByte()
{
    throw HException("invalid ASCII encoded byte");
}

void HexByteParsingDetail::throwShortRecord()
{
    throw HException("record shorter than its byte count");
}
