#include "InstanceChannel.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>

InstanceChannel::InstanceChannel(const QString &identifier, QObject *parent) : QObject(parent), identifier(identifier)
{
    QLocalSocket probe;
    probe.connectToServer(identifier);
    if (probe.waitForConnected(500)) {
        running = true;
        probe.abort();
        return;
    }
    server = new QLocalServer(this);
    // Only this user's processes may hand files over.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // The socket of an instance that crashed answers nobody; this instance takes its place.
    QLocalServer::removeServer(identifier);
    if (server->listen(identifier))
        connect(server, &QLocalServer::newConnection, this, &InstanceChannel::acceptConnections);
}

bool InstanceChannel::send(const QString &message, int timeout) const
{
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    socket.connectToServer(identifier);
    if (!socket.waitForConnected(timeout))
        return false;
    // The text in UTF-8, ended by the end of the connection.
    socket.write(message.toUtf8());
    while (socket.bytesToWrite() > 0) {
        const int left = timeout - int(clock.elapsed());
        if (left <= 0 || !socket.waitForBytesWritten(left))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

void InstanceChannel::acceptConnections()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        auto finish = [this, socket] {
            const QString message = QString::fromUtf8(socket->property("text").toByteArray() + socket->readAll());
            socket->deleteLater();
            // A later instance's probe carries no text.
            if (!message.isEmpty())
                emit received(message);
        };
        connect(socket, &QLocalSocket::readyRead, socket,
                [socket] { socket->setProperty("text", socket->property("text").toByteArray() + socket->readAll()); });
        connect(socket, &QLocalSocket::disconnected, this, finish);
        if (socket->state() == QLocalSocket::UnconnectedState)
            finish();
    }
}
