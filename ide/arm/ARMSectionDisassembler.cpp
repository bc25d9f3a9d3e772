#include "ARMSectionDisassembler.h"

#include <arm/listing/ARMDisassembler.h>

void ARMSectionDisassembler::appendDisassembly(ProjectElement *project, const QString &configuration,
                                               uint64_t address, uint32_t size, const unsigned char *data,
                                               QStringList &lines, DisassemblyLineMap &lineMap)
{
    if (size == 0)
        return;
    int architecture = 0;
    bool bigEndian = false, isBE8 = false;
    unsigned flags = 0;
    processorOptions(project, configuration, architecture, bigEndian, isBE8, flags);
    // A load file carries no symbols: the listing shows addresses and instructions alone.
    ARMDisassembler disassembler(architecture, bigEndian, isBE8);
    disassembler.listRange(nullptr, nullptr, uint32_t(address), uint32_t(address + size - 1), data, lines, &lineMap,
                           false, true, false, int(flags));
}
