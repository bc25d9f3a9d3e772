#pragma once
// The code, data and read-only data sizes of a build output: the bytes its allocated sections
// occupy in target memory, as executable code, writable data (zero-filled data included) or
// read-only data.
#include "ItemStatistics.h"

#include <QString>

// False for a file that cannot be read as ELF (also an archive); the sizes are then untouched.
bool readOutputFileSizes(const QString &file, ItemStatistics &sizes);
