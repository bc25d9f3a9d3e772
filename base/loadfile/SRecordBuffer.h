#pragma once
// Writes Motorola S-records: a header naming the file, S1, S2 or S3 data records as the
// address needs, and an S9 termination record.
#include "RecordCodeBuffer.h"

class SRecordBuffer : public RecordCodeBuffer
{
public:
    // Writes the header at once; a name longer than a record holds is cut to 254 characters.
    explicit SRecordBuffer(const std::string &fileName);

protected:
    void writeRecord(uint32_t start, const unsigned char *bytes, int count) override;
    void writeClosing(uint32_t startAddress) override;

private:
    // "S", the type, the count, the fields and the one's complement checksum.
    void writeSRecord(char type, const unsigned char *fields, int count);
};
