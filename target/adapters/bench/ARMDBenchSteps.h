#pragma once
// The steps the adapter benchmarks share: the debug port made ready for memory transfers through
// AP 0, and one adapter's figures against OpenOCD's as counters and a row of the printed table.
#include "ARMDOpenOcdMemory.h"
#include "ARMDRecord.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace ARMDBenchSteps {

// Resets the debug port, powers up the system and the debug domain, and selects AP 0.
inline void powerUpDebugPort(ARMDRecord &r)
{
    r.ARMD_resetDebugPort(&r);
    r.ARMD_selectAPAccess(&r, 0);
    r.ARMD_writeDPAP(&r, 4, 0x50000000);
    r.ARMD_selectAP(&r, 0, 0);
}

// Opens the adapter, resets the TAP and powers the debug port up.
inline void openDebugPort(ARMDRecord &r, ARMDConfig &config)
{
    r.ARMD_open(&r, nullptr, &config, nullptr);
    r.ARMD_resetTAP(&r);
    r.ARMD_idleClock(&r);
    powerUpDebugPort(r);
}

// The TCK counts and their ratios to OpenOCD's under `name`, and the table row, whose call
// columns are `callsWidth` wide.
inline void reportAgainstOpenOcd(benchmark::State &state, const std::string &name,
                                 const ARMDOpenOcdMemory::Figures &ours, const ARMDOpenOcdMemory::Figures &peer,
                                 int callsWidth)
{
    state.counters[name + "_write_tck"] = ours.write.tck;
    state.counters[name + "_read_tck"] = ours.read.tck;
    state.counters[name + "_write_tck_ratio"] = ours.write.tck / peer.write.tck;
    state.counters[name + "_read_tck_ratio"] = ours.read.tck / peer.read.tck;
    std::printf("%-14s %12.1f %12.1f %*.1f %*.1f %10.2f %10.2f\n", name.c_str(), ours.write.tck, ours.read.tck,
                callsWidth, ours.write.calls, callsWidth, ours.read.calls, ours.write.tck / peer.write.tck,
                ours.read.tck / peer.read.tck);
}

} // namespace ARMDBenchSteps
