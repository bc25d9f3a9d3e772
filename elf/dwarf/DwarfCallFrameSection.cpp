/*
 * Prints the records of one call-frame section as text, stepping from record to record by their
 * length fields. The id field tells a CIE from an FDE, and the table member decodes the contents
 * of both. An FDE is read with the CIE values the table holds at that moment, so records have to
 * be handled in section order. The writers get copies of the cursor, so how far they read does not
 * affect where the next record starts.
 */
#include "DwarfCallFrameSection.h"

#include "DwarfConstantNames.h"
#include "DwarfFile.h"
#include "DwarfLeb128.h"

namespace {

// The low four bits pick the format and the higher ones the application: 0x1b prints
// DW_EH_PE_sdata4+DW_EH_PE_pcrel. When bits 0x70 are clear, as in 0x03, the application table has
// no row to offer, so the absptr name is supplied here.
void writeEncoding(FILE *stream, const char *label, int32_t encoding)
{
    const DwarfConstantName application = dwarfPointerApplicationName(uint32_t(encoding));
    std::fprintf(stream, "%s %s+%s\n", label, dwarfPointerFormatName(uint32_t(encoding)).text(),
                 (encoding & 0x70) == 0 ? "DW_EH_PE_absptr" : application.text());
}

} // namespace

// Null data forces the size to 0, which makes write return at once.
DwarfCallFrameSection::DwarfCallFrameSection(DwarfFile *file, const uint8_t *data, int32_t size,
                                             uint64_t sectionAddress, bool isEhFrame)
    : file(file), data(data), size(data ? size : 0), sectionAddress(sectionAddress), isEhFrame(isEhFrame), table(file)
{
}

void DwarfCallFrameSection::write(FILE *stream)
{
    if (!data || size <= 0)
        return;
    // Must come before the loop: this is where the table learns the section's address and kind,
    // while readCie and readEncoded are later given just a cursor and an end.
    table.read(data, size, sectionAddress, isEhFrame);
    const uint8_t *sectionEnd = data + size;
    // Fewer than four bytes cannot hold a length field, so a short tail is left unread.
    for (const uint8_t *record = data; sectionEnd - record >= 4;) {
        std::fprintf(stream, "\noffset: 0x%llx ", (unsigned long long)(record - data));
        const uint8_t *p = record;
        const uint64_t length = file->readUInt32(&p, sectionEnd);
        const uint8_t *end = length <= uint64_t(sectionEnd - p) ? p + length : sectionEnd;
        if (length == 0) {
            // The terminator of ".eh_frame".
            std::fprintf(stream, "length: 0\n");
            // Moves past the length field instead of stopping, so records behind a terminator are
            // printed too.
            record = p;
            continue;
        }
        const uint8_t *idField = p;
        const uint32_t id = uint32_t(file->readUInt32(&p, end));
        std::fprintf(stream, "length: %ld ", long(length));
        std::fprintf(stream, "cie_id: 0x%lx ", (unsigned long)id);
        // The id that marks a CIE differs by section kind: 0 in ".eh_frame", all ones in
        // ".debug_frame".
        if (id == (isEhFrame ? 0u : 0xffffffffu)) {
            writeCie(p, end, stream);
        } else {
            // In ".eh_frame" the id is the distance back from the id field to the CIE. With the
            // field at 0x1c and an id of 0x1c, the CIE offset printed is 0.
            if (isEhFrame)
                std::fprintf(stream, "cie_id: 0x%lx ", (unsigned long)(uint64_t(idField - data) - id));
            writeFde(p, end, stream);
        }
        record = end;
    }
}

// readCie moves the cursor past the CIE's parameters, so what remains up to end is its initial
// instructions.
void DwarfCallFrameSection::writeCie(const uint8_t *cursor, const uint8_t *end, FILE *stream)
{
    table.readCie(&cursor, end);
    std::fprintf(stream, "CIE\nversion: %d\naugmentation : %s\n", int(table.cieVersion), table.augmentation);
    if (table.cieVersion > 3)
        std::fprintf(stream, "address size: %d\npointer size: %d\n", int(table.cieAddressSize),
                     int(table.cieSegmentSize));
    std::fprintf(stream, "code_alignment_factor: 0x%lX\n", (unsigned long)table.codeAlignment);
    std::fprintf(stream, "data_alignment_factor: 0x%lX\n", (unsigned long)table.dataAlignment);
    std::fprintf(stream, "return_address_register: %d\n\n", int(table.returnAddressRegister));
    // An encoding of -1 means the table has none to show, here and in the two tests below.
    if (table.personalityEncoding != -1) {
        writeEncoding(stream, "PEncoding", table.personalityEncoding);
        std::fprintf(stream, "Personality Function Address 0x%lX\n", (unsigned long)table.personalityAddress);
    }
    if (table.lsdaEncoding != -1)
        writeEncoding(stream, "LEncoding", table.lsdaEncoding);
    if (table.fdeEncoding != -1)
        writeEncoding(stream, "REncoding", table.fdeEncoding);
    writeInstructions(cursor, end, stream);
}

void DwarfCallFrameSection::writeFde(const uint8_t *cursor, const uint8_t *end, FILE *stream)
{
    std::fprintf(stream, "FDE\n");
    uint64_t range;
    if (isEhFrame) {
        currentLocation = uint64_t(table.readEncoded(&cursor, end, table.fdeEncoding, true));
        // A range is a length with no base to add, so only the format bits are kept: 0x1b becomes
        // 0x0b.
        range = uint64_t(table.readEncoded(&cursor, end, table.fdeEncoding & 0x0f, false));
    } else {
        currentLocation = file->readAddress(&cursor, end);
        range = file->readAddress(&cursor, end);
    }
    std::fprintf(stream, "initial_location: 0x%lx ", (unsigned long)currentLocation);
    std::fprintf(stream, "address_range: 0x%lx\n", (unsigned long)range);
    // With a non-empty CIE augmentation, the FDE carries a length-prefixed block before its
    // instructions. It is stepped over unprinted, and a length that is too large ends at the
    // record's end.
    if (table.augmentation && *table.augmentation) {
        const uint64_t skip = readULEB128(&cursor, end);
        cursor = skip <= uint64_t(end - cursor) ? cursor + skip : end;
    }
    writeInstructions(cursor, end, stream);
}

void DwarfCallFrameSection::writeInstructions(const uint8_t *cursor, const uint8_t *end, FILE *stream)
{
    while (cursor < end) {
        const uint8_t *before = cursor;
        table.dumpInstruction(&cursor, end, stream);
        // Without progress the loop would never finish, so the rest of the record is given up.
        if (cursor == before)
            break;
    }
}
