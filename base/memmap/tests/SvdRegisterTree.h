#pragma once
// Builds a register tree from a CMSIS-SVD file with the memory map's element builders, enough of the
// format for real register data in tests (peripherals, registers, fields; no clusters or arrays).
#include "MemoryMap.h"

#include <QString>

// The folder of real register descriptions shared with the suite's sources; empty when absent.
QString svdDirectory();

// False when the file does not parse. The tree's root is a "Processor" named after the device.
bool buildSvdRegisterTree(const QString &path, MemoryMap &map);
