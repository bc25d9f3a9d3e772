#pragma once
// Builds a register tree from a CMSIS-SVD file with the memory map's element builders, enough of the
// format for real register data (peripherals, clusters, registers and
// fields, arrays unrolled; no derived peripherals or enumerations).
#include "MemoryMap.h"

#include <QString>

// False when the file does not parse. The tree's root is a "Processor" named after the device.
bool buildSvdRegisterTree(const QString &path, MemoryMap &map);
