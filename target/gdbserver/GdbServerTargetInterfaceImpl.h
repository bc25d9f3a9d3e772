#pragma once
// The client side of a target that debugs through a GDB server: where the server is, the
// connection to it, its reset command and target memory over its packets.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class GdbServerClientLink;
class HDataLink;
class TargetInterface;
class TargetInterfaceHelperFunctions;

class GdbServerTargetInterfaceImpl
{
public:
    GdbServerTargetInterfaceImpl(TargetInterface *target, TargetInterfaceHelperFunctions *helperFunctions);
    ~GdbServerTargetInterfaceImpl();

    // "host:port" as the project stores them; a port outside 1 to 65535 is an error naming it.
    QString serverAddress();
    void sendResetCommand();
    // Opens the connection to serverAddress, checking reply checksums unless the project turns that off.
    void connectToServer(unsigned timeoutSeconds);
    void disconnectFromServer();
    // Talks to the server over an open link of the caller's, which it takes.
    void useLink(HDataLink *open);
    bool isConnected() const { return link != nullptr; }
    GdbServerClientLink &clientLink();

    // Memory through "m" and "M" packets of at most maxTransfer bytes; failures are HExceptions.
    void readMemory(uint64_t address, uint32_t count, unsigned char *buffer);
    void writeMemory(uint64_t address, uint32_t count, const unsigned char *data);
    static constexpr uint32_t maxTransfer = 1024;

private:
    // The port as a number; throws for anything but 1 to 65535.
    int validPort(const QString &text);

    TargetInterface *target;
    TargetInterfaceHelperFunctions *helperFunctions;
    std::unique_ptr<GdbServerClientLink> link;
};
