/*
 * Turns a formatted capture into the byte stream of one trace source, pulled a byte at a time
 * through nextByte. When its small frame buffer is empty, nextByte has synchronise step over sync
 * patterns and decodeFrame sort the next 16 bytes by source, until a frame yields wanted bytes or
 * the data runs out. The current source ID carries over from frame to frame, so frames have to be
 * decoded in order.
 */
#include "CoreSightDeformatter.h"

#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"

namespace {

constexpr uint32_t DiscardedID = 125;

// Reads four bytes, so the caller checks the remaining length first.
bool isFullSync(const uint8_t *p)
{
    return p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF && p[3] == 0x7F;
}

} // namespace

// The capture is not copied and must outlive this object. An aligned start counts as one
// synchronisation already seen, so decoding begins at byte 0 without a search.
CoreSightDeformatter::CoreSightDeformatter(TargetInterface &target, const uint8_t *data,
                                           size_t length, bool startsAligned, int traceID)
    : data(data), size(length), syncCount(startsAligned ? 1 : 0), wantedID(uint32_t(traceID)), target(target)
{
    target.helper()->setProgress(0, int(size), "$Decoding trace", QString(), false);
}

CoreSightDeformatter::~CoreSightDeformatter()
{
    target.helper()->setProgress(int(size), -1, QString(), QString(), false);
}

void CoreSightDeformatter::otherSourceByte(int, uint8_t)
{
}

void CoreSightDeformatter::reportProgress()
{
    if (position % 1024 != 0)
        return;
    target.helper()->setProgress(int(position), -1, QString(), QString(), false);
}

bool CoreSightDeformatter::nextByte(uint8_t &byte)
{
    reportProgress();
    if (wantedID == 0) {
        if (position >= size)
            return false;
        byte = data[position++];
        return true;
    }
    while (nextIndex == -1) {
        // synchronise can also succeed at the very end of the buffer, hence the separate check for
        // a whole frame.
        if (!synchronise() || position + FrameSize > size)
            return false;
        decodeFrame();
    }
    byte = frameBytes[nextIndex++];
    if (uint32_t(nextIndex) == frameLength)
        nextIndex = -1;
    return true;
}

bool CoreSightDeformatter::synchronise()
{
    for (;;) {
        if (position + 4 <= size && isFullSync(data + position)) {
            position += 4;
            ++syncCount;
        } else if (syncCount != 0 && position + 2 <= size && data[position] == 0xFF && data[position + 1] == 0x7F) {
            position += 2;
        } else if (syncCount == 0) {
            // Nothing can be told apart before the first full synchronisation.
            if (position >= size)
                return false;
            // The search moves bytewise because an unaligned capture can begin anywhere within a
            // frame.
            ++position;
        } else {
            return true;
        }
    }
}

void CoreSightDeformatter::dataByte(uint8_t byte)
{
    if (currentID == wantedID)
        frameBytes[frameLength++] = byte;
    else if (currentID != 0 && currentID != DiscardedID)
        otherSourceByte(int(currentID), byte);
    // A deferred ID takes effect only after this byte went to the old source.
    if (pendingID != -1) {
        currentID = uint32_t(pendingID);
        pendingID = -1;
    }
}

void CoreSightDeformatter::decodeFrame()
{
    const uint8_t *frame = data + position;
    const uint8_t aux = frame[15];
    frameLength = 0;
    for (uint32_t j = 0; j < 15; ++j) {
        const uint8_t b = frame[j];
        if (j % 2 == 1) {
            dataByte(b);
            continue;
        }
        // Bit 0 of an even byte flags an ID, so a data byte's real low bit travels in the last
        // byte: 0x42 with its bit set becomes 0x43, while 0x21 selects ID 0x10.
        const bool auxBit = aux >> (j / 2) & 1;
        if (!(b & 1)) {
            dataByte(uint8_t((b & 0xFE) | (auxBit ? 1 : 0)));
        } else if (b == 0xFF) {
            // Byte 14 has no partner in the frame, so its ID applies at once; deferring it would
            // give the next frame's first data byte to the old source.
            ++j;  // an ID of all ones carries no data in its partner byte
        } else if (!auxBit || j == 14) {
            currentID = b >> 1;
        } else {
            // The byte after the change still belongs to the source before it.
            pendingID = b >> 1;
        }
    }
    ++frameCount;
    position += FrameSize;
    if (frameLength > 0)
        nextIndex = 0;
}
