/*
 * Points a record's slots at four groups of defaults; a layer's own operations go in afterwards,
 * or these replace them.
 */
#include "ARMDRecord.h"

#include "ARMDAdapterDefaults.h"
#include "ARMDDebugPortDefaults.h"
#include "ARMDEmbeddedICEDefaults.h"
#include "ARMDMemoryDefaults.h"

void ARMD_init(ARMDRecord *record)
{
    // The struct has no member initialisers, so this pointer could otherwise be garbage.
    record->lastError = nullptr;
    ARMD_initDefaults(record);
}

void ARMD_initDefaults(ARMDRecord *record)
{
    ARMDAdapterDefaults::install(record);
    ARMDDebugPortDefaults::install(record);
    ARMDEmbeddedICEDefaults::install(record);
    ARMDMemoryDefaults::install(record);
}
