/*
 * Each poll follows a control block in target memory to its first up and down descriptors, copies
 * pending ring output to the terminal and then stores typed characters in the down ring. pollRTT
 * locates the descriptors, transferBuffers moves the output and collects input, and writeInput
 * stores as much of that input as fits. Both directions decode their ring through
 * readBufferDescriptor, in the target's byte order. The control block address and pendingInput
 * carry over between polls, and polling does nothing until enableRTT has set the address.
 */
#include "TargetRTTImplementation.h"

#include "Endian.h"
#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/memory/TargetMemoryInterface.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace {
// Two pointers and four 32-bit fields make up a descriptor: 2 * 4 + 4 * 4 = 24 bytes, or 2 * 8 + 4
// * 4 = 32 with 64-bit pointers.
uint32_t descriptorSize(bool is64)
{
    return is64 ? 32 : 24;
}

// Offsets of the write and read offsets within a descriptor.
uint32_t writeField(bool is64)
{
    return is64 ? 20 : 12;
}

uint32_t readField(bool is64)
{
    return is64 ? 24 : 16;
}
}

void TargetRTTImplementation::enableRTT(bool enable, uint32_t address)
{
    controlBlockAddress = enable ? address : Disabled;
}

void TargetRTTImplementation::pollRTT(int, bool is64)
{
    if (controlBlockAddress == Disabled)
        return;
    TargetMemoryInterface *memory = target->targetMemoryInterface();
    const uint32_t upCount = uint32_t(memory->peekWord(controlBlockAddress + 16));
    memory->peekWord(controlBlockAddress + 20);
    const uint32_t up = controlBlockAddress + 24;
    // The down descriptors follow the last up descriptor, so their start depends on the up count:
    // with three 32-bit up-buffers it is 24 + 3 * 24 = 96 bytes into the block.
    transferBuffers(is64, up, up + descriptorSize(is64) * upCount);
}

void TargetRTTImplementation::readBufferDescriptor(bool is64, uint32_t address, uint32_t &buffer, uint32_t &size,
                                                   uint32_t &writeOffset, uint32_t &readOffset)
{
    TargetMemoryInterface *memory = target->targetMemoryInterface();
    unsigned char bytes[32];
    if (!memory->peekBytes(address, descriptorSize(is64), bytes))
        return;
    const auto bigEndian = Endian::EndianType(memory->isBigEndian() ? 1 : 0);
    const int pointerSize = is64 ? 8 : 4;
    buffer = uint32_t(Endian::unpackNumber(bytes, pointerSize, pointerSize, bigEndian));
    const int sizeAt = 2 * pointerSize;
    size = uint32_t(Endian::unpackNumber(bytes, sizeAt, 4, bigEndian));
    writeOffset = uint32_t(Endian::unpackNumber(bytes, sizeAt + 4, 4, bigEndian));
    readOffset = uint32_t(Endian::unpackNumber(bytes, sizeAt + 8, 4, bigEndian));
}

void TargetRTTImplementation::transferBuffers(bool is64, uint32_t upDescriptor, uint32_t downDescriptor)
{
    TargetMemoryInterface *memory = target->targetMemoryInterface();
    uint32_t buffer = 0, size = 0, writeOffset = 0, readOffset = 0;
    readBufferDescriptor(is64, upDescriptor, buffer, size, writeOffset, readOffset);
    // An unreadable descriptor leaves buffer at zero and so ends here too. Input is then not
    // collected either, and typed characters stay with the terminal.
    if (buffer == 0 || size > MaximumSize || size < writeOffset || size < readOffset)
        return;
    QByteArray text;
    if (writeOffset != readOffset) {
        std::vector<unsigned char> ring(size);
        if (memory->peekBytes(buffer, size, ring.data())) {
            // The read offset advances only once the bytes are in host memory, because the target
            // may reuse that space as soon as it sees the new value.
            memory->pokeUint32(upDescriptor + readField(is64), writeOffset);
            const char *bytes = reinterpret_cast<const char *>(ring.data());
            if (writeOffset > readOffset) {
                text.append(bytes + readOffset, int(writeOffset - readOffset));
            } else {
                text.append(bytes + readOffset, int(size - readOffset));
                text.append(bytes, int(writeOffset));
            }
        }
    }
    // Text ends at its first zero byte, as the terminal receives it.
    target->helper()->terminalWrite(QString::fromLatin1(text.constData()));

    // The size is tested before terminalRead, so no character is taken that could not be kept.
    for (int character; pendingInput.size() < int(MaximumSize) && (character = target->helper()->terminalRead()) != -1;)
        pendingInput.append(char(character));
    if (!pendingInput.isEmpty())
        writeInput(is64, downDescriptor);
}

void TargetRTTImplementation::writeInput(bool is64, uint32_t downDescriptor)
{
    uint32_t buffer = 0, size = 0, writeOffset = 0, readOffset = 0;
    readBufferDescriptor(is64, downDescriptor, buffer, size, writeOffset, readOffset);
    // A descriptor that does not describe a ring cannot be written into.
    if (buffer == 0 || size == 0 || size > MaximumSize || writeOffset >= size || readOffset >= size)
        return;
    // One place stays free so that a full ring is not taken for an empty one; the rest waits.
    const uint32_t room = (readOffset + size - writeOffset - 1) % size;
    const uint32_t count = std::min(room, uint32_t(pendingInput.size()));
    if (count == 0)
        return;
    TargetMemoryInterface *memory = target->targetMemoryInterface();
    const auto *data = reinterpret_cast<const unsigned char *>(pendingInput.constData());
    const uint32_t first = std::min(count, size - writeOffset);
    memory->pokeBytes(buffer + writeOffset, first, data);
    if (count > first)
        memory->pokeBytes(buffer, count - first, data + first);
    // The write offset moves after the data, so it never covers bytes that have not been stored
    // yet.
    memory->pokeUint32(downDescriptor + writeField(is64), (writeOffset + count) % size);
    pendingInput.remove(0, int(count));
}
