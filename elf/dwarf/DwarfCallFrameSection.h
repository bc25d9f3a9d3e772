#pragma once
// The text dump of one call-frame section (".debug_frame" or ".eh_frame"): every CIE with its
// parameters and initial instructions and every FDE with its range and instructions, in section order.
#include "DwarfFrameTable.h"

#include <cstdint>
#include <cstdio>

class DwarfFile;

class DwarfCallFrameSection
{
public:
    DwarfCallFrameSection(DwarfFile *file, const uint8_t *data, int32_t size, uint64_t sectionAddress, bool isEhFrame);

    // Reads nothing outside the section: a record that claims more is cut at the section's end.
    void write(FILE *stream);

private:
    void writeCie(const uint8_t *cursor, const uint8_t *end, FILE *stream);
    void writeFde(const uint8_t *cursor, const uint8_t *end, FILE *stream);
    void writeInstructions(const uint8_t *cursor, const uint8_t *end, FILE *stream);

    DwarfFile *file;
    const uint8_t *data;
    int32_t size;
    uint64_t sectionAddress;
    bool isEhFrame;
    // Parses CIEs, reads encoded pointers and writes instructions; its CIE values are the current CIE's.
    DwarfFrameTable table;
    uint64_t currentLocation = 0;
};
