#pragma once
// A scripted stand-in for a language server: a shell that writes prepared chunks of output with
// pauses between them and keeps what the client wrote to its standard input.
#include <editor/lsp/LanguageServer.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

class FakeLanguageServer
{
public:
    // One framed message.
    static QByteArray frame(const QByteArray &body)
    {
        return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

    // The chunks are written in order, the pause (in seconds) before each; the shell then keeps
    // reading standard input into a file until it is closed.
    QStringList arguments(const QList<QByteArray> &chunks, double pause = 0.2, const QString &prologue = QString())
    {
        QString script = prologue;
        for (int i = 0; i < chunks.size(); ++i) {
            const QString name = dir.filePath(QStringLiteral("out%1").arg(i));
            QFile file(name);
            file.open(QIODevice::WriteOnly);
            file.write(chunks[i]);
            script += QStringLiteral("sleep %1; cat '%2'; ").arg(pause).arg(name);
        }
        script += QStringLiteral("exec cat >> '%1'").arg(inputPath());
        return {QStringLiteral("-c"), script};
    }

    QString inputPath() const { return dir.filePath(QStringLiteral("in")); }

    // The bodies of the messages the client wrote, once the fake has read them.
    QList<QByteArray> writtenBodies() const
    {
        QFile file(inputPath());
        file.open(QIODevice::ReadOnly);
        const QByteArray all = file.readAll();
        QList<QByteArray> bodies;
        int at = 0;
        while (true) {
            const int header = all.indexOf("Content-Length: ", at);
            if (header < 0)
                break;
            const int end = all.indexOf("\r\n\r\n", header);
            const int size = all.mid(header + 16, end - header - 16).toInt();
            bodies.append(all.mid(end + 4, size));
            at = end + 4 + size;
        }
        return bodies;
    }

    QTemporaryDir dir;
};

// Runs the event loop until the condition holds or the time is up.
inline bool waitUntil(const std::function<bool()> &condition, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}
