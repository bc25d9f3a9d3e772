#pragma once
// ARM programs built at test time for the program-file, debugger and peer tests.
#include "QtPrinters.h"
#include "elf/tests/ToolRun.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>
#include <utime.h>

// Compiles and links one source for a Cortex-M3; an empty path (and a test failure) when the
// toolchain refuses.
inline QString buildArmProgram(const QString &name, const QByteArray &source, const QStringList &flags,
                               bool cpp = false)
{
    const QString sourcePath = scratchFile(name + (cpp ? ".cpp" : ".c"), source);
    const QString output = scratchPath(name + ".elf");
    QStringList arguments{"-mcpu=cortex-m3", "-mthumb", "-nostdlib", "-Wl,--entry=main"};
    if (cpp)
        arguments << "-fno-exceptions" << "-fno-rtti";
    const ToolResult r = runTool("arm-none-eabi-gcc", arguments + flags + QStringList{sourcePath, "-o", output});
    if (r.status != 0) {
        ADD_FAILURE() << name.toStdString() << ": " << r.err.constData();
        return QString();
    }
    return output;
}

// Moves a file's modification time ahead, as a new build would.
inline void touchFile(const QString &path, int secondsAhead)
{
    const time_t when = QFileInfo(path).lastModified().toSecsSinceEpoch() + secondsAhead;
    const struct utimbuf times{when, when};
    utime(path.toLocal8Bit().constData(), &times);
}

// A program with code, initialised and zeroed data, and a global that holds an address.
inline const QByteArray &smallProgram()
{
    static const QByteArray text = "int counter = 3;\n"
                                   "int zeroed[8];\n"
                                   "int *where = &counter;\n"
                                   "const char message[] = \"hello\";\n"
                                   "static int twice(int x)\n"
                                   "{\n"
                                   "    return x * 2;\n"
                                   "}\n"
                                   "int add(int a, int b)\n"
                                   "{\n"
                                   "    int s = a + b;\n"
                                   "    return twice(s);\n"
                                   "}\n"
                                   "int main(void)\n"
                                   "{\n"
                                   "    counter = add(counter, zeroed[1]);\n"
                                   "    return *where + message[0];\n"
                                   "}\n";
    return text;
}

// The small program, built once for all the tests that read it.
inline QString smallProgramElf()
{
    static const QString path = buildArmProgram("small", smallProgram(), {"-g", "-O0"});
    return path;
}

// A copy of the small program under another name, for a test that touches, changes or rebuilds it.
inline QString copyOfSmallProgram(const QString &name)
{
    const QString path = scratchPath(name);
    QFile::remove(path);
    QFile::copy(smallProgramElf(), path);
    return path;
}
