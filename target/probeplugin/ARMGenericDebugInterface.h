/*
 * Defines two abstract classes that call each other across a binary boundary. The host obtains a
 * plug-in object from the allocate entry point, hands it a helpers object through init, and then
 * drives the target through its virtual calls; the plug-in calls back for properties, messages,
 * progress and samples. Pure virtual methods must be implemented by each plug-in, while those with
 * bodies have defaults that serve a plug-in without the feature. Many operations report success as
 * a bool, with getLastError supplying the text.
 */
#pragma once
// The binary contract between the probe plug-in host and a probe plug-in: the object a plug-in
// implements, the callback object the host hands it, and the two C-linkage entry points. Both
// sides rely on the declaration order below; neither class has a virtual destructor, so a
// plug-in destroys its object as its own concrete class inside ReleaseARMGenericDebugInterface.
//
// The header needs nothing but the compiler, so plug-ins built apart from the suite use it too.

class ARMGenericDebugInterfaceHelpers;

// A property the host created for a plug-in; the host owns it until the plug-in is released.
typedef void *PropertyHandle;

// Calls go through the virtual table by slot, so a method inserted, removed or reordered here
// makes a plug-in built against the old order run the wrong function.
class ARMGenericDebugInterface
{
public:
    // Values are explicit because they cross the binary boundary as numbers: a new core needs an
    // unused number, and existing ones must keep theirs. The M cores start at 100, apart from the
    // rest.
    enum CoreType {
        ARM7TDMI = 0, ARM7TDMIS = 1, ARM720T = 2, ARM920T = 3, ARM946ES = 4, ARM966ES = 5, ARM968ES = 6,
        ARM926EJS = 7, ARM1136JS = 8, ARM1136JFS = 9, ARM1176JZS = 10, ARM1176JZFS = 11,
        CortexR4 = 12, CortexR4F = 13, CortexR5 = 14, CortexR7 = 15, CortexR8 = 16, CortexR52 = 17,
        CortexA5 = 18, CortexA7 = 19, CortexA8 = 20, CortexA9 = 21, CortexA15 = 22, CortexA17 = 23,
        CortexA32 = 24, CortexA35 = 25, CortexA53 = 26, CortexA55 = 27, CortexA57 = 28, CortexA72 = 29,
        CortexA73 = 30, CortexA75 = 31,
        CortexM0 = 100, CortexM0Plus = 101, CortexM1 = 102, CortexM3 = 103, CortexM4 = 104, CortexM7 = 105,
        CortexM23 = 106, CortexM33 = 107, CortexM55 = 108, CortexM85 = 109,
        CoreTypeUnknown = 10000
    };
    enum TargetInterfaceType { JTAG = 0, SWD = 1, cJTAG = 2 };
    enum TraceInterfaceType { TraceETB = 0, TraceSWO = 1, TraceTracePort = 2, TraceProbe = 3 };

