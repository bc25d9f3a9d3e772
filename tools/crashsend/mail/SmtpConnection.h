#pragma once
// One connection to a mail server: lines out with CR LF, replies in (continuation lines read whole),
// over plain TCP until the dialogue switches it to TLS.
#include <QString>

#include <memory>

class HClientSocketLink;
class QSslSocket;

class SmtpConnection
{
public:
    // A time-out of -1 makes one connection attempt and sets no socket time-outs.
    SmtpConnection(const QString &server, int port, int timeoutSeconds);
    ~SmtpConnection();
    SmtpConnection(const SmtpConnection &) = delete;
    SmtpConnection &operator=(const SmtpConnection &) = delete;

    void sendLine(const QString &text);
    // The reply's code (0 when its first three characters are no number); `line` gets its last line,
    // `lines` every line.
    int readReply(QString &line, QStringList *lines = nullptr);
    // Certificates are checked against the system's authorities, or those of the file when one is given.
    void startTls(const QString &caCertificatesFile);

private:
    void writeBytes(const QByteArray &bytes);
    QString readLine();

    QString server;
    int timeoutMilliseconds;
    std::unique_ptr<HClientSocketLink> link;
    std::unique_ptr<QSslSocket> tls;
};
