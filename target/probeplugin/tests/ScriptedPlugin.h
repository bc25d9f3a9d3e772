/*
 * Stands in for a probe plug-in: a test fills the public fields, runs a debug interface over the
 * object, then compares the strings gathered in calls. Word reads and writes share one map, so a
 * word written through either word method can be read back through the other; byte and half-word
 * transfers leave that map alone. Coprocessor and debug register reads are also kept as number
 * pairs. The log texts act as the contract with the tests, so rewording one changes what they
 * compare.
 */
#pragma once
// A probe plug-in object whose answers a test sets, recording the calls that matter, for the
// debug interfaces over a plug-in.
#include "ARMGenericDebugInterface.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <map>
#include <utility>
#include <vector>

// A plug-in whose answers a test sets, recording the calls that matter.
class ScriptedPlugin : public ARMGenericDebugInterface
{
public:
    bool showUSBPixmap() override { return false; }
    const char *implementation() override { return "scripted"; }
    void init(ARMGenericDebugInterfaceHelpers *) override {}
    const char *getLastError() override { return "scripted failure"; }
    bool isPresent() override { return true; }
    bool canListConnections() override { return false; }
    const char *connectionHelpDescription() override { return nullptr; }
    const char *getConnection(int) override { return nullptr; }
    bool canSpecifyTargetInterfaceType(TargetInterfaceType &) override { return false; }
    bool connect(const char *, TargetInterfaceType) override { return true; }
    void disconnect() override {}
    bool resetDebugInterface() override { return true; }
    bool canResetTarget() override { return resets; }
    // Succeeds whatever the resets flag says; that flag feeds canResetTarget alone, so a caller's
    // choice between the two reset routes shows up in the log.
    bool resetTarget(int kind) override
    {
        calls << QString("resetTarget %1").arg(kind);
        return true;
    }
    bool setNSRST(bool asserted) override
    {
        // A bool goes through the integer overload of arg, so asserting the line is logged as
        // "setNSRST 1" and releasing it as "setNSRST 0".
        calls << QString("setNSRST %1").arg(asserted);
        return true;
    }
    bool canSetMaximumJTAGFrequency() override { return false; }
    bool setMaximumJTAGFrequency(unsigned) override { return false; }
    bool canJTAG() override { return false; }
    bool cycleJTAG(unsigned char *tdi, unsigned char *tms, unsigned char *, unsigned count) override
    {
        // Logs the first byte of both buffers in hex whatever the bit count, so both pointers must
        // refer to at least one byte. The call then reports failure, which makes the log entry its
        // one result.
        calls << QString("cycleJTAG %1 tdi %2 tms %3").arg(count).arg(*tdi, 0, 16).arg(*tms, 0, 16);
        return false;
    }
    bool scanJTAG(bool, unsigned, unsigned, unsigned, unsigned char *, unsigned char *) override { return false; }
    unsigned selectDevice(const char *, CoreType, bool, unsigned, unsigned, unsigned, unsigned) override
    {
        calls << "selectDevice";
        return identification;
    }
    // Logs the first value, so the caller must pass at least one, and then reports failure without
    // storing anything in debugRegisters.
    bool writeDebugRegister(unsigned reg, unsigned, const unsigned *values, unsigned, unsigned &) override
    {
        calls << QString("writeDebugRegister 0x%1 0x%2").arg(reg, 0, 16).arg(values[0], 0, 16);
        return false;
    }
    bool readDebugRegister(unsigned reg, unsigned count, unsigned *values, unsigned, unsigned &) override
    {
        calls << QString("readDebugRegister 0x%1").arg(reg, 0, 16);
        // The count is kept here because the log text leaves it out.
        debugRegisterReads.push_back({reg, count});
        const auto served = debugRegisters.find(reg);
        // An explicit entry in debugRegisters wins over the access port rule below, so a test can
        // override a single register.
        if (served != debugRegisters.end()) {
            values[0] = served->second;
            return true;
        }
        const unsigned port = reg >> 24;
        // An access port answers when the low byte is 0xFC, with the port number in the top byte.
        // With two ports configured, 0x010000FC gives accessPorts[1], while 0x020000FC fails. Bits
        // 8 to 23 play no part, and one value is filled whatever count was asked for.
        if ((reg & 0xFF) != 0xFC || port >= accessPorts.size())
            return false;
        values[0] = accessPorts[port];
        return true;
    }
    // Leaves the register array untouched, so a caller sees whatever it put there beforehand.
    bool enterDebugState(unsigned *, unsigned flags) override
    {
        calls << QString("enterDebugState %1").arg(flags);
        return true;
    }
    bool exitDebugState(unsigned *, bool step, unsigned) override
    {
        calls << QString("exitDebugState %1").arg(step);
        return exits;
    }
    bool writeBytes(unsigned, unsigned, const unsigned char *, bool) override { return true; }
    bool readBytes(unsigned address, unsigned, unsigned char *, bool) override
    {
        // Succeeds without filling the buffer; bytes do not come from the word map.
        calls << QString("readBytes 0x%1").arg(address, 0, 16);
        return true;
    }
    bool writeHalfWords(unsigned, unsigned, const unsigned short *) override { return true; }
    bool readHalfWords(unsigned, unsigned, unsigned short *) override { return true; }
    bool writeWords(unsigned address, unsigned count, const unsigned *data) override
    {
        for (unsigned i = 0; i < count; ++i) {
            // One entry per word, so a two-word write at 0x20000000 logs "write 0x20000000" and
            // "write 0x20000004". The data is left out of the text and can be checked in memory.
            calls << QString("write 0x%1").arg(address + 4 * i, 0, 16);
            memory[address + 4 * i] = data[i];
        }
        return true;
    }
    bool readWords(unsigned address, unsigned count, unsigned *data) override
    {
        for (unsigned i = 0; i < count; ++i) {
            calls << QString("read 0x%1").arg(address + 4 * i, 0, 16);
            // An address nobody has written reads as 0, and the count check keeps the lookup from
            // inserting it into the map.
            data[i] = memory.count(address + 4 * i) ? memory[address + 4 * i] : 0;
        }
        return true;
    }
    bool readCPRegister(unsigned coprocessor, unsigned crn, unsigned, unsigned, unsigned, unsigned *) override
    {
        calls << "readCPRegister";
        // Keeps the coprocessor and CRn for the test; the caller's value is not set even though
        // the read succeeds.
        coprocessorReads.push_back({coprocessor, crn});
        return true;
    }
    bool writeCPRegister(unsigned, unsigned, unsigned, unsigned, unsigned opc2, unsigned) override
    {
        calls << QString("writeCPRegister %1").arg(opc2);
        // With refusesLowWordWrite set, a write with opc2 0 fails after being logged and one with
        // another opc2 still succeeds, so a test can make half of a two-part write fail.
        return !(refusesLowWordWrite && opc2 == 0);
    }
    bool canTrace(TraceInterfaceType type) override { return type == tracing; }
    bool startTraceCapture(TraceInterfaceType type, unsigned a, unsigned b) override
    {
        calls << QString("startTraceCapture %1 %2 %3").arg(type).arg(a).arg(b);
        return false;
    }
    void stopTraceCapture() override { calls << "stopTraceCapture"; }
    bool setDebugInterfaceProperty(const char *name, unsigned value) override
    {
        calls << QString("setDebugInterfaceProperty %1 0x%2").arg(name).arg(value, 0, 16);
        // The answer is scripted for this single-property form; the two- and three-property forms
        // below succeed regardless of takesProperties.
        return takesProperties;
    }
    bool setDebugInterfaceProperty2(const char *name, unsigned value, const char *name2, unsigned value2) override
    {
        calls << QString("setDebugInterfaceProperty2 %1 %2 %3 %4").arg(name).arg(value).arg(name2).arg(value2);
        return true;
    }
    bool setDebugInterfaceProperty3(const char *name, unsigned value, const char *name2, unsigned value2,
                                    const char *name3, unsigned value3) override
    {
        calls << QString("setDebugInterfaceProperty3 %1 %2 %3 %4 %5 %6")
                     .arg(name).arg(value).arg(name2).arg(value2).arg(name3).arg(value3);
        return true;
    }
    // Hands out a pointer to the object's own array, valid as long as the plug-in lives, with a
    // length of 3.
    void getTraceData(unsigned char **data, unsigned *length) override
    {
        *data = captured;
        *length = sizeof captured;
    }
    void releaseTraceData(unsigned char *data) override
    {
        // Frees nothing, since the array is a member. The entry ends in 1 when the caller returns
        // the pointer it was given and in 0 for another one.
        calls << QString("releaseTraceData %1").arg(data == captured);
    }
    bool canLoad() override
    {
        // Logged although it is a plain query, so expected call lists have to include it.
        calls << "canLoad";
        return loads;
    }
    bool poll() override { return true; }
    bool readWord(bool viaCore, unsigned port, unsigned address, unsigned *value) override
    {
        // The route and port appear in the log but do not select storage: every combination sees
        // the same word at an address.
        calls << QString("readWord %1 %2 0x%3").arg(viaCore).arg(port).arg(address, 0, 16);
        *value = memory.count(address) ? memory[address] : 0;
        return true;
    }
    bool writeWord(bool viaCore, unsigned port, unsigned address, unsigned value) override
    {
        calls << QString("writeWord %1 %2 0x%3").arg(viaCore).arg(port).arg(address, 0, 16);
        memory[address] = value;
        return true;
    }
    bool readDCCWords(unsigned count, unsigned *words, unsigned) override
    {
        calls << QString("readDCCWords %1").arg(count);
        for (unsigned i = 0; i < count; ++i) {
            // Words taken before the queue runs dry are gone. With one word queued and two asked
            // for, words[0] is filled, the queue ends empty and the call fails.
            if (channel.empty())
                return false;
            words[i] = channel.front();
            channel.pop_front();
        }
        return true;
    }
    bool canBreakpoint() override { return breakpoints; }
    bool setVectorCatch(unsigned mask) override
    {
        calls << QString("setVectorCatch 0x%1").arg(mask, 0, 16);
        return true;
    }
    bool getStoppedReason(bool &, bool &, bool &watchpoint, unsigned &vector) override
    {
        // The two unnamed flags are not written, so they keep the values the caller initialised
        // them with.
        watchpoint = watchpointStop;
        vector = vectorStop;
        return true;
    }
    CoreType getCoreType() override { return core; }
    bool canSetAccessPort() override { return selectsAccessPorts; }
    bool canCycleCount() override { return countsCycles; }
    unsigned cycleCount() override { return 1234; }
    // Recorded and nothing more; the selected port does not influence later reads.
    void setAccessPort(unsigned port) override { calls << QString("setAccessPort %1").arg(port); }

    unsigned identification = 0x2BA01477;
    bool loads = false, selectsAccessPorts = false, breakpoints = false, watchpointStop = false, resets = false,
         exits = true, takesProperties = false, refusesLowWordWrite = false, countsCycles = false;
    unsigned vectorStop = 0;
    CoreType core = CoreTypeUnknown;
    int tracing = -1;  // the one trace kind the plug-in captures
    unsigned char captured[3] = {1, 2, 3};
    // Indexed by port number, so the vector's size decides which ports answer.
    std::vector<unsigned> accessPorts;
    // Keyed by byte address with a whole word per key; neighbouring words are 4 apart.
    std::map<unsigned, unsigned> memory;
    std::map<unsigned, unsigned> debugRegisters;  // beside the access ports' IDRs
    std::deque<unsigned> channel;
    std::vector<std::pair<unsigned, unsigned>> coprocessorReads;  // (coprocessor, CRn)
    std::vector<std::pair<unsigned, unsigned>> debugRegisterReads;  // (register, count)
    QStringList calls;
};

