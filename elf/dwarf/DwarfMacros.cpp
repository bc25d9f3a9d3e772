/*
 * Looks up macros by name in ".debug_macro" units and prints the section. A lookup enters one
 * unit, skips its header and reads opcode by opcode; an import makes search() call itself on the
 * other unit, sharing one list of the offsets entered so far. Definition texts come inline, by
 * string offset or by string index, and go through the same name comparison, which the
 * ".debug_macinfo" reader uses too. The dump follows no imports: it reads from the first byte and
 * takes a 0 opcode as the end of a unit.
 */
#include "DwarfMacros.h"

#include "DwarfFile.h"
#include "DwarfLeb128.h"

#include <algorithm>
#include <cstring>

bool macroDefinitionValue(const char *text, const char *name, QByteArray &value)
{
    if (!text || !name)
        return false;
    const size_t length = std::strlen(name);
    // The character after the name decides: for "MAX", the text "MAX 10" matches, while "MAXIMUM
    // 3" and the function-like "MAX(a,b) a" do not.
    if (std::strncmp(text, name, length) != 0 || (text[length] != 0 && text[length] != ' '))
        return false;
    const char *rest = text + length;
    while (*rest == ' ')
        ++rest;
    // A definition without a body counts as 1, as with a bare -D option, so a found value is never
    // empty.
    value = *rest ? QByteArray(rest) : QByteArray("1");
    return true;
}

bool DwarfMacros::search(uint64_t offset, const char *name, QByteArray &value, std::vector<uint64_t> &active) const
{
    // The 7 bytes cover the longest header read below: 2 for the version, 1 for the flags, 4 for
    // the line table offset.
    if (!data || offset >= uint64_t(size) || uint64_t(size) - offset < 7)
        return false;
    if (std::find(active.begin(), active.end(), offset) != active.end())
        return false;
    if (active.size() >= 64) {
        file->message(".debug_macro imports nested deeper than 64 units at offset 0x%llx\n", (unsigned long long)offset);
        return false;
    }
    // The offset stays in the list when this call returns, so one lookup reads a unit at most
    // once, even if imports form a loop.
    active.push_back(offset);
    const uint8_t *limit = data + size;
    const uint8_t *p = data + offset;
    file->readUInt16(&p, limit);
    const uint8_t flags = p < limit ? *p++ : 0;
    if (flags & 0x02)
        file->readUInt32(&p, limit);
    while (p < limit) {
        const uint8_t opcode = *p++;
        // 0 ends the unit. The operands of an unknown opcode have no known length, so nothing
        // after it could be read; opcodes 8 to 10 stop at the default case likewise.
        if (opcode == 0 || opcode > 12)
            return false;
        const char *text = nullptr;
        switch (opcode) {
        case 1: case 2:
            readULEB128(&p, limit);
            text = readCString(&p, limit);
            if (!text)
                return false;
            if (opcode == 1 && macroDefinitionValue(text, name, value))
                return true;
            break;
        case 3: readULEB128(&p, limit); readULEB128(&p, limit); break;
        case 4: break;
        case 5: case 6:
            readULEB128(&p, limit);
            text = file->string(file->readUInt32(&p, limit));
            // One return serves two cases: a string that cannot be found ends the search as a
            // failure, a matching one as a success.
            if (opcode == 5 && (!text || macroDefinitionValue(text, name, value)))
                return text != nullptr;
            break;
        case 7: {
            const uint64_t imported = file->readUInt32(&p, limit);
            // A miss in the imported unit is not final: the search goes on with the next opcode of
            // this one.
            if (imported && search(imported, name, value, active))
                return true;
            break;
        }
        case 11: case 12:
            readULEB128(&p, limit);
            text = file->stringByIndex(nullptr, readULEB128(&p, limit));
            if (opcode == 11 && (!text || macroDefinitionValue(text, name, value)))
                return text != nullptr;
            break;
        default: return false;
        }
    }
    return false;
}

QByteArray DwarfMacros::findDefinition(uint64_t offset, const char *name) const
{
    QByteArray value;
    std::vector<uint64_t> active;
    return search(offset, name, value, active) ? value : QByteArray();
}

void DwarfMacros::dump(FILE *stream) const
{
    if (!data || size <= 0)
        return;
    const uint8_t *limit = data + size;
    const uint8_t *p = data;
    while (p < limit) {
        const unsigned long long headerOffset = (unsigned long long)(p - data);
        const unsigned version = unsigned(file->readUInt16(&p, limit));
        const unsigned flags = p < limit ? *p++ : 0;
        std::fprintf(stream, "\noffset 0x%llx version 0x%x flags 0x%02x\n", headerOffset, version, flags);
        if (flags & 0x02)
            std::fprintf(stream, "debug_line offset 0x%x\n", unsigned(file->readUInt32(&p, limit)));
        while (p < limit) {
            const uint8_t opcode = *p++;
            if (opcode == 0)
                break;
            switch (opcode) {
            case 1: case 2: {
                const int lineNumber = int(readULEB128(&p, limit));
                const char *text = readCString(&p, limit);
                std::fprintf(stream, opcode == 1 ? "DW_MACRO_define lineno %d macro %s\n" : "DW_MACRO_undef lineno %d macro %s\n",
                             lineNumber, text ? text : "");
                break;
            }
            case 3: {
                // Read in its own statement because C++ does not fix the order in which call
                // arguments are evaluated, and the line number comes first in the data.
                const int lineNumber = int(readULEB128(&p, limit));
                std::fprintf(stream, "DW_MACRO_start_file lineno %d file %d\n", lineNumber, int(readULEB128(&p, limit)));
                break;
            }
            case 4: std::fprintf(stream, "DW_MACRO_end_file\n"); break;
            case 5: case 6: {
                const int lineNumber = int(readULEB128(&p, limit));
                const char *text = file->string(file->readUInt32(&p, limit));
                std::fprintf(stream, opcode == 5 ? "DW_MACRO_define_strp lineno %d macro %s\n" : "DW_MACRO_undef_strp lineno %d macro %s\n",
                             lineNumber, text ? text : "");
                break;
            }
            case 7: std::fprintf(stream, "DW_MACRO_import offset 0x%x\n", unsigned(file->readUInt32(&p, limit))); break;
            case 11: case 12: {
                const int lineNumber = int(readULEB128(&p, limit));
                const char *text = file->stringByIndex(nullptr, readULEB128(&p, limit));
                std::fprintf(stream, opcode == 11 ? "DW_MACRO_define_strx lineno %d macro %s\n" : "DW_MACRO_undef_strx lineno %d macro %s\n",
                             lineNumber, text ? text : "");
                break;
            }
            default: break;
            }
        }
    }
}
