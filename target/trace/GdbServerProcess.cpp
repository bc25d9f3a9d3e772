/*
 * Launches the server program and waits up to 30 seconds for it to start.
 */
#include "GdbServerProcess.h"

bool GdbServerProcess::start(QProcess &process, QStringList command)
{
    if (command.isEmpty())
        return false;
    const QString program = command.takeFirst();
    process.start(program, command, QIODevice::ReadWrite);
    return process.waitForStarted(StartTimeout);
}
