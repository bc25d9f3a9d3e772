#pragma once
// The connected target as the debugger engine sees it: its memory interfaces and its message
// outputs. The target layer, which sits above the engine, supplies it.
#include <QString>

class DebuggerMemoryInterface;

class DebuggerTargetInterface
{
public:
    virtual ~DebuggerTargetInterface();
    virtual DebuggerMemoryInterface *memoryInterface() = 0;
    // The interface the debugger reads and writes through.
    virtual DebuggerMemoryInterface *debugMemoryInterface() { return memoryInterface(); }
    // No target of the system has one.
    virtual DebuggerMemoryInterface *auxiliaryMemoryInterface() { return nullptr; }
    virtual void outputMessage(const QString &text) = 0;
    virtual void outputError(const QString &text) = 0;
};
