#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for download tests, served from the test's own event loop.
// Each route answers one status with a body; a held route sends its headers and a first part of
// the body and then waits, so that a test can abort a running transfer.
#include <QHostAddress>
#include <QMap>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>

class TestHttpServer
{
public:
    struct Route {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        QByteArray headers;
        bool hold = false;
        // Announces four times the body, sends the body and closes the connection.
        bool cut = false;
        // Runs when the request arrives, before anything is answered.
        std::function<void()> onRequest;
    };

    TestHttpServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                serve(socket);
        });
    }

    void route(const QString &path, const Route &route) { routes[path] = route; }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path));
    }
    quint16 port() const { return server.serverPort(); }

    // The head of every request received, request line first.
    QList<QByteArray> requests;
    // Connections the client has closed.
    int closedByClient = 0;

    // The value of a header in the last request; empty when it was not sent.
    QByteArray lastHeader(const QByteArray &name) const
    {
        if (requests.isEmpty())
            return QByteArray();
        for (const QByteArray &line : requests.last().split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return QByteArray();
    }

private:
    void serve(QTcpSocket *socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            if (!closing.remove(socket))
                ++closedByClient;
            socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray &pending = buffers[socket];
            pending += socket->readAll();
            const int end = pending.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = pending.left(end);
            buffers.remove(socket);
            requests.append(head);
            answer(socket, head.left(head.indexOf("\r\n")).split(' ').value(1));
        });
    }

    void answer(QTcpSocket *socket, const QByteArray &target)
    {
        // A request through a proxy names the whole address.
        const QString path = QUrl(QString::fromLatin1(target)).path();
        const auto found = routes.constFind(path);
        Route route;
        if (found == routes.cend()) {
            route.status = 404;
            route.reason = "Not Found";
            route.body = "no such file";
        } else {
            route = *found;
        }
        if (route.onRequest)
            route.onRequest();
        QByteArray response = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + route.reason + "\r\n" + route.headers;
        const bool partial = route.hold || route.cut;
        response += "Content-Length: " + QByteArray::number(route.body.size() * (partial ? 4 : 1)) + "\r\n";
        if (!route.hold)
            response += "Connection: close\r\n";
        socket->write(response + "\r\n" + route.body);
        if (route.hold)
            return;
        closing.insert(socket);
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QMap<QString, Route> routes;
    QMap<QTcpSocket *, QByteArray> buffers;
    QSet<QTcpSocket *> closing;
};
