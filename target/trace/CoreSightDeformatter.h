#pragma once
// Takes the CoreSight formatter framing off a captured trace buffer and hands out the bytes of
// one trace ID; bytes of other sources go to otherSourceByte. Trace ID 0 passes bytes through.
#include <cstddef>
#include <cstdint>

class TargetInterface;

class CoreSightDeformatter
{
public:
    CoreSightDeformatter(TargetInterface &target, const uint8_t *data, size_t length,
                         bool startsAligned, int traceID);
    virtual ~CoreSightDeformatter();

    // False at the end of the buffer, or when less than a frame remains.
    bool nextByte(uint8_t &byte);
    virtual void otherSourceByte(int traceID, uint8_t byte);

    int deformatterTraceID() const { return ownID; }
    // How far into the buffer the deformatter has read.
    size_t bufferPosition() const { return position; }

private:
    static constexpr int FrameSize = 16;

    bool unpackFrame();
    void route(int id, uint8_t byte);
    void reportProgress();

    TargetInterface &target;
    const uint8_t *data;
    size_t length;
    size_t position = 0;
    size_t nextProgress = 1024;
    int ownID;
    int currentID = 0;
    uint8_t frameBytes[FrameSize];
    int frameCount = 0;
    int frameIndex = 0;
};
