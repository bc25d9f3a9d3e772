#pragma once
// The expression parser of the debugger: target-memory and register hooks and the stack of memory
// blocks that evaluation reads entities through. The DWARF-based evaluator derives from it.
#include "Endian.h"
#include "ExpressionParser.h"

#include <memory>
#include <vector>

class MemoryBlockInterface;
class VarInfo;

class DebugExpressionParser : public ExpressionParser
{
public:
    DebugExpressionParser(Lexer *lexer, int addressSize, Endian::EndianType byteOrder);
    ~DebugExpressionParser() override;

    // A floating value of 2, 4, 8 or 16 bytes at the top block's cursor; 0 without a block.
    virtual ExpressionValue readFloatingValue(int byteSize);
    virtual void writeFloatingValue(int byteSize, double value);
    // The data space: what variables live in, read only outside the restricted ranges.
    virtual void readMemory(uint64_t address, uint32_t length, unsigned char *buffer) = 0;
    virtual void writeMemory(uint64_t address, uint32_t length, const unsigned char *data) = 0;
    // The bytes at a data-space address up to the first zero, at most `length` of them.
    virtual QByteArray readMemoryBlock(uint64_t address, int length) = 0;
    virtual void readTargetMemory(uint64_t address, uint32_t length, unsigned char *buffer) = 0;
    virtual void writeTargetMemory(uint64_t address, uint32_t length, const unsigned char *data) = 0;
    virtual void readAlternateMemory(uint64_t address, uint32_t length, unsigned char *buffer) = 0;
    virtual void writeAlternateMemory(uint64_t address, uint32_t length, const unsigned char *data) = 0;
    virtual void readDebuggerMemory(uint64_t address, uint32_t length, unsigned char *buffer) = 0;
    virtual void writeDebuggerMemory(uint64_t address, uint32_t length, const unsigned char *data) = 0;
    // Register bytes in the target's byte order, from `offset` on.
    virtual void readRegisterBytes(uint32_t number, uint32_t byteSize, uint32_t offset, unsigned char *buffer) = 0;
    virtual void writeRegisterBytes(uint32_t number, uint32_t byteSize, uint32_t offset, const unsigned char *data) = 0;
    // Register numbers from names and the text naming a register location, for register entities.
    virtual uint32_t registerNumber(const QString &name);
    virtual QString registerLocationName(uint32_t number, int32_t byteSize, int32_t offset);

    // Fetches the entity into a new block on top of the stack; `lazy` reads target memory on demand.
    void pushBlock(VarInfo *marker, bool lazy);
    void popBlock();
    // Writes the top block back to the entity's location.
    void storeBlock(VarInfo *marker);
    MemoryBlockInterface *topBlock() const;
    size_t blockCount() const { return blocks.size(); }
    // The memory hook of a space: 0 to 2, else the data space.
    void readSpace(int space, uint64_t address, uint32_t count, unsigned char *buffer);
    void writeSpace(int space, uint64_t address, uint32_t count, const unsigned char *data);

    Endian::EndianType byteOrder;

private:
    // The top block is the last one.
    std::vector<std::unique_ptr<MemoryBlockInterface>> blocks;
};
