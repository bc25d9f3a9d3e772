#pragma once
// Runs a reference program (a compiler, make, cmake) in a folder for the project model's tests.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct PeerResult
{
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

inline PeerResult runPeerProgram(const QString &program, const QStringList &arguments, const QString &directory)
{
    QProcess peer;
    peer.setWorkingDirectory(directory);
    peer.start(program, arguments);
    peer.closeWriteChannel();
    PeerResult result;
    if (!peer.waitForFinished(-1) || peer.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = peer.exitCode();
    result.output = peer.readAllStandardOutput();
    result.errors = peer.readAllStandardError();
    return result;
}
