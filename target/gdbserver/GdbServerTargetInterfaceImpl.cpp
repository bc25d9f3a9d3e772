#include "GdbServerTargetInterfaceImpl.h"

#include "GdbServerClientLink.h"

#include "base/core/HException.h"
#include "base/link/HClientSocketLink.h"
#include "target/core/TargetInterface.h"

#include <algorithm>
#include <cstring>

GdbServerTargetInterfaceImpl::GdbServerTargetInterfaceImpl(TargetInterface *target,
                                                           TargetInterfaceHelperFunctions *helperFunctions)
    : target(target), helperFunctions(helperFunctions)
{
}

GdbServerTargetInterfaceImpl::~GdbServerTargetInterfaceImpl() = default;

int GdbServerTargetInterfaceImpl::validPort(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok, 10);
    if (!ok || port < 1 || port > 65535)
        throw HException("GDB server port '" + text.toStdString() + "' is not valid: ports are 1 to 65535");
    return port;
}

QString GdbServerTargetInterfaceImpl::serverAddress()
{
    const QString port = target->getProjectProperty("gdb_server_port", false);
    validPort(port);
    return target->getProjectProperty("gdb_server_hostname", false) + ":" + port;
}

void GdbServerTargetInterfaceImpl::sendResetCommand()
{
    clientLink().monitorCommand(target->getProjectProperty("gdb_server_reset_command", false).toLatin1());
}

void GdbServerTargetInterfaceImpl::connectToServer(unsigned timeoutSeconds)
{
    const QString address = serverAddress();
    const int colon = address.lastIndexOf(':');
    const QByteArray host = address.left(colon).toLocal8Bit();
    useLink(new HClientSocketLink(validPort(address.mid(colon + 1)), host.isEmpty() ? "localhost" : host.constData(),
                                  timeoutSeconds));
    link->setIgnoreChecksumErrors(target->getProjectProperty("gdb_server_ignore_checksum_errors", false) == "Yes");
}

void GdbServerTargetInterfaceImpl::useLink(HDataLink *open)
{
    link = std::make_unique<GdbServerClientLink>(open);
}

void GdbServerTargetInterfaceImpl::disconnectFromServer()
{
    link.reset();
}

GdbServerClientLink &GdbServerTargetInterfaceImpl::clientLink()
{
    if (!link)
        throw HException("Not connected to the GDB server");
    return *link;
}

void GdbServerTargetInterfaceImpl::readMemory(uint64_t address, uint32_t count, unsigned char *buffer)
{
    while (count > 0) {
        const uint32_t chunk = std::min(count, maxTransfer);
        const QByteArray reply = clientLink().exchange("m" + QByteArray::number(qulonglong(address), 16) + "," +
                                                       QByteArray::number(chunk, 16));
        const QByteArray bytes = GdbServerClientLink::decodeHex(reply);
        if (reply.startsWith('E') || uint32_t(bytes.size()) != chunk)
            throw HException(QString::asprintf("GDB server memory read at 0x%08llx failed",
                                               static_cast<unsigned long long>(address))
                                 .toStdString());
        memcpy(buffer, bytes.constData(), chunk);
        address += chunk;
        buffer += chunk;
        count -= chunk;
    }
}

void GdbServerTargetInterfaceImpl::writeMemory(uint64_t address, uint32_t count, const unsigned char *data)
{
    while (count > 0) {
        const uint32_t chunk = std::min(count, maxTransfer);
        const QByteArray bytes(reinterpret_cast<const char *>(data), int(chunk));
        const QByteArray reply = clientLink().exchange("M" + QByteArray::number(qulonglong(address), 16) + "," +
                                                       QByteArray::number(chunk, 16) + ":" +
                                                       GdbServerClientLink::encodeHex(bytes));
        if (reply != "OK")
            throw HException(QString::asprintf("GDB server memory write at 0x%08llx failed",
                                               static_cast<unsigned long long>(address))
                                 .toStdString());
        address += chunk;
        data += chunk;
        count -= chunk;
    }
}
