#include "ARMSectionDisassembler.h"

void ARMSectionDisassembler::appendDisassembly(ProjectElement *project, const QString &configuration,
                                               uint64_t address, uint32_t size, const unsigned char *data,
                                               QStringList &lines, DisassemblyLineMap &lineMap)
{
    disassemble(project, configuration, address, size, data, lines, &lineMap);
}
