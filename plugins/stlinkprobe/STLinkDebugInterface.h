/*
 * Declares the class behind the plug-in's exported functions, with the state it keeps between
 * calls. Public overrides are the host's way in; the private helpers beneath them merge reads and
 * writes into shared routines with a write flag. Version numbers, port, core type and the
 * floating-point cache live in the object, while the transport itself is kept outside it. Requests
 * that the probe can't serve are answered inline with false.
 */
#pragma once
// The ST-LINK probe plug-in: ST-LINK/V2, V2-1 and V3 probes driven by their command protocol,
// over the plug-in's own bulk USB link or the probe driver library. It serves Cortex-M cores:
// debug and access-port registers, halt and resume with the core registers, memory of 8, 16 and
// 32 bits, the floating-point registers, SWO trace and polling.
#include "target/probeplugin/ARMGenericDebugInterface.h"

#include <cstdint>

class STLinkDebugInterface final : public ARMGenericDebugInterface
{
public:
    // Addresses in the Arm system control space: DHCSR halts, steps and runs the core and shows
    // its state, and CPACR tells whether the floating-point unit is enabled.
    enum : unsigned { DHCSR = 0xE000EDF0, CPACR = 0xE000ED88 };

    bool showUSBPixmap() override { return true; }
    const char *implementation() override { return "st-link"; }
    void init(ARMGenericDebugInterfaceHelpers *helpers) override;
    const char *getLastError() override;
    bool isPresent() override;
    bool canListConnections() override;
    const char *connectionHelpDescription() override { return "A number specifying the device to connect to."; }
    const char *getConnection(int index) override;
    bool canSpecifyTargetInterfaceType(TargetInterfaceType &type) override;
    bool connect(const char *connection, TargetInterfaceType type) override;
    void disconnect() override;
    // The probe offers no reset of its own through this class; the reset line is reached through
    // setNSRST.
    bool resetDebugInterface() override { return false; }
    bool canResetTarget() override { return false; }
    bool resetTarget(int) override { return false; }
    bool setNSRST(bool asserted) override;
    bool canConnectWithNSRST() override;
    bool canSetMaximumJTAGFrequency() override;
    bool setMaximumJTAGFrequency(unsigned hz) override;
    // Raw JTAG cycles and scans are refused, since the class works with the probe's finished
    // commands.
    bool canJTAG() override { return false; }
    bool cycleJTAG(unsigned char *, unsigned char *, unsigned char *, unsigned) override { return false; }
    bool scanJTAG(bool, unsigned, unsigned, unsigned, unsigned char *, unsigned char *) override { return false; }
    unsigned selectDevice(const char *name, CoreType core, bool, unsigned, unsigned, unsigned, unsigned) override;
    bool writeDebugRegister(unsigned reg, unsigned count, const unsigned *values, unsigned flags,
                            unsigned &status) override;
    bool readDebugRegister(unsigned reg, unsigned count, unsigned *values, unsigned flags, unsigned &status) override;
    bool enterDebugState(unsigned *registers, unsigned flags) override;
    bool exitDebugState(unsigned *registers, bool step, unsigned flags) override;
    bool writeBytes(unsigned address, unsigned count, const unsigned char *data, bool byteAccess) override;
    bool readBytes(unsigned address, unsigned count, unsigned char *data, bool byteAccess) override;
    bool writeHalfWords(unsigned address, unsigned count, const unsigned short *data) override;
    bool readHalfWords(unsigned address, unsigned count, unsigned short *data) override;
    bool writeWords(unsigned address, unsigned count, const unsigned *data) override;
    bool readWords(unsigned address, unsigned count, unsigned *data) override;
    bool readCPRegister(unsigned coprocessor, unsigned crn, unsigned crm, unsigned opc1, unsigned opc2,
                        unsigned *value) override;
    bool writeCPRegister(unsigned coprocessor, unsigned crn, unsigned crm, unsigned opc1, unsigned opc2,
                         unsigned value) override;
    bool canTrace(TraceInterfaceType type) override;
    bool startTraceCapture(TraceInterfaceType type, unsigned, unsigned frequency) override;
    void stopTraceCapture() override;
    // Does nothing, because trace data are pushed to the host's decoder by drainTrace and are not
    // collected for pick-up.
    void getTraceData(unsigned char **, unsigned *) override {}
    void releaseTraceData(unsigned char *) override {}
    bool poll() override;
    bool writeWord(bool, unsigned port, unsigned address, unsigned value) override;
    bool readWord(bool, unsigned port, unsigned address, unsigned *value) override;
    // Returns the type the host passed to selectDevice; it is not detected from the target.
    CoreType getCoreType() override { return coreType; }
    unsigned getAutoSWOSpeed(unsigned) override;
    bool canSetAccessPort() override;
    void setAccessPort(unsigned number) override;
    bool canChangeDevice() override { return true; }

private:
    bool fail(uint32_t code);
    bool oneWord(unsigned address, unsigned *value, bool write);
    bool byteCommand(unsigned address, unsigned count, unsigned char *data, bool write);
    bool bytes(unsigned address, unsigned count, unsigned char *data, bool byteAccess, bool write);
    bool words(unsigned address, unsigned count, unsigned *data, bool write);
    void drainTrace();
    void coreRegisters(unsigned *registers, unsigned flags, bool write);
    bool floatingPointRegister(unsigned coprocessor, unsigned crn, unsigned opc1, unsigned opc2, unsigned *&slot,
                               unsigned &number);

    // Not owned: set by init and never deleted here.
    ARMGenericDebugInterfaceHelpers *helpers = nullptr;
    PropertyHandle useDriver = nullptr, firmwareVersion = nullptr, voltage = nullptr, currentSpeed = nullptr,
                   speed = nullptr;
    // Set by connect from the probe's firmware version and compared by many methods to choose a
    // command.
    unsigned mainVersion = 0, jtagVersion = 0;
    // True while fpu and fpscr hold the values of the current halt; cleared at each successful
    // enterDebugState.
    bool fpuValid = false;
    unsigned fpu[32] = {};
    unsigned fpscr = 0;
    // Makes poll fetch trace data; follows the success of startTraceCapture.
    bool traceRunning = false;
    bool serialWire = false;
    // Sent with the memory and core register commands. It returns to 0 on a successful connect.
    unsigned accessPort = 0;
    CoreType coreType = CoreType(0);
    // Raised by selectDevice and lowered by the next setAccessPort, which then opens the port.
    bool accessPortNeedsOpening = false;
    // Keeps selectDevice from entering debug mode twice in one session.
    bool debugModeEntered = false;
};
