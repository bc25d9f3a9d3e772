#include "VectorTableWriter.h"
#include "AtomicFile.h"
#include "CortexMSVDFile.h"

bool writeVectorTable(const QString &fileName, const CortexMSVDFile &map, int firstSlot)
{
    QByteArray text;
    // The table has slots 0 to 511 only; a negative first slot starts at 0.
    for (int slot = qMax(firstSlot, 0); slot <= map.highestInterrupt && slot < CortexMSVDFile::kInterruptSlots; ++slot)
        text += map.interruptNames[slot] ? QByteArray("ISR_HANDLER ") + QByteArray(map.interruptNames[slot]) + "_IRQHandler\n"
                                         : QByteArray("ISR_RESERVED\n");
    AtomicFile file(fileName);
    return file.open(0666) && file.write(text.constData(), size_t(text.size())) && file.commit();
}
