/*
 * Runs the server program as a child process and passes what it writes on either pipe to the
 * target log. The slots do this when an event loop runs and forwardOutput() when none does; both
 * end in forward(). Destroying the object ends the child.
 */
#include "GdbServerProcess.h"

#include "target/core/TargetInterfaceHelperFunctions.h"

#include <csignal>
#include <sys/prctl.h>

namespace {

// Target-log flag of the server program's own output.
constexpr unsigned ServerOutputFlag = 0x8000000;
constexpr int StartTimeout = 30000;
// Milliseconds, spent up to twice, after terminate() and again after kill(), so the destructor can
// block for about 6 seconds.
constexpr int EndTimeout = 3000;

} // namespace

GdbServerProcess::GdbServerProcess(TargetInterfaceHelperFunctions *messages) : messages(messages)
{
    QObject::connect(this, &QProcess::readyReadStandardError, this, &GdbServerProcess::onStandardError);
    QObject::connect(this, &QProcess::readyReadStandardOutput, this, &GdbServerProcess::onStandardOutput);
}

GdbServerProcess::~GdbServerProcess()
{
    if (state() != NotRunning) {
        terminate();
        if (!waitForFinished(EndTimeout)) {
            kill();
            waitForFinished(EndTimeout);
        }
    }
    // Takes up what the program wrote while it was ending, which would otherwise go with this
    // object.
    forwardOutput();
}

bool GdbServerProcess::startServer(const QStringList &words)
{
    if (words.isEmpty())
        return false;
    start(words.first(), words.mid(1));
    return waitForStarted(StartTimeout);
}

void GdbServerProcess::setupChildProcess()
{
    // The kernel ends the server when the session's process goes, however it goes.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
}

void GdbServerProcess::forwardOutput()
{
    // Takes up what the pipes hold without an event loop.
    if (state() == Running)
        waitForReadyRead(0);
    forward(readAllStandardError());
    forward(readAllStandardOutput());
}

void GdbServerProcess::onStandardError()
{
    forward(readAllStandardError());
}

void GdbServerProcess::onStandardOutput()
{
    forward(readAllStandardOutput());
}

void GdbServerProcess::forward(const QByteArray &bytes)
{
    // The text ends at the first NUL, so "ab", NUL, "cd" is logged as "ab".
    const int end = bytes.indexOf('\0');
    const QString text = QString::fromLatin1(bytes.constData(), end < 0 ? bytes.size() : end);
    if (!text.isEmpty() && messages)
        messages->message(text, ServerOutputFlag);
}
