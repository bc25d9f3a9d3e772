/*
 * Carries text lines over one socket, through link at first and through tls once startTls has
 * created it. writeBytes and readLine choose between the two by whether tls is set, so sendLine
 * and readReply work the same before and after the switch. Closed connections, time-outs while
 * reading, failed TLS steps and endless replies are reported as HException.
 */
#include "SmtpConnection.h"

#include <base/core/HException.h>
#include <base/link/HClientSocketLink.h>

#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringList>

#include <unistd.h>

namespace {

const int MaximumLine = 4096;
// More continuation lines than any extension list has: a server that never ends its reply.
const int MaximumReplyLines = 100;

} // namespace

// 30 seconds become 30000 milliseconds for the TLS waits; any negative value becomes -1, with
// which Qt's waits have no time limit.
SmtpConnection::SmtpConnection(const QString &server, int port, int timeoutSeconds)
    : server(server), timeoutMilliseconds(timeoutSeconds < 0 ? -1 : timeoutSeconds * 1000)
{
    link = std::make_unique<HClientSocketLink>(port, server.toLocal8Bit().constData(),
                                               timeoutSeconds < 0 ? 0xFFFFFFFFu : unsigned(timeoutSeconds));
    if (timeoutSeconds >= 0) {
        link->setReceiveTimeout(unsigned(timeoutSeconds));
        link->setSendTimeout(unsigned(timeoutSeconds));
    }
}

// Defined here because unique_ptr needs the complete HClientSocketLink and QSslSocket to delete
// them, and the header only declares these.
SmtpConnection::~SmtpConnection() = default;

void SmtpConnection::writeBytes(const QByteArray &bytes)
{
    if (!tls) {
        link->write(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size());
        return;
    }
    if (tls->write(bytes) != bytes.size())
        throw HException("cannot send to " + server.toStdString());
    // QSslSocket buffers what it is given; without this loop the caller could wait for the reply
    // to a command that has not left yet.
    while (tls->bytesToWrite() > 0)
        if (!tls->waitForBytesWritten(timeoutMilliseconds))
            throw HException("cannot send to " + server.toStdString() + ": " + tls->errorString().toStdString());
}

void SmtpConnection::sendLine(const QString &text)
{
    writeBytes(text.toUtf8() + "\r\n");
}

QString SmtpConnection::readLine()
{
    if (!tls) {
        char buffer[MaximumLine];
        if (link->readLine(buffer, sizeof buffer) < 0)
            throw HException("connection to " + server.toStdString() + " closed or timed out");
        return QString::fromUtf8(buffer);
    }
    while (!tls->canReadLine())
        if (!tls->waitForReadyRead(timeoutMilliseconds))
            throw HException("connection to " + server.toStdString() + " closed or timed out");
    QByteArray line = tls->readLine(MaximumLine);
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

int SmtpConnection::readReply(QString &line, QStringList *lines)
{
    // Continuation lines carry a "-" after the code; the code of the last line counts.
    for (int count = 1;; ++count) {
        line = readLine();
        if (lines)
            lines->append(line);
        // "250-SIZE" goes on, "250 SIZE" ends the reply, and so does a line of fewer than four
        // characters such as "250".
        if (line.size() < 4 || line.at(3) != QLatin1Char('-'))
            break;
        if (count == MaximumReplyLines)
            throw HException("reply from " + server.toStdString() + " does not end");
    }
    bool ok = false;
    const int code = line.left(3).toUInt(&ok);
    return ok ? code : 0;
}

void SmtpConnection::startTls(const QString &caCertificatesFile)
{
    // The duplicate gives QSslSocket a descriptor of its own to close, while link keeps the
    // original.
    const int descriptor = ::dup(link->socket);
    if (descriptor < 0)
        throw HException("cannot start TLS with " + server.toStdString());
    tls = std::make_unique<QSslSocket>();
    // QSslSocket takes the descriptor over only on success, so after a failure it is closed here.
    if (!tls->setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        throw HException("cannot start TLS with " + server.toStdString());
    }
    QSslConfiguration configuration = tls->sslConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // The file's certificates replace the system's authorities; they are not added to them.
    if (!caCertificatesFile.isEmpty())
        configuration.setCaCertificates(QSslCertificate::fromPath(caCertificatesFile));
    tls->setSslConfiguration(configuration);
    // The socket was connected outside QSslSocket, which therefore has no host name to compare
    // with the certificate until it is given one.
    tls->setPeerVerifyName(server);
    tls->startClientEncryption();
    if (!tls->waitForEncrypted(timeoutMilliseconds))
        throw HException("TLS with " + server.toStdString() + " failed: " + tls->errorString().toStdString());
}
