#pragma once
// Lists the sections of a load file through the window's byte-block disassembly, for the project
// at hand.
#include <target/filetypes/SectionDisassembler.h>

#include <functional>

class ARMSectionDisassembler : public SectionDisassembler
{
public:
    // Appends the listing of size bytes that belong at address.
    using Disassemble = std::function<void(ProjectElement *element, const QString &configuration, uint64_t address,
                                           uint32_t size, const unsigned char *data, QStringList &lines,
                                           DisassemblyLineMap *lineMap)>;

    explicit ARMSectionDisassembler(Disassemble disassemble) : disassemble(std::move(disassemble)) {}

    void appendDisassembly(ProjectElement *project, const QString &configuration, uint64_t address, uint32_t size,
                           const unsigned char *data, QStringList &lines, DisassemblyLineMap &lineMap) override;

private:
    Disassemble disassemble;
};
