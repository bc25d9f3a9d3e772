#pragma once
// Writes the assembly-code vector table "<name>.vec": one handler line per named interrupt slot
// from the first slot to the highest named one, a reserved line for each unnamed slot between.
#include <QString>

class CortexMSVDFile;

// False when the file cannot be written.
bool writeVectorTable(const QString &fileName, const CortexMSVDFile &map, int firstSlot);
