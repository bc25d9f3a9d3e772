#pragma once
// The M-profile simulator as the emulated Cortex-M runs it.
#include "CM3BaseSimulator.h"
#include "EmulatedEngine.h"

using EmulatedCortexMEngine = EmulatedEngine<CM3BaseSimulator>;
