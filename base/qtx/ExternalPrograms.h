#pragma once
// Running other programs from Qt code: a command given as words, a program fed through
// Qt's process class, and the desktop's file manager.
#include <QByteArray>
#include <QString>
#include <QStringList>

class Path;
class QTextCodec;

namespace QTx {

// Takes the redirection words (from the first one to the end) off a command line as
// written, as Process::takeRedirections does, for runProcess's `redirections`. A caller that
// runs a command-line text splits it into words, takes these off and only then expands values.
QStringList takeRedirections(QStringList &words);

// Runs `words` (the first is the program). With `wait` the output lines are collected and
// the result is the child's status as Process reports it; without, the child runs on its own
// and the result is 0 (or its status when it ended at once). -1: nothing could be started.
// Every word reaches the program as it stands; redirection words, taken off a command line
// as written (Process::takeRedirections), are passed apart.
int runProcess(const QStringList &words, bool wait, const QString &workingDirectory, QStringList *outputLines,
               QStringList *errorLines, QTextCodec *codec, const QStringList &redirections = QStringList());

// The exit code of a child that exited normally within the time-outs (one for starting,
// writing the input and finishing each), else -1. Empty input leaves standard input open.
int runQProcess(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                const QByteArray &input, QByteArray &output, QByteArray &errors, int timeoutMilliseconds);

// Shows a directory, or the folder that holds a file, in the desktop's file manager.
bool openInFileExplorer(const Path &path);

} // namespace QTx
