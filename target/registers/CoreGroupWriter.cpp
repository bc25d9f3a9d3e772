/*
 * Turns tables of core registers into nodes of a register tree, leaving out what the selected core
 * or view lacks. The caller picks one layout bit with coreLayout, builds a writer with it, makes a
 * group and passes that group to add together with its table.
 */
#include "CoreGroupWriter.h"
#include "CortexMSVDFile.h"
#include "MemoryMap.h"

#include <QtGlobal>

unsigned coreLayout(int coreNumber, bool cortexM0Plus)
{
    switch (coreNumber) {
    case 0: return cortexM0Plus ? kCoreM0Plus : kCoreM0;
    case 3: return kCoreM3;
    case 4: return kCoreM4;
    case 7: return kCoreM7;
    case 23: return kCoreM23;
    case 33: return kCoreM33;
    case 55: return kCoreM55;
    // For example, core 1 gets kCoreOtherLow and core 85 gets kCoreOtherHigh.
    default: return coreNumber > 3 ? kCoreOtherHigh : kCoreOtherLow;
    }
}

CoreGroupWriter::CoreGroupWriter(MemoryMap &map, unsigned cores, int priorityBits, bool nonSecure)
    : map(map), cores(cores), priorityBits(priorityBits), nonSecure(nonSecure)
{
}

MemoryMapElement *CoreGroupWriter::group(const char *name, uint32_t address, const char *description)
{
    return map.addRegisterGroup(map.root, CortexMSVDFile::hexAddress(address, nonSecure), QString(), CortexMSVDFile::nsName(name, nonSecure),
                                description);
}

void CoreGroupWriter::add(MemoryMapElement *group, const std::vector<CoreRegister> &registers)
{
    // More than 8 bits would start below the handler's byte; the byte is all a handler has.
    const int bits = qBound(0, priorityBits, 8);
    for (const CoreRegister &reg : registers) {
        if (!(reg.cores & cores) || (nonSecure && reg.secureViewOnly))
            continue;
        // A register listed in plainInAlias, or one with a fixed start, keeps its plain name even
        // in the non-secure view.
        const bool alias = nonSecure && !(reg.plainInAlias & cores) && !reg.fixedStart;
        const QString start = reg.fixedStart ? QString(reg.fixedStart) : CortexMSVDFile::hexAddress(reg.address, alias);
        MemoryMapElement *element = map.addRegister(group, start, reg.size ? QString(reg.size) : QString(),
                                                    reg.access ? QString(reg.access) : QString(),
                                                    CortexMSVDFile::nsName(reg.name, alias), reg.description);
        for (const CoreField &field : reg.fields) {
            if (!(field.cores & cores))
                continue;
            const bool priority = field.width == kPriorityField;
            // With 3 priority bits, the handler in byte 2 gets lsb 8 * 2 + 8 - 3 = 21 and width 3,
            // which is bits 21 to 23.
            const int lsb = priority ? 8 * field.lsb + 8 - bits : field.lsb;
            const int width = priority ? bits : field.width;
            map.addBitField(element, QString::number(lsb), QString::number(width), field.name, field.description);
        }
    }
}
