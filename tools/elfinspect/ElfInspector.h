#pragma once
// elfinspect's main flow: parses the command line, opens the output and the input (one ELF
// file or an archive of them) and runs the requested dumps on each file in their fixed order.
#include "DwarfDumpArgParse.h"

#include <QStringList>
#include <cstdio>

class ElfFile;

class ElfInspector
{
public:
    // The exit status: 0 when every requested dump ran, else 1 after a message on standard error.
    int run(const QStringList &arguments);

private:
    int inspectImage(uint8_t *image, uint64_t size);
    int dump(ElfFile &elf);
    void printArmAttributes(const ElfFile &elf);
    bool refuseUnsupportedOptions() const;

    DwarfDumpArgParse options;
    FILE *out = stdout;
};
