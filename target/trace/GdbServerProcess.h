#pragma once
// Starts the GDB server program that a GDB-server target talks to: the first word of the
// command is the program, the others its arguments, with no shell in between.
#include <QProcess>
#include <QStringList>

class GdbServerProcess
{
public:
    static constexpr int StartTimeout = 30000;

    // True once the program runs; an empty command starts nothing.
    static bool start(QProcess &process, QStringList command);
};
