#include "ARMGdbServerTargetInterface.h"

#include "GdbServerClientLink.h"

#include "base/core/HException.h"

namespace {

// Seconds a connect keeps trying while the server comes up.
constexpr unsigned ConnectTimeout = 5;

} // namespace

ARMGdbServerTargetInterface::ARMGdbServerTargetInterface(TargetInterfaceHelperFunctions *helperFunctions)
    : ARMTargetInterface(QString(), QString(), 0x53F, "GDB Server", helperFunctions), impl(this, helperFunctions)
{
}

ARMGdbServerTargetInterface::~ARMGdbServerTargetInterface() = default;

QString ARMGdbServerTargetInterface::connectionName()
{
    return impl.serverAddress();
}

void ARMGdbServerTargetInterface::connect(const QString &, bool)
{
    impl.connectToServer(ConnectTimeout);
    setConnected(true);
}

void ARMGdbServerTargetInterface::disconnect()
{
    impl.disconnectFromServer();
    setConnected(false);
}

void ARMGdbServerTargetInterface::pokeBytes(uint64_t address, uint32_t count, const unsigned char *data)
{
    impl.writeMemory(address, count, data);
}

bool ARMGdbServerTargetInterface::peekBytes(uint64_t address, uint32_t count, unsigned char *buffer)
{
    impl.readMemory(address, count, buffer);
    return true;
}

QByteArray ARMGdbServerTargetInterface::breakpointPacket(bool insert, const Breakpoint &breakpoint)
{
    return (insert ? "Z" : "z") + QByteArray::number(breakpoint.type) + "," +
           QByteArray::number(qulonglong(breakpoint.address), 16) + "," + QByteArray::number(breakpoint.kind);
}

void ARMGdbServerTargetInterface::setBreakpoints()
{
    GdbServerClientLink &link = impl.clientLink();
    for (size_t i = 0; i < breakpoints.size(); ++i) {
        link.writePacket(breakpointPacket(true, breakpoints[i]));
        if (link.receiveReply(1) == "OK")
            continue;
        for (size_t j = 0; j < i; ++j) {
            link.writePacket(breakpointPacket(false, breakpoints[j]));
            link.receiveReply(1);
        }
        const int digits = 2 * (memoryInterface() ? memoryInterface()->wordSizeInBytes() : 4);
        throw HException("Could not set breakpoint on address 0x" +
                         QString::number(qulonglong(breakpoints[i].address), 16)
                             .toUpper()
                             .rightJustified(digits, '0')
                             .toStdString() +
                         " - try removing other breakpoints. See GDB server log for more details.");
    }
}
