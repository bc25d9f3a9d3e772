/*
 * Feeds the base decoder from the push-back stack first and the capture chunk second, then sends
 * what it decodes to the debug terminal or the trace list.
 */
#include "SWOITMDecoder.h"

#include "TraceItemList.h"
#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"

SWOITMDecoder::SWOITMDecoder(TargetInterface &target, TraceItemList &traceItems,
                             const uint8_t *data, size_t length, int displayPort,
                             std::vector<uint8_t> &pushBack)
    : target(target), traceItems(traceItems), data(data), length(length),
      displayPort(displayPort), pushBack(pushBack)
{
}

SWOITMDecoder::~SWOITMDecoder() = default;

bool SWOITMDecoder::nextByte(uint8_t &byte)
{
    // The stack gives back its newest byte first, so the bytes of a cut-off packet must be pushed
    // last byte first.
    if (!pushBack.empty()) {
        byte = pushBack.back();
        pushBack.pop_back();
        return true;
    }
    if (position >= length)
        return false;
    byte = data[position++];
    return true;
}

void SWOITMDecoder::pushBackByte(uint8_t byte)
{
    pushBack.push_back(byte);
}

void SWOITMDecoder::addItem(uint32_t address, int size, uint32_t value, TraceItemKind kind)
{
    // The text is the value's bytes, low byte first, up to the first zero: 0x00004948 prints "HI".
    if (kind == Instrumentation && int(address) == displayPort) {
        const char text[5] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24),
                              0};
        target.helper()->terminalWrite(QString::fromLatin1(text));
        return;
    }
    traceItems.append(kind, address, size, value, 0);
    if (kind == InstructionExecuted)
        pcSampled(address);
}

void SWOITMDecoder::setTimestamp(uint64_t value)
{
    traceItems.stampLast(value);
}
