// The text dump of a file's whole debug information, each part written by its own table.
#include "DwarfCallFrameSection.h"
#include "DwarfFile.h"

namespace {

void heading(FILE *stream, const char *text)
{
    std::fprintf(stream, "\n%s\n", text);
}

} // namespace

// Each heading is written even when its part has nothing to print, so the order of parts in the
// output does not depend on the file's contents.
void DwarfFile::dumpDebugInformation(FILE *stream)
{
    heading(stream, "Line");
    sourceAddressMap.dump(stream);
    heading(stream, "Frame");
    // The member's address tells the two tables apart: the last argument is true just for
    // ehFrameTable.
    for (const DwarfFrameTable *table : {&frameTable, &ehFrameTable})
        DwarfCallFrameSection(this, table->sectionData(), table->sectionSize(), table->sectionBase(),
                              table == &ehFrameTable)
            .write(stream);
    heading(stream, "Debugging Information");
    // A unit whose entries() gives null prints nothing; otherwise the dump starts from its root
    // entry at level 1. Type units below follow the same rule after their signature.
    for (const auto &unit : compileUnits)
        if (DwarfDebuggingInformationEntry *root = unit->entries())
            root->dumpSiblings(stream, 1);
    heading(stream, "Debug Types");
    for (const auto &unit : typeUnits) {
        std::fprintf(stream, "Signature: 0x%lx\n\n", (unsigned long)unit->typeSignature);
        if (DwarfDebuggingInformationEntry *root = unit->entries())
            root->dumpSiblings(stream, 1);
    }
    heading(stream, "Pubnames");
    printNames(globalNames, stream);
    heading(stream, "Pubtypes");
    printNames(typeNames, stream);
    heading(stream, "Aranges");
    printUnitRanges(stream);
    heading(stream, "Macros");
    macros.dump(stream);
    heading(stream, "Macinfo");
    macinfo.dump(stream);
}
