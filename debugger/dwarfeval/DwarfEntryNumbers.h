#pragma once
// Numbers that a DWARF entry holds itself, read the same way by the type queries and the
// declaration texts.
#include <cstdint>

class DwarfDebuggingInformationEntry;

// The entry's own attribute as a number; false when the entry is null or lacks it.
bool ownNumber(const DwarfDebuggingInformationEntry *entry, uint32_t attribute, uint64_t &value);
// The element count of a subrange entry: its upper bound plus one, else its count; false when it
// gives neither, as a flexible array member does.
bool subrangeLength(const DwarfDebuggingInformationEntry *range, uint64_t &length);
