#pragma once
// What the trace window reads from the debugger of the session: whether the target records trace,
// its sources, and the entries of the kinds asked for, page by page.
#include <QStringList>
#include <cstdint>

class ARMDebugger;

class TraceSource
{
public:
    virtual ~TraceSource() = default;
    virtual bool traceEnabled() = 0;
    virtual void setTraceEnabled(bool on) = 0;
    virtual void resetTrace() = 0;
    virtual QStringList traceSourceNames() { return {}; }
    virtual void selectTraceSource(const QString &) {}
    virtual void setTraceFilter(bool include, const QStringList &names) = 0;
    virtual uint32_t traceEntryCount(int kindMask) = 0;
    virtual void seekTraceEntry(int kindMask, int64_t start) = 0;
    virtual bool nextTraceEntry(int kindMask, uint64_t &address, uint64_t &timestamp, QString &description,
                                int &kind, uint32_t &number) = 0;
    // The range [low, high) of the source line that holds the address; false without one.
    virtual bool sourceLineRange(uint64_t address, uint64_t &low, uint64_t &high) = 0;
};

class DebuggerTrace : public TraceSource
{
public:
    explicit DebuggerTrace(ARMDebugger *debugger) : debugger(debugger) {}

    bool traceEnabled() override;
    void setTraceEnabled(bool on) override;
    void resetTrace() override;
    QStringList traceSourceNames() override;
    void selectTraceSource(const QString &name) override;
    void setTraceFilter(bool include, const QStringList &names) override;
    uint32_t traceEntryCount(int kindMask) override;
    void seekTraceEntry(int kindMask, int64_t start) override;
    bool nextTraceEntry(int kindMask, uint64_t &address, uint64_t &timestamp, QString &description, int &kind,
                        uint32_t &number) override;
    bool sourceLineRange(uint64_t address, uint64_t &low, uint64_t &high) override;

    ARMDebugger *debugger;
};

// The trace of a debugger that records none (the host's GDB): disabled, empty, its switches ignored.
class AbsentTrace : public TraceSource
{
public:
    bool traceEnabled() override { return false; }
    void setTraceEnabled(bool) override {}
    void resetTrace() override {}
    void setTraceFilter(bool, const QStringList &) override {}
    uint32_t traceEntryCount(int) override { return 0; }
    void seekTraceEntry(int, int64_t) override {}
    bool nextTraceEntry(int, uint64_t &, uint64_t &, QString &, int &, uint32_t &) override { return false; }
    bool sourceLineRange(uint64_t, uint64_t &, uint64_t &) override { return false; }
};
