#pragma once
// Runs a reference program on the given input and hands back what it printed.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

inline QByteArray runPeer(const QString &program, const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcess peer;
    peer.start(program, arguments);
    peer.write(input);
    peer.closeWriteChannel();
    peer.waitForFinished(-1);
    return peer.readAllStandardOutput();
}