    virtual bool showUSBPixmap() = 0;
    virtual const char *implementation() = 0;
    // The helpers object is the plug-in's route back to the host, so a plug-in that calls back
    // later has to keep this pointer.
    virtual void init(ARMGenericDebugInterfaceHelpers *helpers) = 0;
    // ARMGenericBreakpoint reads this straight after a failed insertion and stores it as the
    // breakpoint's text, so it should describe the latest failure.
    virtual const char *getLastError() = 0;
    virtual bool isPresent() = 0;
    virtual bool canListConnections() = 0;
    virtual const char *connectionHelpDescription() = 0;
    virtual const char *getConnection(int index) = 0;
    virtual bool canSpecifyTargetInterfaceType(TargetInterfaceType &type) = 0;
    virtual bool connect(const char *connection, TargetInterfaceType type) = 0;
    virtual void disconnect() = 0;
    virtual bool resetDebugInterface() = 0;
    virtual bool canResetTarget() = 0;
    virtual bool resetTarget(int kind) = 0;
    virtual bool setNSRST(bool asserted) = 0;
    virtual bool canConnectWithNSRST() { return false; }
    virtual bool canSetMaximumJTAGFrequency() = 0;
    virtual bool setMaximumJTAGFrequency(unsigned hz) = 0;
    virtual bool canJTAG() = 0;
    virtual bool cycleJTAG(unsigned char *tdi, unsigned char *tms, unsigned char *tdo, unsigned count) = 0;
    virtual bool scanJTAG(bool instruction, unsigned bitsAfter, unsigned bitsBefore, unsigned count,
                          unsigned char *tdi, unsigned char *tdo) = 0;
    virtual unsigned selectDevice(const char *deviceName, CoreType core, bool littleEndian, unsigned irBitsAfter,
                                  unsigned irBitsBefore, unsigned drBitsAfter, unsigned drBitsBefore) = 0;
    virtual bool writeDebugRegister(unsigned reg, unsigned count, const unsigned *values, unsigned flags,
                                    unsigned &status) = 0;
    virtual bool readDebugRegister(unsigned reg, unsigned count, unsigned *values, unsigned flags,
                                   unsigned &status) = 0;
    virtual bool enterDebugState(unsigned *registers, unsigned flags) = 0;
    virtual bool exitDebugState(unsigned *registers, bool step, unsigned flags) = 0;
    virtual bool writeBytes(unsigned address, unsigned count, const unsigned char *data, bool singleBytes) = 0;
    virtual bool readBytes(unsigned address, unsigned count, unsigned char *data, bool singleBytes) = 0;
    virtual bool writeHalfWords(unsigned address, unsigned count, const unsigned short *data) = 0;
    virtual bool readHalfWords(unsigned address, unsigned count, unsigned short *data) = 0;
    // The count is in words, not bytes: writeWord below passes 1 for a single value.
    virtual bool writeWords(unsigned address, unsigned count, const unsigned *data) = 0;
    virtual bool readWords(unsigned address, unsigned count, unsigned *data) = 0;
    virtual bool readCPRegister(unsigned coprocessor, unsigned crn, unsigned crm, unsigned opc1, unsigned opc2,
                                unsigned *value) = 0;
    virtual bool writeCPRegister(unsigned coprocessor, unsigned crn, unsigned crm, unsigned opc1, unsigned opc2,
                                 unsigned value) = 0;
    virtual bool canTrace(TraceInterfaceType type) = 0;
    virtual bool setTraceAddressRanges(int, unsigned *, unsigned *) { return false; }
    virtual bool startTraceCapture(TraceInterfaceType type, unsigned a, unsigned b) = 0;
    virtual void stopTraceCapture() = 0;
    // The plug-in supplies the buffer and its length through the pointers; releaseTraceData takes
    // the buffer back, so the allocation stays with the plug-in that made it.
    virtual void getTraceData(unsigned char **data, unsigned *length) = 0;
    virtual void releaseTraceData(unsigned char *data) = 0;
    // An optional feature such as chip erase takes two overrides: the query, which otherwise
    // answers false, and the operation, which otherwise fails.
    virtual bool canEraseChip() { return false; }
    virtual bool eraseChip() { return false; }
    virtual bool canErase() { return false; }
    virtual bool eraseBytes(unsigned, unsigned, unsigned &, unsigned &) { return false; }
    virtual bool canLoad() { return false; }
    virtual bool loadBytes(unsigned, unsigned, const unsigned char *, bool) { return false; }
    virtual bool poll() = 0;
    virtual bool canPCSample() { return false; }
    virtual void enablePCSampling(bool) {}
    virtual bool canExecutionCount() { return false; }
    virtual void enableExecutionCounting(bool) {}
    virtual bool canRTT() { return false; }
    virtual void enableRTT(bool, unsigned) {}
    virtual int readRTTChannel(int, char *, int) { return 0; }
    virtual void writeRTTChannel(int, char *, int) {}
    virtual void debugBegin() {}
    virtual void debugEnd() {}
    virtual void clearTracePoints() {}
    virtual bool setTracePoint(unsigned, bool) { return false; }
    virtual bool canBreakpoint() { return false; }
    // ARMGenericBreakpoint passes the start address with bit 0 set unless its ARMInstruction flag
    // is set; the bool result becomes its isSet.
    virtual bool setBreakpoint(unsigned) { return false; }
    virtual bool clearBreakpoint(unsigned) { return false; }
    // ARMGenericBreakpoint passes, in order, the start address, a mask of low address bits to
    // ignore, the value, the value mask and an access code. A 4-byte watch for reads and writes
    // passes 3 as address mask and 7 | 8 | 16 = 31 as the code.
    virtual bool setDataBreakpoint(unsigned, unsigned, unsigned, unsigned, unsigned) { return false; }
    virtual bool clearDataBreakpoint(unsigned) { return false; }
    virtual bool setVectorCatch(unsigned) { return false; }
    virtual bool getStoppedReason(bool &, bool &, bool &, unsigned &) { return false; }
    // The default drops the first two arguments and forwards to the plug-in's own writeWords with
    // a count of 1. The address of the value parameter is good until the call returns, so
    // writeWords must not keep the pointer.
    virtual bool writeWord(bool, unsigned, unsigned address, unsigned value) { return writeWords(address, 1, &value); }
    // Forwards likewise, with the caller's pointer receiving the word directly.
    virtual bool readWord(bool, unsigned, unsigned address, unsigned *value) { return readWords(address, 1, value); }
    virtual bool writeDCCWords(unsigned, const unsigned *, unsigned) { return false; }
    virtual bool readDCCWords(unsigned, unsigned *, unsigned) { return false; }
    // The default, 10000, lies outside both core ranges, so it can't be mistaken for a real core
    // such as ARM7TDMI, which is 0.
    virtual CoreType getCoreType() { return CoreTypeUnknown; }
    virtual unsigned getAutoSWOSpeed(unsigned) { return 0; }
    virtual unsigned getGenericDebugInterfaceProperty(const char *) { return 0; }
    virtual bool canSetAccessPort() { return false; }
    virtual void setAccessPort(unsigned) {}
    virtual bool canChangeDevice() { return false; }
    virtual bool isConnected() { return false; }
    virtual bool canCycleCount() { return false; }
    virtual bool cycleCountEnabled() { return false; }
    virtual unsigned cycleCount() { return 0; }
    virtual void cycleCountEnable(bool, bool) {}
    virtual bool setDebugInterfaceProperty(const char *, unsigned) { return false; }
    virtual bool setDebugInterfaceProperty2(const char *, unsigned, const char *, unsigned) { return false; }
    // Numbered names, not overloads: some compilers group overloaded virtual functions together in
    // the table, which would upset the slot order.
    virtual bool setDebugInterfaceProperty3(const char *, unsigned, const char *, unsigned, const char *, unsigned)
    {
        return false;
    }
    // Unlike the other defaulted can queries this one answers true, so a plug-in that can't debug
    // has to override it.
    virtual bool canDebug() { return true; }

protected:
    // Only the plug-in that made an object destroys it, as its own class.
    ~ARMGenericDebugInterface() = default;
};

