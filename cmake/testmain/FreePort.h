#pragma once
// A loopback port nothing listens on at the moment, for the server or emulator a test starts.
#include <QHostAddress>
#include <QTcpServer>

inline int freeLocalPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
