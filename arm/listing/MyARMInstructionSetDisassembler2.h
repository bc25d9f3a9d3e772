#pragma once
// The assembler source writer's decoder: branch targets and literals become symbol names,
// or generated labels collected for the writer to define, so the text assembles again.
#include "ARMInstructionSetDisassembler.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ElfFile;
class ElfSection;

class MyARMInstructionSetDisassembler2 : public ARMInstructionSetDisassembler
{
public:
    explicit MyARMInstructionSetDisassembler2(int architecture);

    // The coprocessor name hooks keep the base's answer: generic text.
    void writeBranchTarget() override;
    bool writeLiteralReference(uint32_t address, int size) override;
    bool showRawPcRelative() override;
    // Wide: without the suffix the cross assembler sizes the load by relaxation, which can widen a
    // literal load before it and so move every byte after.
    void thumb2LoadStoreNegativeImmediate8(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                           uint32_t imm8) override;

    // labelPrefix and the label's number.
    std::string labelName(uint32_t number) const;

    const ElfFile *elfFile;
    const ElfSection *section;
    bool executableImage;
    std::vector<uint32_t> labelAddresses;
    std::vector<std::pair<uint32_t, uint32_t>> labelReferences; // instruction address, label
    std::string labelPrefix;

private:
    void referToGeneratedLabel(uint32_t address);

    std::unordered_map<uint32_t, uint32_t> labelNumbers; // address to its index in labelAddresses
};
