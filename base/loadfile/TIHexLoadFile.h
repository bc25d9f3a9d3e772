#pragma once
// Reads TI text: "@" lines set the address, data lines hold blank-separated bytes that follow
// on from it, and a "q" line ends the file.
#include "TextLoadFile.h"

class TIHexLoadFile : public TextLoadFile
{
public:
    // Throws HException naming the file and the line of the first bad line.
    explicit TIHexLoadFile(const char *fileName);
};
