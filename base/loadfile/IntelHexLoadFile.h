#pragma once
// Reads Intel hex: data records placed by extended segment and linear address records, the
// entry address from start records, and a mandatory end-of-file record.
#include "TextLoadFile.h"

class IntelHexLoadFile : public TextLoadFile
{
public:
    // Throws HException naming the file and the line of the first bad record.
    explicit IntelHexLoadFile(const char *fileName);
};
