#pragma once
// Takes the interrupt names and the core configuration from a CMSIS device header: the "_IRQn"
// enumerators after "SysTick_IRQn", and the core's revision, MPU, FPU and priority-bit macros.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

struct CmsisHeaderScan
{
    QList<QPair<QByteArray, uint32_t>> interrupts;
    int coreNumber = 0;
    bool cortexM0Plus = false;
    int nvicPrioBits = 0;
    int mpuPresent = 0;
    int fpuPresent = 0;

    // The names at the positions their values give, for the 512 slots of the interrupt table.
    QStringList interruptNames() const;
};

// The core values start from the command line's; a header that cannot be opened ends the run.
CmsisHeaderScan readCmsisHeader(const QString &path, int coreNumber, bool mpu, bool fpu);
