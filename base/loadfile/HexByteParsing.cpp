#include "HexByteParsing.h"

#include "HException.h"

void HexByteParsingDetail::throwInvalidByte()
{
    throw HException("invalid ASCII encoded byte");
}
