#include "ARMSectionDisassembler.h"

#include <arm/listing/ARMDisassembler.h>

void ARMSectionDisassembler::appendDisassembly(ProjectElement *, const QString &, uint64_t address, uint32_t size,
                                               const unsigned char *data, QStringList &lines,
                                               DisassemblyLineMap &lineMap)
{
    if (size == 0)
        return;
    // A load file carries no symbols: the listing shows addresses and instructions alone.
    ARMDisassembler disassembler(architecture(), false, false);
    disassembler.listRange(nullptr, nullptr, uint32_t(address), uint32_t(address + size - 1), data, lines, &lineMap,
                           false, true, false, 0);
}
