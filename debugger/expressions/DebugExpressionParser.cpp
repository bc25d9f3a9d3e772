/*
 * Gives the expression parser its access to target data through a stack of memory blocks.
 * pushBlock() copies the bytes an entity stands for into a new top block, the value functions read
 * or write at that block's current position, storeBlock() writes the bytes back to where the
 * entity lives, and popBlock() drops them. Changes to an ordinary block therefore reach the target
 * only through storeBlock(), which has to run before the pop.
 */
#include "DebugExpressionParser.h"

#include "LazyMemoryBlock.h"
#include "MemoryBlock.h"
#include "NumberText.h"
#include "ParserException.h"
#include "VarInfo.h"

#include <cstring>

namespace {

// A bit field that starts before its unit's most significant bit takes one byte more.
uint32_t entityByteCount(const VarInfo *marker)
{
    // A size of 4 with a bit offset of -3 gives 5 bytes. Loading and storing both use this count,
    // so they cover the same bytes.
    return uint32_t(marker->size) + (marker->bitOffset < 0 ? 1 : 0);
}

} // namespace

DebugExpressionParser::DebugExpressionParser(Lexer *lexer, int addressSize, Endian::EndianType byteOrder)
    : ExpressionParser(lexer, addressSize), byteOrder(byteOrder)
{
}

DebugExpressionParser::~DebugExpressionParser() = default;

// The stack keeps ownership. The result is null on an empty stack, which the callers here check
// for.
MemoryBlockInterface *DebugExpressionParser::topBlock() const
{
    return blocks.empty() ? nullptr : blocks.back().get();
}

// Reading moves the block's position on, so successive calls take successive values. An
// unsupported size or an empty stack gives 0 in a value that still carries the requested size.
ExpressionValue DebugExpressionParser::readFloatingValue(int size)
{
    MemoryBlockInterface *block = topBlock();
    double value = 0;
    if (block) {
        switch (size) {
        case 2: value = singleFromBits(halfToSingleBits(uint16_t(block->readNumber(2)))); break;
        case 4: value = singleFromBits(uint32_t(block->readNumber(4))); break;
        case 8: value = doubleFromBits(block->readNumber(8)); break;
        case 16: {
            const uint64_t first = block->readNumber(8);
            const uint64_t second = block->readNumber(8);
            // Both halves are read in memory order, and quadToDouble() takes the low one first. In
            // little-endian data that is the half just read first, otherwise the second.
            value = byteOrder == Endian::LittleEndian ? quadToDouble(first, second) : quadToDouble(second, first);
            break;
        }
        default: break;
        }
    }
    return ExpressionValue::makeFloating(size, value);
}

// The counterpart of readFloatingValue(), with the same sizes and the same order of the 16-byte
// halves, so that a written value reads back. Other sizes write nothing.
void DebugExpressionParser::writeFloatingValue(int size, double value)
{
    MemoryBlockInterface *block = topBlock();
    if (!block)
        return;
    switch (size) {
    case 2: block->writeNumber(singleToHalfBits(singleBits(static_cast<float>(value))), 2); break;
    case 4: block->writeNumber(singleBits(static_cast<float>(value)), 4); break;
    case 8: block->writeNumber(doubleBits(value), 8); break;
    case 16: {
        uint64_t low, high;
        doubleToQuad(value, low, high);
        const bool little = byteOrder == Endian::LittleEndian;
        block->writeNumber(little ? low : high, 8);
        block->writeNumber(little ? high : low, 8);
        break;
    }
    default: break;
    }
}

uint32_t DebugExpressionParser::registerNumber(const QString &)
{
    // Negative as a signed number: no register has that name.
    return uint32_t(-1);
}

// Names the register by number alone, as "@5" for register 5; the other two arguments play no
// part.
QString DebugExpressionParser::registerLocationName(uint32_t number, int32_t, int32_t)
{
    return QStringLiteral("@%1").arg(number);
}

// pushBlock() passes the marker's kind as the space, so the cases here and in writeSpace() have to
// agree with the values of DebugMarkerType and with each other.
void DebugExpressionParser::readSpace(int space, uint64_t address, uint32_t count, unsigned char *buffer)
{
    switch (space) {
    case 0: readDebuggerMemory(address, count, buffer); break;
    case 1: readAlternateMemory(address, count, buffer); break;
    case 2: readTargetMemory(address, count, buffer); break;
    case 3: readMemory(address, count, buffer); break;
    default: break; // no memory behind any other space
    }
}

void DebugExpressionParser::writeSpace(int space, uint64_t address, uint32_t count, const unsigned char *data)
{
    switch (space) {
    case 0: writeDebuggerMemory(address, count, data); break;
    case 1: writeAlternateMemory(address, count, data); break;
    case 2: writeTargetMemory(address, count, data); break;
    case 3: writeMemory(address, count, data); break;
    default: break;
    }
}

