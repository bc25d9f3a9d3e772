#include "QtSingleApplication.h"

#include <base/core/UserDirectories.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include <memory>

#include <unistd.h>

QtSingleApplication::QtSingleApplication(const QString &appId, int &argc, char **argv)
    : QApplication(argc, argv), appId(appId)
{
    // The channel is per user and installation: another user's instance, or another copy installed
    // elsewhere, is not this one; nor is one that keeps its user data in another folder.
    const QByteArray key = appId.toUtf8() + '\n' + QByteArray::number(qulonglong(getuid())) + '\n' +
                           applicationDirPath().toUtf8() + '\n' + rootUserDirectory().toUtf8();
    serverName = QStringLiteral("corvel-") +
                 QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(24));
    listen();
}

QtSingleApplication::~QtSingleApplication() = default;

void QtSingleApplication::listen()
{
    QLocalSocket probe;
    probe.connectToServer(serverName);
    // With no instance running the connection fails at once; a running one on a busy machine may be slow.
    if (probe.waitForConnected(2000)) {
        primary = false;
        return;
    }
    // Nobody answers: a name left by an instance that died is taken over.
    QLocalServer::removeServer(serverName);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(serverName))
        return;
    connect(server, &QLocalServer::newConnection, this, &QtSingleApplication::readMessage);
}

void QtSingleApplication::readMessage()
{
    // One message a connection: its length in four bytes, then the UTF-8 text. The running instance
    // answers as soon as the text is whole, before acting on it (which may ask questions).
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        auto text = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, text] {
            *text += socket->readAll();
            if (text->size() < 4)
                return;
            const quint32 length = qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(text->constData()));
            if (quint32(text->size() - 4) < length)
                return;
            const QString message = QString::fromUtf8(text->mid(4, int(length)));
            text->clear();
            socket->disconnect(this);
            socket->write(QByteArrayLiteral("\x06"));
            socket->flush();
            socket->disconnectFromServer();
            emit messageReceived(message);
        });
    }
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    if (primary)
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeout))
        return false;
    const QByteArray text = message.toUtf8();
    uchar length[4];
    qToBigEndian<quint32>(quint32(text.size()), length);
    socket.write(reinterpret_cast<const char *>(length), 4);
    socket.write(text);
    if (!socket.waitForBytesWritten(timeout))
        return false;
    // Delivered only once the running instance says it has the whole text.
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    while (answer.isEmpty() && clock.elapsed() < timeout) {
        if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(int(timeout - clock.elapsed())))
            answer += socket.readAll();
        else if (socket.state() != QLocalSocket::ConnectedState)
            break;
    }
    return answer.startsWith('\x06');
}
