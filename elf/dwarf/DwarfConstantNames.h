#pragma once
// Standard names of the DWARF constant families for the text dumps. Each call gives its text
// as a value: a known constant's static name, or "<fallback word> 0x<value>" held in the result.
#include <cstdint>

class DwarfConstantName
{
public:
    explicit DwarfConstantName(const char *known) : known(known) {}
    DwarfConstantName(const char *fallbackWord, uint32_t value);
    const char *text() const { return known ? known : fallback; }

private:
    const char *known = nullptr;
    char fallback[48] = {};
};

DwarfConstantName dwarfTagName(uint32_t value);
DwarfConstantName dwarfAttributeName(uint32_t value);
DwarfConstantName dwarfFormName(uint32_t value);
DwarfConstantName dwarfOperationName(uint32_t value);
// The entry point of callers that walk a list of operations: the name depends on the constant alone.
DwarfConstantName dwarfOperationName(const void *listHead, uint32_t value);
DwarfConstantName dwarfLanguageName(uint32_t value);
DwarfConstantName dwarfCallFrameName(uint32_t value);
DwarfConstantName dwarfChildrenName(uint32_t value);
DwarfConstantName dwarfLocationListEntryName(uint32_t value);
DwarfConstantName dwarfBaseTypeEncodingName(uint32_t value);
DwarfConstantName dwarfDecimalSignName(uint32_t value);
DwarfConstantName dwarfEndianityName(uint32_t value);
DwarfConstantName dwarfAccessibilityName(uint32_t value);
DwarfConstantName dwarfVirtualityName(uint32_t value);
DwarfConstantName dwarfVisibilityName(uint32_t value);
DwarfConstantName dwarfIdentifierCaseName(uint32_t value);
DwarfConstantName dwarfCallingConventionName(uint32_t value);
DwarfConstantName dwarfInlineName(uint32_t value);
DwarfConstantName dwarfOrderingName(uint32_t value);
DwarfConstantName dwarfDiscriminantName(uint32_t value);
DwarfConstantName dwarfStandardOpcodeName(uint32_t value);
DwarfConstantName dwarfExtendedOpcodeName(uint32_t value);
DwarfConstantName dwarfMacinfoName(uint32_t value);
DwarfConstantName dwarfPointerFormatName(uint32_t value);
DwarfConstantName dwarfPointerApplicationName(uint32_t value);

// Every byte as "%02X " on standard output, then a line end.
void hexDump(const uint8_t *bytes, uint32_t count);
