#pragma once
// Reads the suite's hex listing: each line an eight-digit address followed by blank-separated
// bytes, with no checksum and no end record.
#include "TextLoadFile.h"

class HexLoadFile : public TextLoadFile
{
public:
    // Throws HException naming the file and the line of the first bad line.
    explicit HexLoadFile(const char *fileName);
};
