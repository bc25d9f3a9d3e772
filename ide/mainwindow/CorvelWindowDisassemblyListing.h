#pragma once
// The main window's debug session as its disassembly editors see it: the debugger's listed
// windows of code around an address (the ARM debugger's own decoding, or GDB's for a host
// program), and the lines' addresses.
#include <disassembly/DisassemblyListingSource.h>

#include <debugger/frontend/SymbolicDebuggerInterface.h>

class ARMDebugger;
class CorvelWindow;

class CorvelWindowDisassemblyListing : public DisassemblyListingSource
{
public:
    explicit CorvelWindowDisassemblyListing(CorvelWindow *window) : window(window) {}

    void setDisassemblyRange(uint64_t address) override;
    // "ARM" and "Thumb" for a core with both; none for a Thumb-only one.
    QStringList disassemblyModes() override;
    QString disassemblyMode() override;
    void setDisassemblyMode(const QString &mode) override;
    void clearDisassemblyCache() override;
    QStringList disassemblyListing() override;
    void extendDisassemblyRange(bool up) override;
    int disassemblyLineOfAddress(uint64_t address) override;
    int64_t disassemblyAddressOfLine(int line) override;
    int debugState() override;

private:
    using Record = SymbolicDebuggerInterface::DisassemblyBlock;
    // Null outside a debug session and for a debugger that lists no code.
    SymbolicDebuggerInterface *listingDebugger();
    ARMDebugger *armDebugger();
    const Record *recordHolding(SymbolicDebuggerInterface *debugger, uint64_t address) const;
    // The listed window of the debugger's current range; null when it is not listed yet.
    const Record *cachedRecord(SymbolicDebuggerInterface *debugger) const;
    // The same, listed now when it is not.
    const Record *currentRecord(SymbolicDebuggerInterface *debugger);

    CorvelWindow *window;
};
