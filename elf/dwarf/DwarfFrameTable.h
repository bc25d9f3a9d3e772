#pragma once
// The frame description entries of ".debug_frame" or ".eh_frame", indexed by address, and the
// call-frame instruction interpreter that gives the register rules at a code address.
#include "DwarfRegisterRule.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

class DwarfFile;

class DwarfFrameTable
{
public:
    using RuleTable = std::map<int, DwarfRegisterRule>;
    struct Fde
    {
        uint64_t start;
        uint64_t end; // inclusive
        uint32_t cieOffset;
        const uint8_t *instructions;
        const uint8_t *entryEnd;
    };

    explicit DwarfFrameTable(DwarfFile *file) : file(file) {}

    void read(const uint8_t *data, int32_t size, uint64_t base, bool ehFrame);
    bool findRules(uint64_t address, bool frameSizeMode = false);
    const RuleTable &rules() const { return current; }
    const RuleTable &initialRuleTable() const { return initial; }
    int64_t frameSize(uint64_t address);
    bool hasSection() const { return data != nullptr && size > 0; }
    const uint8_t *sectionData() const { return data; }
    int32_t sectionSize() const { return size; }
    uint64_t sectionBase() const { return base; }
    const std::vector<Fde> &fdes() const { return index; }

    void readCie(const uint8_t **cursor, const uint8_t *limit);
    bool execute(const uint8_t **cursor, const uint8_t *limit);
    bool advanceLocation(uint64_t newLocation);
    void printRules(FILE *stream) const;
    void printInitialRules(FILE *stream) const;
    void dumpInstruction(const uint8_t **cursor, const uint8_t *limit, FILE *stream);
    // Every frame description entry with its address range, initial rules and instructions.
    void printEntries(FILE *stream);
    // A pointer of a DW_EH_PE encoding; pc-relative ones are made absolute from the section's base.
    int64_t readEncoded(const uint8_t **cursor, const uint8_t *limit, int32_t encoding, bool pcRelative);

    // The values of the CIE read last.
    uint8_t cieVersion = 0;
    const char *augmentation = nullptr;
    uint8_t cieAddressSize = 0;
    uint8_t cieSegmentSize = 0;
    uint64_t codeAlignment = 1;
    int64_t dataAlignment = 1;
    uint64_t returnAddressRegister = 0;
    int32_t personalityEncoding = -1;
    int32_t lsdaEncoding = -1;
    int32_t fdeEncoding = -1;
    int64_t personalityAddress = -1;

private:
    DwarfRegisterRule &rule(RuleTable &table, int reg) { return table[reg]; }
    void restore(int reg);
    uint64_t readLengthAndId(const uint8_t **cursor, const uint8_t *limit, uint32_t *id);
    bool loadCie(uint32_t cieOffset);
    // Clears the rules and the saved states, then reads the entry's CIE and runs its initial
    // instructions; false when the CIE lies outside the section.
    bool startEntry(const Fde &fde);
    static void printTable(FILE *stream, const RuleTable &table);

    DwarfFile *file;
    const uint8_t *data = nullptr;
    int32_t size = 0;
    int cfaKey = -1;
    uint64_t base = 0;
    bool ehFrame = false;
    std::vector<Fde> index;
    uint64_t location = 0;
    uint64_t target = 0;
    RuleTable current;
    RuleTable initial;
    std::vector<RuleTable> stateStack;
    int64_t largestCfaOffset = 0;
};

void dumpEhFrameHeader(FILE *stream, DwarfFile *file, const uint8_t *data, int32_t size);
void dumpExceptionTable(FILE *stream, DwarfFile *file, const uint8_t *data, int32_t size);
