#pragma once
// What a disassembly editor needs of the current debugger: the listing of its disassembly range,
// growing that range, the listing modes, and lines and addresses of the listing (numbered from 1).
#include <QStringList>

#include <cstdint>

class DisassemblyListingSource
{
public:
    virtual ~DisassemblyListingSource() = default;
    // Chooses the range around the address.
    virtual void setDisassemblyRange(uint64_t address) = 0;
    virtual QStringList disassemblyModes() = 0;
    // The mode the listing is in; empty when the debugger offers no modes.
    virtual QString disassemblyMode() = 0;
    virtual void setDisassemblyMode(const QString &mode) = 0;
    virtual void clearDisassemblyCache() = 0;
    virtual QStringList disassemblyListing() = 0;
    // Upwards the range's start moves down by 256 (not below 0); downwards its end moves up by 256.
    virtual void extendDisassemblyRange(bool up) = 0;
    // 0 when the listing has no line of the address.
    virtual int disassemblyLineOfAddress(uint64_t address) = 0;
    // -1 when the line shows no address.
    virtual int64_t disassemblyAddressOfLine(int line) = 0;
    // 0 no debug session, 2 running, 3 stopped.
    virtual int debugState() = 0;
};
