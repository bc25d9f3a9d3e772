#pragma once
// One decoded attribute of a debugging-information entry: its code, the form actually read, the
// value's class and the value (with a pointer to a block, a text or the unit of a reference).
#include <cstdint>
#include <cstdio>

class DwarfFile;
class DwarfCompilationUnit;
class DwarfDebuggingInformationEntry;

enum DwarfValueClass : uint32_t {
    DwarfUnsignedClass = 0, DwarfSignedClass = 1, DwarfBlockClass = 2, DwarfReferenceClass = 3, DwarfTextClass = 4
};

struct DwarfAttributeValue
{
    // The entry this value refers to, or none (section offsets, constants, unresolvable references).
    DwarfDebuggingInformationEntry *referencedEntry(DwarfFile *file) const;
    void print(FILE *stream) const;
    const char *text() const { return valueClass == DwarfTextClass ? static_cast<const char *>(data) : nullptr; }
    const uint8_t *block() const { return valueClass == DwarfBlockClass ? static_cast<const uint8_t *>(data) : nullptr; }
    bool isAddressForm() const { return form == 0x01 || form == 0x1b || (form >= 0x29 && form <= 0x2c); }

    uint32_t attribute = 0;
    uint32_t form = 0;
    uint32_t valueClass = DwarfUnsignedClass;
    uint64_t value = 0;
    const void *data = nullptr;
};

// Decodes one value of a form at the cursor, never reading at or past `end`.
void readAttributeValue(DwarfAttributeValue *out, DwarfFile *file, DwarfCompilationUnit *unit, uint32_t attribute,
                        uint32_t form, const uint8_t **cursor, const uint8_t *end);