// The host's services to a plug-in. Texts returned by propertyValue and expandMacros belong to
// the host and stay valid until the next disconnect.
class ARMGenericDebugInterfaceHelpers
{
public:
    // Creation calls return an opaque handle, which is the key for reading, setting and refreshing
    // that property later.
    virtual PropertyHandle createChoiceProperty(const char *name, const char *choices, const char *group,
                                                const char *shortText, const char *longText,
                                                const char *defaultValue, int order) = 0;
    virtual PropertyHandle createFileProperty(const char *name, const char *group, const char *shortText,
                                              const char *longText, const char *defaultValue, int order) = 0;
    virtual PropertyHandle createIntegerProperty(const char *name, int minimum, int maximum, const char *suffix,
                                                 const char *specialValueText, const char *group,
                                                 const char *shortText, const char *longText, int defaultValue,
                                                 int order) = 0;
    virtual PropertyHandle createStringProperty(const char *name, const char *group, const char *shortText,
                                                const char *longText, const char *defaultValue, bool isList,
                                                int order) = 0;
    virtual PropertyHandle createInfoProperty(const char *group, const char *shortText, const char *longText) = 0;
    virtual PropertyHandle createInfoIntegerProperty(const char *suffix, const char *specialValueText,
                                                     const char *group, const char *shortText,
                                                     const char *longText) = 0;
    // The text is host-owned, so a plug-in that needs it past a disconnect has to copy it.
    virtual const char *propertyValue(PropertyHandle property) = 0;
    virtual int propertyIntValue(PropertyHandle property) = 0;
    virtual void setPropertyValue(PropertyHandle property, const char *value) = 0;
    virtual void setPropertyIntValue(PropertyHandle property, int value) = 0;
    virtual void message(const char *text, bool error) = 0;
    virtual void startProgress(const char *text, unsigned total) = 0;
    virtual void updateProgress(unsigned value) = 0;
    virtual void finishProgress() = 0;
    virtual unsigned symbolAddress(const char *name) = 0;
    virtual void terminalWrite(const char *text) = 0;
    virtual int terminalRead() = 0;
    virtual void addPCSample(unsigned address) = 0;
    virtual void addExecutionCount(unsigned address, unsigned count) = 0;
    virtual const char *expandMacros(const char *text) = 0;
    virtual void setDebugInterfaceProperty(const char *name, unsigned value) = 0;
    virtual void decodeSWOData(const unsigned char *data, unsigned length) = 0;
    virtual void setPropertyRefreshOnChange(PropertyHandle property, bool refresh) = 0;

protected:
    // Protected and non-virtual, so a plug-in can't delete the host's object through the pointer
    // it was given.
    ~ARMGenericDebugInterfaceHelpers() = default;
};

// The entry points every probe plug-in exports, resolved by these names.
extern "C" {
// The returned object has no accessible destructor, so the host must hand the pointer to the
// release function instead of deleting it.
typedef ARMGenericDebugInterface *(*AllocateARMGenericDebugInterfaceFunction)();
typedef void (*ReleaseARMGenericDebugInterfaceFunction)(ARMGenericDebugInterface *object);
}
