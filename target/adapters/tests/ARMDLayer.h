#pragma once
// The three layers an ARMD record can be filled with, for tests that run the same operations
// through each: the default pin-level engine, the byte-stream layer over one bulk shift per scan,
// and the batched layer with its two-pass reads and fast transfers.
#include "ARMDByteStream.h"
#include "ARMDScanAdapter.h"
#include "ARMDStream.h"

#include <string>

enum class ARMDLayer { Pins, ByteStream, Batched };

inline std::string ARMDLayerName(ARMDLayer layer)
{
    return layer == ARMDLayer::Pins ? "Pins" : layer == ARMDLayer::ByteStream ? "ByteStream" : "Batched";
}

// Refills a record that drives the pins with the layer over the bulk-shift adapter, keeping its
// chain padding; the batched layer gets configFlags with fast memory access.
inline void ARMDInstallLayer(ARMDRecord &record, ARMDLayer layer, ARMDScanAdapter &scans, uint32_t configFlags)
{
    if (layer == ARMDLayer::Pins) {
        record.configFlags |= configFlags;
        return;
    }
    const uint32_t irPre = record.irPre, irPost = record.irPost, drPre = record.drPre, drPost = record.drPost;
    record = ARMDRecord{};
    if (layer == ARMDLayer::ByteStream) {
        ARMD_initByteStream(&record);
        record.configFlags |= configFlags;
    } else {
        ARMDConfig config;
        config.configFlags = record.configFlags | configFlags | ARMDConfigFastMemory;
        ARMD_initMPSSEStream(&record, &config);
        record.configFlags = config.configFlags;
    }
    record.irPre = irPre, record.irPost = irPost, record.drPre = drPre, record.drPost = drPost;
    scans.install(&record);
}
