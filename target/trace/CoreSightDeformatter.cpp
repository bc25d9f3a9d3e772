#include "CoreSightDeformatter.h"

#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"

namespace {

const char *const decodingText = "Decoding trace";

bool isFullSync(const uint8_t *p)
{
    return p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF && p[3] == 0x7F;
}

} // namespace

CoreSightDeformatter::CoreSightDeformatter(TargetInterface &target, const uint8_t *data,
                                           size_t length, bool startsAligned, int traceID)
    : target(target), data(data), length(length), ownID(traceID)
{
    target.helper()->setProgress(0, int(length), decodingText, QString(), false);
    if (ownID == 0 || startsAligned)
        return;
    // An unaligned capture starts being useful after the first full frame synchronisation.
    size_t search = 0;
    while (search + 4 <= length && !isFullSync(data + search))
        ++search;
    position = search + 4 <= length ? search + 4 : length;
}

CoreSightDeformatter::~CoreSightDeformatter()
{
    target.helper()->setProgress(int(length), -1, decodingText, QString(), false);
}

void CoreSightDeformatter::otherSourceByte(int, uint8_t)
{
}

void CoreSightDeformatter::reportProgress()
{
    if (position < nextProgress)
        return;
    nextProgress = (position / 1024 + 1) * 1024;
    target.helper()->setProgress(int(position), -1, decodingText, QString(), false);
}

bool CoreSightDeformatter::nextByte(uint8_t &byte)
{
    if (ownID == 0) {
        if (position >= length)
            return false;
        byte = data[position++];
        reportProgress();
        return true;
    }
    while (frameIndex >= frameCount) {
        if (!unpackFrame())
            return false;
        reportProgress();
    }
    byte = frameBytes[frameIndex++];
    return true;
}

void CoreSightDeformatter::route(int id, uint8_t byte)
{
    if (id == ownID)
        frameBytes[frameCount++] = byte;
    else if (id != 0 && id != 125)
        otherSourceByte(id, byte);
}

bool CoreSightDeformatter::unpackFrame()
{
    frameCount = frameIndex = 0;
    for (;;) {
        if (position + 4 <= length && isFullSync(data + position))
            position += 4;
        else if (position + 2 <= length && data[position] == 0xFF && data[position + 1] == 0x7F)
            position += 2;
        else
            break;
    }
    if (length - position < size_t(FrameSize)) {
        position = length;
        return false;
    }
    const uint8_t *frame = data + position;
    position += FrameSize;
    const uint8_t aux = frame[15];
    for (int k = 0; k < 8; ++k) {
        const uint8_t even = frame[2 * k];
        const bool auxBit = (aux >> k) & 1;
        if (even & 1) {
            const int newID = even >> 1;
            if (k == 7) {
                currentID = newID;
                break;
            }
            // The auxiliary bit says whether the byte after an ID change still belongs to the
            // previous source.
            if (auxBit) {
                route(currentID, frame[2 * k + 1]);
                currentID = newID;
            } else {
                currentID = newID;
                route(currentID, frame[2 * k + 1]);
            }
        } else {
            route(currentID, uint8_t((even & 0xFE) | auxBit));
            if (k < 7)
                route(currentID, frame[2 * k + 1]);
        }
    }
    return true;
}
