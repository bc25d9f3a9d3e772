#pragma once
// Turns a target's trace records into the trace window's lines: one per record, plus the
// "Called" and "Returned" lines found in the traced instructions, with exceptions named and
// events filtered by kind, core and function.
#include "ARMTraceEnvironment.h"

#include "base/link/Endian.h"

#include <map>
#include <optional>

class ARMTraceEventDecoder
{
public:
    ARMTraceEventDecoder(ARMTraceEnvironment *environment, bool isMProfile, int selectedCoreId);

    int traceEventCount(int filter);
    void seekTraceEvent(int filter, int position);
    bool nextTraceEvent(int filter, uint64_t &address, uint64_t &timestamp, QString &text, int &kind, int &number);
    bool decodeTraceEvent(int filter, uint64_t &address, uint64_t &timestamp, QString &text, int &kind, int &number,
                          bool countOnly, bool &hidden);
    QString traceExceptionName(int number);
    bool directCallTarget(uint32_t address, const uint8_t *bytes, bool thumb, uint32_t &target) const;
    bool isIndirectCall(const uint8_t *bytes, bool thumb) const;
    bool isReturn(const uint8_t *bytes, bool thumb) const;

    // The kind bits of the filter mask.
    enum Kind {
        Instruction = 1, Invalid = 2, ExceptionEntered = 8, ExceptionExited = 16, FunctionCalled = 32,
        FunctionReturned = 64, Sleeping = 128, ExceptionResumed = 256, Instrumentation = 512, TaskSwitch = 1024,
        DataRead = 2048, DataWrite = 4096, Other = 8192
    };

private:
    void rewind();
    // The text of a synthesised call or return line, consuming the pending name.
    bool finishPending(QString &name, const char *suffix, int bit, uint64_t &address, QString &text, int &kind,
                       int &number, bool countOnly, int filter, bool &hidden);
    void decodeInstruction(const ARMTraceRecord &record, uint64_t &address, QString &text, int &kind,
                           bool countOnly, bool &hidden);
    QString instrumentationText(const ARMTraceRecord &record, uint64_t &address, int &kind);
    Endian::EndianType codeOrder() const;
    uint16_t halfword(const uint8_t *bytes) const;
    uint32_t word(const uint8_t *bytes) const;

    ARMTraceEnvironment *environment;
    bool isMProfile;
    int selectedCoreId;
    uint32_t vectorBase = 0;
    std::map<int, QString> exceptionNameCache;
    std::optional<ARMTraceRecord> pendingRecord;
    QString pendingCallName, pendingReturnName;
    int traceEventNumber = 0;
    bool indirectCallPending = false;
};
