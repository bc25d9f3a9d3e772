/*
 * Prints an abbreviation as a line with its code, tag and children flag, then an indented line for
 * each attribute pair.
 */
#include "DwarfAbbreviation.h"

#include "DwarfConstantNames.h"

void DwarfAbbreviation::print(FILE *stream) const
{
    std::fprintf(stream, "0x%x %s %s\n", code, dwarfTagName(tag).text(), dwarfChildrenName(hasChildren).text());
    for (const auto &[attribute, form] : attributeSpecs)
        std::fprintf(stream, "  %s %s\n", dwarfAttributeName(attribute).text(), dwarfFormName(form).text());
}
