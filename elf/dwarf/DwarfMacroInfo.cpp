/*
 * Steps through the byte-coded records of one macro section, either from a given offset until a
 * definition of the wanted name turns up, or from the first byte to print what it meets. In both
 * walks the next type byte follows straight after the operands, so a record's operands must be
 * read even when their values are not used.
 */
#include "DwarfMacroInfo.h"

#include "DwarfLeb128.h"
#include "DwarfMacros.h"

QByteArray DwarfMacroInfo::findDefinition(uint64_t offset, const char *name) const
{
    if (!data || offset >= uint64_t(size))
        return QByteArray();
    const uint8_t *limit = data + size;
    QByteArray value;
    for (const uint8_t *p = data + offset; p < limit;) {
        const uint8_t type = *p++;
        // An undefinition has the same operands as a definition. The first matching definition
        // wins, so a later undefinition has no effect.
        if (type == 1 || type == 2) {
            readULEB128(&p, limit);
            const char *text = readCString(&p, limit);
            if (type == 1 && macroDefinitionValue(text, name, value))
                return value;
        } else if (type == 3) {
            readULEB128(&p, limit);
            readULEB128(&p, limit);
        }
    }
    return QByteArray();
}

void DwarfMacroInfo::dump(FILE *stream) const
{
    if (!data || size <= 0)
        return;
    const uint8_t *limit = data + size;
    for (const uint8_t *p = data; p < limit;) {
        const uint8_t type = *p++;
        if (type == 1 || type == 2) {
            const int lineNumber = int(readULEB128(&p, limit));
            const char *text = readCString(&p, limit);
            std::fprintf(stream, type == 1 ? "DW_MACINFO_define lineno %d macro %s\n" : "DW_MACINFO_undef lineno %d macro %s\n",
                         lineNumber, text ? text : "");
        } else if (type == 3) {
            const int lineNumber = int(readULEB128(&p, limit));
            std::fprintf(stream, "DW_MACINFO_start_file lineno %d filenum %d\n", lineNumber, int(readULEB128(&p, limit)));
        } else if (type == 4) {
            std::fprintf(stream, "DW_MACINFO_end_file\n");
        }
    }
}
