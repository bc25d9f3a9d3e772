#pragma once
// The ARM target that reaches the board through a GDB server: the server's registers mapped onto
// the ARM register file, memory access bracketed by stop and resume, stepping off a breakpoint at
// the PC before running, and breakpoint requests turned into GDB breakpoint types.
#include "GdbServerTargetInterfaceImpl.h"

#include "debugger/breakpoints/ARMBreakpointList.h"
#include "project/ProjectSystemHelpers.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/ARMTargetInterface.h"

class ARMGdbServerTargetInterface : public ARMTargetInterface, public PropertyValueFilter
{
public:
    explicit ARMGdbServerTargetInterface(TargetInterfaceHelperFunctions *helperFunctions);
    ~ARMGdbServerTargetInterface() override;

    void setProjectSystem(StandardProjectSystem *system) override;
    void setProject(ProjectElement *project, const QString &configuration) override;
    void properties(std::vector<PropertyValue *> &list) override;
    // The saved values as they were saved: reading the type brings none of its defaults.
    bool load(XMLElement *element) override;
    // The server's own settings are read-only unless the server type is "Custom".
    void updateReadOnly(ProjectElement *element, const QString &configuration,
                        std::vector<PropertyValue *> &values) override;
    // A change of the server type writes that type's defaults.
    void propertyValueChanged(ProjectElement *element, const QString &configuration,
                              const PropertyClass *propertyClass) override;
    QString connectionName() override;
    void connect(const QString &connection, bool reconnecting) override;
    void disconnect() override;
    bool isStopped() override;
    TargetMemoryInterface *targetMemoryInterface() override { return this; }
    TargetRegisterInterface *registers() override { return &registerFile; }
    ARMRegisters *armRegisters() override { return &registerFile; }
    void resetTarget(bool stayStopped, bool forDownload) override;
    void go() override;
    // The registers reach the server now; unless the program is to stay where it is, it runs.
    void runFrom(bool setPC, uint64_t address, bool stay) override;
    void stepInstruction() override;
    void stop() override;
    // The server owns the core: there is nothing to attach to, and no attach script runs.
    bool attach() override { return true; }
    void invalidateCaches(bool flag) override;
    void prepareLoad() override;
    void finishLoad() override;
    void registerScriptFunctions(ESContext *context, ESObjectRecord *object) override;
    void callScriptFunction(ESContext *context, TargetInterfaceHelperFunctions *helper, const TargetScriptCall &call,
                            ESValue *result) override;

    // Memory through the server; flash regions of its map take flash commands while loading.
    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override;
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override;
    // Compares in reads of whole packets, where the base asks for 1024 bytes, half a packet, at a
    // time; a read the server refuses is compared again the base's way, which reports it as ever.
    bool verify(uint64_t address, uint32_t count, const unsigned char *expected) override;
    void erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount) override;
    void eraseAll() override;
    bool eraseRequired() override;
    bool targetEraseRequired() override { return eraseRequired(); }
    // Memory whose segment is not read/write; an address no segment holds is not.
    bool isReadOnlyAddress(uint64_t address);

    // The comms channel does not exist on this target.
    int writeWords(uint32_t, const uint32_t *, uint32_t, bool) override { return 0; }
    int readWords(uint32_t, uint32_t *, uint32_t) override { return 0; }
    int commsStatus(int) override { return 0; }

    // A hardware breakpoint on the program's debug-I/O routine: the server knows no trap of its own.
    void setDebugIOBreakpoint(bool enable) override;
    // The hardware flag is the kind value: software (0) or hardware (1) for code breakpoints.
    ARMBreakpoint *setBreakpoint(uint64_t address, uint32_t size, uint32_t value, uint32_t mask,
                                 uint32_t ignoreCount, uint32_t flags, bool hardware) override;
    void clearBreakpoint(ARMBreakpoint *breakpoint) override;
    void refreshDebugState() override {}
    void clearAllBreakpoints() override;
    void clearTemporaryBreakpoints() override;
    void invalidateTargetState() override { registersValid = false; }
    std::vector<ARMBreakpoint *> hitBreakpoints() override;
    ARMBreakpoint *findBreakpoint(uint64_t address, bool anyKind) override;
    bool pollStopped(bool &stopped) override;
    bool runTo(uint32_t, uint32_t) override { return false; }
    bool runUntilStop(uint32_t) override { return false; }
    // The server catches no exception vectors: the program runs on into the handler.
    int vectorCatchKind() override { return 0; }
    bool supportsVectorCatch() override { return false; }
    uint32_t vectorCatchMask() override { return 0; }
    void setVectorCatchMask(uint32_t) override {}
    uint32_t vectorCatchReason() override { return 0; }
    bool readCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm, uint32_t &value) override;
    bool writeCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm, uint32_t value) override;
    bool readCoprocessorRegister64(int coprocessor, int opc1, int crm, uint64_t &value) override;
    bool writeCoprocessorRegister64(int coprocessor, int opc1, int crm, uint64_t value) override;
    int readOnlyMemoryBreakpointMode() override { return 0; }
    int ramBreakpointMode() override { return 2; }
    QString implementation() override { return "GDB Server"; }
    QString type() override { return QString(); }
    int stopReason() override { return 0; }
    void beginStoppedAccess() override;
    void endStoppedAccess(unsigned flags) override;
    // The server owns the core: no code of ours runs on it, so no target call and no loader in RAM.
    bool callFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3, uint32_t stackPointer,
                      uint32_t returnAddress, uint32_t timeout, uint32_t &result, uint32_t *r1Result,
                      const uint32_t *r9Value) override;

    // Inserts every breakpoint record; when the server refuses one, the earlier ones are taken out
    // again and the error names the refused address.
    void setBreakpoints();
    void readRegisters();
    void writeRegisters();
    bool connectionLost() override { return server.connectionLost(); }
    // A server can go away at any time; its socket tells, so the connection is worth watching.
    bool canCheckConnection() const { return true; }
    bool needsDisconnectionPolling() override { return canCheckConnection(); }
    bool registersAreValid() const { return registersValid; }

    GdbServerTargetInterfaceImpl server;
    ARMRegisters registerFile{false};
    // After `server`: its breakpoints give their records back to it when they go.
    ARMBreakpointList breakpoints;

private:
    // The data address of the watchpoint stop the next poll has to account for.
    bool accessStopPending = false;
    uint32_t accessedAddress = 0;
    // A register as the server sees it: the current mode's copy on an A/R core.
    uint32_t serverRegisterValue(int index);
    // The server's name of a coprocessor register, or empty.
    static QString coprocessorRegisterName(int coprocessor, int opc1, int opc2, int crn);
    // The single-precision register a VMOV encoding names, or -1.
    static int singleRegisterIndex(int coprocessor, int opc1, int opc2, int crn);
    // The Z-packet kind of a breakpoint on the instruction at address: 4 for an ARM one, 3 for a
    // 32-bit Thumb one, 2 for a 16-bit one (a core without ARM state runs Thumb only).
    int codeBreakpointKind(uint64_t address, bool arm);
    bool readNamedRegister(const QString &name, uint64_t &value);
    bool writeNamedRegister(const QString &name, uint64_t value);
    // A memory access; with access during execution off, a running core is stopped around it.
    template <class Access> bool accessMemory(Access access);

    int pauseDepth = 0;
    bool wasStopped = false;
    bool registersValid = false;
    GdbServerBreakpointRecord *debugIOBreakpoint = nullptr;
};
