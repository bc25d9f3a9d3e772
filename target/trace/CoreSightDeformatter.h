#pragma once
// Takes the CoreSight formatter framing off a captured trace buffer and hands out the bytes of
// one trace ID; bytes of other sources go to otherSourceByte. Trace ID 0 passes bytes through.
#include <cstddef>
#include <cstdint>

class TargetInterface;

class CoreSightDeformatter
{
public:
    // startsAligned: the buffer begins at a frame boundary, as after a synchronisation.
    CoreSightDeformatter(TargetInterface &target, const uint8_t *data, size_t length,
                         bool startsAligned, int traceID);
    virtual ~CoreSightDeformatter();

    // False at the end of the buffer, or when less than a frame remains. A whole frame that ends
    // the buffer is decoded: it is the newest trace of the capture.
    bool nextByte(uint8_t &byte);
    // A data byte of a source other than the wanted one and IDs 0 and 125.
    virtual void otherSourceByte(int traceID, uint8_t byte);

    int deformatterTraceID() const { return int(wantedID); }
    // How far into the buffer the deformatter has read.
    size_t bufferPosition() const { return position; }
    uint32_t framesDecoded() const { return frameCount; }

private:
    static constexpr uint32_t FrameSize = 16;

    // Skips synchronisation; false at the end of the buffer before a frame can start.
    bool synchronise();
    void decodeFrame();
    void dataByte(uint8_t byte);
    void reportProgress();

    const uint8_t *data;
    size_t size;
    size_t position = 0;
    uint32_t syncCount;
    uint32_t currentID = 0;
    uint8_t frameBytes[FrameSize] = {};
    uint32_t frameLength = 0;
    int32_t nextIndex = -1;
    uint32_t frameCount = 0;
    uint32_t wantedID;
    int32_t pendingID = -1;
    TargetInterface &target;
};
