#pragma once
// The tests' mail servers (tests/data/mailpeer.py under Debian's Python) on a free loopback port, or on
// the mail port of a loopback address of their own (127.0.0.0/8), where the reporter's dialog sends.
#include <FreePort.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

class MailPeer
{
public:
    // An SMTP sink that keeps what it accepts; with a certificate and key it insists on STARTTLS.
    static std::unique_ptr<MailPeer> sink(const QString &certificate = QString(), const QString &key = QString(),
                                          const QString &mailAddress = QString())
    {
        std::unique_ptr<MailPeer> made(new MailPeer(mailAddress));
        MailPeer &peer = *made;
        QStringList arguments{QStringLiteral("sink"), QString::number(peer.port), peer.directory.path()};
        if (!certificate.isEmpty())
            arguments << certificate << key;
        peer.start(arguments, peer.directory.filePath(QStringLiteral("ready")));
        return made;
    }
    // A server that answers with these replies in turn and logs what it receives.
    static std::unique_ptr<MailPeer> script(const QStringList &replies, const QString &mailAddress = QString())
    {
        std::unique_ptr<MailPeer> made(new MailPeer(mailAddress));
        MailPeer &peer = *made;
        const QString log = peer.directory.filePath(QStringLiteral("received.log"));
        peer.start(QStringList{QStringLiteral("script"), QString::number(peer.port), log} + replies, log + ".ready");
        return made;
    }

    ~MailPeer()
    {
        if (process) {
            process->kill();
            process->waitForFinished();
        }
    }

    bool started() const { return ready; }
    // The message numbered n (from 1), as received.
    QByteArray message(int n = 1) const { return read(QStringLiteral("%1.eml").arg(n)); }
    QByteArray envelope(int n = 1) const { return read(QStringLiteral("%1.env").arg(n)); }
    bool waitForMessage(int n = 1) const
    {
        for (int i = 0; i < 200 && !QFile::exists(directory.filePath(QStringLiteral("%1.eml").arg(n))); ++i)
            QThread::msleep(25);
        return QFile::exists(directory.filePath(QStringLiteral("%1.eml").arg(n)));
    }
    // What the scripted server received, once it has seen the client close.
    QByteArray received()
    {
        if (process)
            process->waitForFinished(10000);
        return read(QStringLiteral("received.log"));
    }
    QString host = QStringLiteral("127.0.0.1");
    int port = freeLocalPort();

    // A self-signed certificate for the address and its key, as a TLS sink serves them.
    static bool makeCertificate(const QString &certificate, const QString &key, const QString &address = QStringLiteral("127.0.0.1"))
    {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + address, "-addext",
                       "subjectAltName=IP:" + address, "-keyout", key, "-out", certificate});
        return openssl.waitForFinished(60000) && openssl.exitCode() == 0;
    }
    // A message's text as a format=flowed reader takes it: a line that ends in a space goes on in the
    // next, and lines end in "\n".
    static QByteArray unflowed(QByteArray text)
    {
        return text.replace(" \r\n", " ").replace("\r\n", "\n");
    }

private:
    explicit MailPeer(const QString &mailAddress)
    {
        if (!mailAddress.isEmpty()) {
            host = mailAddress;
            port = 25;
        }
    }
    void start(const QStringList &arguments, const QString &readyFile)
    {
        process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MAILPEER_HOST"), host);
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral("/usr/bin/python3"),
                       QStringList{QStringLiteral(QUENMARK_TEST_DATA "/mailpeer.py")} + arguments);
        for (int i = 0; i < 400 && !QFile::exists(readyFile) && process->state() != QProcess::NotRunning; ++i)
            QThread::msleep(25);
        ready = QFile::exists(readyFile);
    }
    QByteArray read(const QString &name) const
    {
        QFile file(directory.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir directory;
    std::unique_ptr<QProcess> process;
    bool ready = false;
};