// Pushes at most one block. A kind that is not handled returns early and leaves the previous top
// in place.
void DebugExpressionParser::pushBlock(VarInfo *marker, bool lazy)
{
    const uint32_t count = entityByteCount(marker);
    const uint64_t location = marker->address + int64_t(marker->offset);
    std::unique_ptr<MemoryBlockInterface> block;
    switch (marker->kind) {
    case DebugMarkerType::Register: {
        // Registers are read from their first byte, so the bytes before the offset are loaded too.
        // For two bytes at offset 2 the block holds four and is then positioned at 2, where the
        // value begins.
        const uint32_t total = count + uint32_t(marker->offset);
        auto registerBlock = std::make_unique<MemoryBlock>(total, byteOrder);
        if (total)
            readRegisterBytes(uint32_t(marker->address), total, uint32_t(marker->bitOffset / 8), registerBlock->data());
        registerBlock->seek(uint32_t(marker->offset));
        block = std::move(registerBlock);
        break;
    }
    case DebugMarkerType::Space0:
    case DebugMarkerType::Space1:
    case DebugMarkerType::Space2:
    case DebugMarkerType::DataSpace:
        // Laziness is decided first: no target memory is read here, and a lazy entity of size 0
        // does not take the text path below.
        if (lazy) {
            block = std::make_unique<LazyMemoryBlock>(this, byteOrder, marker->kind, location, count);
        } else if (marker->kind == DebugMarkerType::DataSpace && count == 0) {
            // An entity of size 0 in the data space is read as text of up to 1024 bytes.
            // QByteArray keeps a zero byte after its contents, so copying one byte more ends the
            // block with a terminator: five characters make a block of six bytes.
            const QByteArray text = readMemoryBlock(location, 1024);
            auto textBlock = std::make_unique<MemoryBlock>(uint32_t(text.size() + 1), byteOrder);
            std::memcpy(textBlock->data(), text.constData(), size_t(text.size()) + 1);
            block = std::move(textBlock);
        } else {
            auto memoryBlock = std::make_unique<MemoryBlock>(count, byteOrder);
            if (count)
                readSpace(marker->kind, location, count, memoryBlock->data());
            block = std::move(memoryBlock);
        }
        break;
    case DebugMarkerType::Computed: {
        // A negative size means the bytes are already on the host, and its magnitude is their
        // count. Widening to 64 bits first lets even the smallest int be negated. The count is
        // capped by what hostBytes holds, so size -12 with 8 bytes available gives a block of 8.
        if (marker->size < 0) {
            const uint32_t hostCount = std::min(uint32_t(-int64_t(marker->size)), uint32_t(marker->hostBytes.size()));
            auto hostBlock = std::make_unique<MemoryBlock>(hostCount, byteOrder);
            if (hostCount)
                std::memcpy(hostBlock->data(), marker->hostBytes.constData(), hostCount);
            block = std::move(hostBlock);
            break;
        }
        auto valueBlock = std::make_unique<MemoryBlock>(count, byteOrder);
        // A computed value is laid out as the address field in the first 8 bytes and the context
        // in the next 8, both in target byte order. A count of 12 copies the first and half of the
        // second, and no count copies more than 16.
        unsigned char bytes[16];
        Endian::packNumber(bytes, 0, marker->address, 8, byteOrder);
        Endian::packNumber(bytes, 8, marker->context(), 8, byteOrder);
        std::memcpy(valueBlock->data(), bytes, std::min<uint32_t>(count, sizeof bytes));
        block = std::move(valueBlock);
        break;
    }
    default:
        return;
    }
    blocks.push_back(std::move(block));
}

void DebugExpressionParser::popBlock()
{
    if (!blocks.empty())
        blocks.pop_back();
}

// Writes the top block back to the place the marker describes, which should be the marker it was
// pushed with. The position is rewound for any block, but only a MemoryBlock is written from here.
void DebugExpressionParser::storeBlock(VarInfo *marker)
{
    MemoryBlockInterface *block = topBlock();
    if (!block)
        return;
    unsigned char *start = block->rewind();
    auto *memory = dynamic_cast<MemoryBlock *>(block);
    if (!memory)
        return;
    const uint32_t count = entityByteCount(marker);
    switch (marker->kind) {
    case DebugMarkerType::Space0:
    case DebugMarkerType::Space1:
    case DebugMarkerType::Space2:
    case DebugMarkerType::DataSpace:
        // Never more than the block holds, whatever the entity claims.
        if (count <= memory->size())
            writeSpace(marker->kind, marker->address + int64_t(marker->offset), count, start);
        break;
    case DebugMarkerType::Register: {
        memory->skip(marker->offset);
        // As in pushBlock(), the count includes the bytes before the offset. They are written back
        // as they were loaded, since start still points at the beginning of the block.
        const uint32_t total = count + uint32_t(marker->offset);
        if (total <= memory->size())
            writeRegisterBytes(uint32_t(marker->address), total, uint32_t(marker->bitOffset / 8), start);
        break;
    }
    case DebugMarkerType::Computed:
        // A computed value has no location on the target to write to, so the attempt ends the
        // evaluation with an exception and the block stays on the stack.
        throw ParserException(QStringLiteral("can't update a constant"));
    default:
        break;
    }
}
