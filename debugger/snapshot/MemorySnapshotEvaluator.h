/*
 * Evaluates debug expressions without a live target: memory comes from byte regions and registers
 * from a map. The memory accessors end in readMemory or writeMemory, which find the bytes through
 * region and throw when no single region holds the whole range. Program sections can be added as
 * further regions; the first region that fits is used, so on an overlap the one added earlier
 * wins.
 */
#pragma once
// The display evaluator over a target captured at one stop: regions of memory bytes at their
// addresses, the registers and the frame address. Writes land in the regions and are counted.
#include "DwarfExpressionEvaluator.h"
#include "ElfFile.h"
#include "ElfSection.h"
#include "ParserException.h"
#include "base/link/CStyleLexer.h"

#include <QByteArray>
#include <QStringList>
#include <cstring>
#include <map>
#include <vector>

class MemorySnapshotEvaluator : private DwarfTypedValues, public DwarfExpressionEvaluator
{
public:
    // DwarfTypedValues has to be the first base: the evaluator base receives this object as its
    // types and reads its byte order during construction. A null lexer selects ownLexer.
    explicit MemorySnapshotEvaluator(DwarfFile *file = nullptr, Lexer *lexer = nullptr)
        : DwarfTypedValues(Endian::LittleEndian, 4), DwarfExpressionEvaluator(this, lexer ? lexer : &ownLexer, 4)
    {
        dwarfFile = file;
    }
    uint64_t readAddress(uint64_t address) override { return readSized(address, 4); }
    uint64_t stackPointer() override { return registerValue(13); }
    uint64_t programCounter() override { return registerValue(15); }
    uint64_t registerValue(uint32_t n) override
    {
        auto it = registers.find(n);
        return it == registers.end() ? 0 : it->second;
    }
    uint64_t typedRegisterValue(uint32_t n, uint32_t, uint32_t) override { return registerValue(n); }
    uint64_t entryRegisterValue(uint32_t) override { throw ParserException(QStringLiteral("no entry values")); }
    // Little-endian: bytes 78 56 with size 2 give 0x5678. Sizes above 8 are cut to 8 to fit the
    // buffer.
    uint64_t readSized(uint64_t address, uint32_t size) override
    {
        unsigned char bytes[8] = {};
        readMemory(address, std::min(size, 8u), bytes);
        return Endian::unpackNumber(bytes, 0, int(std::min(size, 8u)), Endian::LittleEndian);
    }
    uint64_t tlsBase() override { throw ParserException(QStringLiteral("TLS variables not supported")); }
    uint64_t callFrameCFA() override { return cfa; }
    // The program's symbols, and its initialised sections as memory.
    void addProgramImage(ElfFile *elf)
    {
        types->elfFile = elf;
        for (uint32_t i = 0; i < elf->sectionCount(); ++i) {
            const ElfSection *section = elf->section(i);
            // The bytes are copied, so a later write changes the region and not the loaded file.
            if (section->isProgramContent && section->data)
                regions.emplace_back(section->sh_addr, QByteArray(reinterpret_cast<const char *>(section->data),
                                                                  int(section->sh_size)));
        }
    }
    // A stop was captured when its registers were.
    bool hasExecutionContext() override { return !registers.empty(); }

    void readMemory(uint64_t address, uint32_t count, unsigned char *buffer) override
    {
        std::memcpy(buffer, region(address, count), count);
    }
    void writeMemory(uint64_t address, uint32_t count, const unsigned char *buffer) override
    {
        std::memcpy(region(address, count), buffer, count);
        // Reached only when region found the range, so a failed write throws without being
        // counted.
        ++writes;
    }
    // Stops before the first zero byte or at maxLength. Running off a region throws, so the text
    // read so far is lost.
    QByteArray readMemoryBlock(uint64_t address, int maxLength) override
    {
        QByteArray text;
        for (unsigned char c = 0; text.size() < maxLength && (readMemory(address++, 1, &c), c);)
            text += char(c);
        return text;
    }
    // A captured stop has a single memory here, so the three address spaces share the same
    // regions.
    void readTargetMemory(uint64_t a, uint32_t n, unsigned char *b) override { readMemory(a, n, b); }
    void writeTargetMemory(uint64_t a, uint32_t n, const unsigned char *b) override { writeMemory(a, n, b); }
    void readAlternateMemory(uint64_t a, uint32_t n, unsigned char *b) override { readMemory(a, n, b); }
    void writeAlternateMemory(uint64_t a, uint32_t n, const unsigned char *b) override { writeMemory(a, n, b); }
    void readDebuggerMemory(uint64_t a, uint32_t n, unsigned char *b) override { readMemory(a, n, b); }
    void writeDebuggerMemory(uint64_t a, uint32_t n, const unsigned char *b) override { writeMemory(a, n, b); }
    // Copies little-endian register bytes from firstByte on: for 0x11223344 with firstByte 1 and
    // count 2 the buffer gets 33 22. Bytes past the eighth are zero.
    void readRegisterBytes(uint32_t number, uint32_t count, uint32_t firstByte, unsigned char *buffer) override
    {
        unsigned char bytes[8] = {};
        Endian::packNumber(bytes, 0, registerValue(number), 8, Endian::LittleEndian);
        for (uint32_t k = 0; k < count; ++k)
            buffer[k] = firstByte + k < 8 ? bytes[firstByte + k] : 0;
    }
    // Register writes are counted but change no register.
    void writeRegisterBytes(uint32_t, uint32_t, uint32_t, const unsigned char *) override { ++writes; }
    // A captured stop runs no code: the parser's own refusal.
    ExpressionValue callFunction(VarInfo *function, const QList<ExpressionValue> &arguments) override
    {
        return DebugExpressionParser::call(function, arguments);
    }
    std::vector<std::pair<uint64_t, QByteArray>> regions;
    std::map<uint32_t, uint64_t> registers;
    uint64_t cfa = 0;
    int writes = 0;

private:
    CStyleLexer ownLexer;
    // Adjacent regions are not joined: with regions 0x100-0x10F and 0x110-0x11F, four bytes at
    // 0x10E throw.
    unsigned char *region(uint64_t address, uint32_t count)
    {
        for (auto &r : regions)
            if (address >= r.first && address + count <= r.first + uint64_t(r.second.size()))
                return reinterpret_cast<unsigned char *>(r.second.data()) + (address - r.first);
        throw ParserException(QStringLiteral("Memory read failure"));
    }
};
