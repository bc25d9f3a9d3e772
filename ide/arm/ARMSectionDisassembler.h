#pragma once
// Lists the sections of a load file with the ARM disassembler, for the architecture of the
// project at hand (Thumb alone where it has no ARM state).
#include <target/filetypes/SectionDisassembler.h>

#include <functional>

class ARMSectionDisassembler : public SectionDisassembler
{
public:
    explicit ARMSectionDisassembler(std::function<int()> architecture) : architecture(std::move(architecture)) {}

    void appendDisassembly(ProjectElement *project, const QString &configuration, uint64_t address, uint32_t size,
                           const unsigned char *data, QStringList &lines, DisassemblyLineMap &lineMap) override;

private:
    std::function<int()> architecture;
};
