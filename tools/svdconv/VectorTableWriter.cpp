#include "VectorTableWriter.h"
#include "AtomicFile.h"
#include "CortexMSVDFile.h"

bool writeVectorTable(const QString &fileName, const CortexMSVDFile &map, int firstSlot)
{
    // Interrupt n sits in vector slot n + 16, after the core's exceptions; the file starts at the
    // first slot asked for (a negative one at 0) and ends with the highest named interrupt.
    const int exceptions = 16;
    QByteArray text;
    for (int slot = qMax(firstSlot, 0);
         slot - exceptions <= map.highestInterrupt && slot - exceptions < CortexMSVDFile::kInterruptSlots; ++slot) {
        const char *name = slot >= exceptions ? map.interruptNames[slot - exceptions] : nullptr;
        text += name ? QByteArray("ISR_HANDLER ") + QByteArray(name) + "_IRQHandler\n" : QByteArray("ISR_RESERVED\n");
    }
    AtomicFile file(fileName);
    return file.open(0666) && file.write(text.constData(), size_t(text.size())) && file.commit();
}
