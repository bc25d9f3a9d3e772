#pragma once
// The register description of a Cortex-M device: what its SVD file describes, completed in code with
// the core's own groups (NVIC, SysTick, ICB and SCB, FPU, MPU, SAU, debug and trace units).
#include "ARMArchitecture.h"
#include "SVDFile.h"

#include <QStringList>
#include <cstdint>

class CortexMSVDFile : public SVDFile
{
public:
    static constexpr int kInterruptSlots = 512;

    explicit CortexMSVDFile(SystemMacros *context);
    // A description without a file, for a project's core; a core type that is no Cortex-M core
    // leaves the document without a root. Zero priority bits take the core's default.
    CortexMSVDFile(SystemMacros *context, ARMCoreType coreType, unsigned priorityBits, const QStringList &interruptNames,
                   bool mpu, bool fpu, bool securityExtension);
    ~CortexMSVDFile() override;

    void readCpu(XMLElement *cpu) override;
    int interruptLimit() override;
    // The first name given for a number stays.
    void setInterruptName(int number, const QByteArray &name) override;

    // Starts from an empty table; list position i names interrupt i.
    void setInterruptNames(const QStringList &names);
    void clearInterruptName(int slot);
    void clearInterruptNames();
    void setCoreParameters(int core, bool cortexM0Plus, int priorityBits, bool mpu, bool fpu);

    // Adds each core group that the tree lacks; with the security extension also their non-secure views.
    void addMissingCorePeripherals(bool securityExtension);

    void addNVIC(int core, int prioBits, int firstSlot, bool withDescriptions, bool nonSecure);
    void addSysTick(bool nonSecure);
    void addSCB(int core, int prioBits, bool nonSecure);
    void addFPU(int core, bool nonSecure);
    void addMPU(int core, bool nonSecure);
    void addSAU();
    void addDebugRegisters(int core);

    // "0x" and the upper-case hexadecimal address, moved into the non-secure alias window when asked.
    static QString hexAddress(uint32_t address, bool nonSecure);
    // The name, with "_NS" for the non-secure view.
    static QString nsName(const QString &name, bool nonSecure);

    // Slot n names external interrupt n (exception n + 16); null when unnamed.
    char *interruptNames[kInterruptSlots] = {};
    int highestInterrupt = -1;
    int coreNumber = 0;
    bool isCortexM0Plus = false;
    bool mpuPresent = false;
    bool fpuPresent = false;
    int nvicPrioBits = 2;

private:
    bool hasGroup(const char *name) const;
};
