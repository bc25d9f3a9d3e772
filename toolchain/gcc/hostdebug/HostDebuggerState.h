#pragma once
// What the host debugger answers before GDB is asked: its frames and threads, the program it debugs,
// the address window around the current address and the program's terminal. The GDB/MI debugger
// derives from it and fills the lists.
#include "GDBFrame.h"
#include "GDBRecords.h"

#include <QStringList>
#include <memory>
#include <vector>

class EnvironmentSettings;

class HostDebuggerState
{
public:
    // The host environment's settings hold the debug terminal's; without them it has none.
    explicit HostDebuggerState(EnvironmentSettings *settings = nullptr) : settings(settings) {}
    virtual ~HostDebuggerState();

    int frameCount() const { return int(frames.size()); }
    // Null when the index is negative or not below the count.
    GDBFrame *frame(int index) const;
    int threadCount() const { return int(threads.size()); }
    GDBThread *thread(int index) const;
    QStringList programNames() const { return {programFileName}; }
    // Bytes of an address: half the hexadecimal digits shown.
    int addressSize() const;
    QString pcRegisterName() const { return QStringLiteral("PC"); }
    QString spRegisterName() const { return QStringLiteral("SP"); }
    QStringList processorDescription() const { return {QStringLiteral("CPU")}; }
    // 256 bytes either side, clamped at the ends of the 64-bit address space.
    void setAddressWindow(uint64_t address);
    static uint64_t addressBefore(uint64_t address, uint64_t count);
    static uint64_t addressAfter(uint64_t address, uint64_t count);
    // Written to the program's terminal while it is open and no second terminal is.
    void writeProgramInput(const QString &text);
    // "Debug Terminal/TTY" and "Debug Terminal/Debug Terminal Command Line".
    QString debugTerminalTTY() const;
    QString debugTerminalCommandLine() const;

    QString programFileName;
    std::vector<std::unique_ptr<GDBFrame>> frames;
    std::vector<std::unique_ptr<GDBThread>> threads;
    GDBThread *currentThread = nullptr;
    int programTerminal = -1;
    int secondTerminal = -1;
    uint64_t windowStart = 0;
    uint64_t windowEnd = 0;

private:
    QString setting(const char *key) const;

    EnvironmentSettings *settings;
};
