#pragma once
// Lists the sections of a load file with the ARM disassembler, for the processor options of the
// project at hand (architecture, byte order, BE-8 and the disassembly flags).
#include <target/filetypes/SectionDisassembler.h>

#include <functional>

class ARMSectionDisassembler : public SectionDisassembler
{
public:
    // Fills the processor options of the element and configuration.
    using ProcessorOptions = std::function<void(ProjectElement *element, const QString &configuration,
                                                int &architecture, bool &bigEndian, bool &isBE8, unsigned &flags)>;

    explicit ARMSectionDisassembler(ProcessorOptions options) : processorOptions(std::move(options)) {}

    void appendDisassembly(ProjectElement *project, const QString &configuration, uint64_t address, uint32_t size,
                           const unsigned char *data, QStringList &lines, DisassemblyLineMap &lineMap) override;

private:
    ProcessorOptions processorOptions;
};
