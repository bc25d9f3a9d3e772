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
    virtual ExpressionValue readFloat(int size);
    virtual void writeFloat(int size, double value);
    virtual void readMemorySpace3(uint64_t address, uint32_t count, unsigned char *buffer) = 0;
    virtual void writeMemorySpace3(uint64_t address, uint32_t count, unsigned char *buffer) = 0;
    // The zero-terminated text at a data-space address, at most `maxLength` characters.
    virtual QByteArray readTargetString(uint64_t address, int maxLength) = 0;
    virtual void readMemorySpace2(uint64_t address, uint32_t count, unsigned char *buffer) = 0;
    virtual void writeMemorySpace2(uint64_t address, uint32_t count, unsigned char *buffer) = 0;
    virtual void readMemorySpace1(uint64_t address, uint32_t count, unsigned char *buffer) = 0;
    virtual void writeMemorySpace1(uint64_t address, uint32_t count, unsigned char *buffer) = 0;
    virtual void readMemorySpace0(uint64_t address, uint32_t count, unsigned char *buffer) = 0;
    virtual void writeMemorySpace0(uint64_t address, uint32_t count, unsigned char *buffer) = 0;
    virtual void readRegister(uint32_t number, uint32_t count, uint32_t firstByte, unsigned char *buffer) = 0;
    virtual void writeRegister(uint32_t number, uint32_t count, uint32_t firstByte, unsigned char *buffer) = 0;
    // Register numbers from names and names from numbers, for register entities.
    virtual uint32_t registerNumber(const QString &name);
    virtual QString registerName(uint32_t number, int32_t size, int32_t offset);

    // A type name's template name followed by its template arguments: "map<int, vec<char> >" gives
    // "map", "int", "vec<char>"; a name without arguments gives itself alone. `asWritten` keeps
    // the white space around each argument.
    static QStringList splitTypeName(const QString &name, bool asWritten = false);

    // Fetches the entity into a new block on top of the stack; `lazy` reads target memory on demand.
    void pushBlock(VarInfo *marker, bool lazy);
    void popBlock();
    // Writes the top block back to the entity's location.
    void storeBlock(VarInfo *marker);
    MemoryBlockInterface *topBlock() const;
    size_t blockCount() const { return blocks.size(); }
    // The memory hook of a space: 0 to 2, else the data space.
    void readSpace(int space, uint64_t address, uint32_t count, unsigned char *buffer);
    void writeSpace(int space, uint64_t address, uint32_t count, unsigned char *buffer);

    Endian::EndianType byteOrder;

private:
    // The top block is the last one.
    std::vector<std::unique_ptr<MemoryBlockInterface>> blocks;
};
