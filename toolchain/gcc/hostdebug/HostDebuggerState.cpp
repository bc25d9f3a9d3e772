#include "HostDebuggerState.h"
#include "EnvironmentPropertyValue.h"
#include "EnvironmentSettings.h"
#include "ProductInformation.h"

#include <limits>
#include <unistd.h>

HostDebuggerState::~HostDebuggerState() = default;

GDBFrame *HostDebuggerState::frame(int index) const
{
    return index >= 0 && index < frameCount() ? frames[size_t(index)].get() : nullptr;
}

GDBThread *HostDebuggerState::thread(int index) const
{
    return index >= 0 && index < threadCount() ? threads[size_t(index)].get() : nullptr;
}

int HostDebuggerState::addressSize() const
{
    return addressDigits() / 2;
}

uint64_t HostDebuggerState::addressBefore(uint64_t address, uint64_t count)
{
    return address < count ? 0 : address - count;
}

uint64_t HostDebuggerState::addressAfter(uint64_t address, uint64_t count)
{
    // A 64-bit program's window stops at the top of its address space, not at 4 GiB.
    const uint64_t top = std::numeric_limits<uint64_t>::max();
    return address > top - count ? top : address + count;
}

void HostDebuggerState::setAddressWindow(uint64_t address)
{
    windowStart = addressBefore(address, 256);
    windowEnd = addressAfter(address, 256);
}

void HostDebuggerState::writeProgramInput(const QString &text)
{
    if (programTerminal < 0 || secondTerminal != -1)
        return;
    const QByteArray bytes = text.toLocal8Bit();
    // One write, as a keyboard would send it; a terminal that takes less has nobody to tell.
    const ssize_t written = write(programTerminal, bytes.constData(), size_t(bytes.size()));
    (void)written;
}

QString HostDebuggerState::setting(const char *key) const
{
    const EnvironmentPropertyValue *value = settings ? settings->builtinValue(QLatin1String(key)) : nullptr;
    return value ? value->value() : QString();
}

QString HostDebuggerState::debugTerminalTTY() const
{
    return setting("Debug Terminal/TTY");
}

QString HostDebuggerState::debugTerminalCommandLine() const
{
    return setting("Debug Terminal/Debug Terminal Command Line");
}
