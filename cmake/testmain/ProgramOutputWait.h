#pragma once
// Waits for a program that a test started to say that it got where the test wants it.
#include <QByteArray>
#include <QProcess>

// Reads the program's standard output until it holds the text; false when the program ended, or a
// minute passed, first.
inline bool waitForOutput(QProcess &process, const QByteArray &text)
{
    QByteArray out;
    for (int waited = 0; !out.contains(text) && waited < 60000; waited += 100) {
        if (process.state() != QProcess::Running)
            return false;
        process.waitForReadyRead(100);
        out += process.readAllStandardOutput();
    }
    return out.contains(text);
}
