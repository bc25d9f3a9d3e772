/*
 * Fills cache slots when a lookup misses, and swaps the executor table, voiding what was decoded
 * under the former one.
 */
#include "DecodedInstructionCache.h"

#include "DecodedInstructionRecorder.h"

DecodedInstructionCache::DecodedInstructionCache(int architecture)
    : recorder(std::make_unique<DecodedInstructionRecorder>(architecture))
{
}

DecodedInstructionCache::~DecodedInstructionCache() = default;

void DecodedInstructionCache::useExecutors(const DecodedExecutorTable &table)
{
    recorder->useExecutors(table);
    // Entries decoded so far name the former executors.
    for (DecodedInstruction &entry : entries)
        entry.address = 1;
}

void DecodedInstructionCache::decode(DecodedInstruction &entry, uint32_t address, uint32_t bits,
                                     DecodedInstruction::Kind kind)
{
    // The recorder writes the form, condition flags and fields; lookup compares address, bits and
    // kind, which are set here.
    recorder->record(entry, bits, kind);
    entry.address = address;
    entry.bits = bits;
    entry.kind = kind;
}
