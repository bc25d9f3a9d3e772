#pragma once
// Reads Motorola S-records: data records with 16-, 24- or 32-bit addresses, an optional record
// count that must match, and the entry address from termination records.
#include "TextLoadFile.h"

class SRecordLoadFile : public TextLoadFile
{
public:
    // Throws HException naming the file and the line of the first bad record.
    explicit SRecordLoadFile(const char *fileName);
};
