/*
 * Turns builder calls into shell lines, written to the stream in the order the calls arrive. Plain
 * commands go through runRedirectedCommand with no redirections, which first lets changeDirectory
 * write a "cd" if one is due. The directory last written is remembered between calls, so a "cd"
 * written by other means would make later ones wrong. Errors are also kept in a list that the
 * caller can read afterwards.
 */
#include "ExportBuilder.h"
#include "BuiltinToolPath.h"
#include "ShellWords.h"

#include <QFileInfo>
#include <QTextStream>

namespace {
// A title or message inside a comment: a line break would end the comment.
QString commentText(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
}
} // namespace

ExportBuilder::ExportBuilder(QTextStream *stream) : stream(stream)
{
    line(QStringLiteral("#!/bin/sh"));
    // Words holding "$" or backquotes are single-quoted on purpose: they reach the programs as written.
    line(QStringLiteral("# shellcheck disable=SC2016"));
    // The shell stops at the first failing command, so the lines after it need no tests of their
    // own.
    line(QStringLiteral("set -e"));
}

void ExportBuilder::line(const QString &text)
{
    *stream << text << '\n';
}

void ExportBuilder::changeDirectory(const QString &directory)
{
    // Three commands in "/w" share one "cd"; an empty directory means staying where the script is.
    if (directory.isEmpty() || directory == lastDirectory)
        return;
    line(shellCommandLine({QStringLiteral("cd"), directory}));
    lastDirectory = directory;
}

void ExportBuilder::beginStep(ProjectElement *, const QString &text, const QString &, int)
{
    line(QStringLiteral("# ") + commentText(text));
}

void ExportBuilder::runCommand(const QString &workingDirectory, const QStringList &arguments, const QString &)
{
    runRedirectedCommand(workingDirectory, arguments, QStringList(), QString());
}

void ExportBuilder::runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                                         const QStringList &redirections, const QString &)
{
    if (arguments.isEmpty())
        return;
    changeDirectory(workingDirectory);
    QStringList words = arguments;
    words.front() = QTx::builtinToolPath(words.front());
    line(shellCommandLine(words, redirections));
}

void ExportBuilder::error(const QString &text)
{
    errors.append(text);
    line(shellCommandLine({QStringLiteral("echo"), QStringLiteral("error: ") + text},
                          {QStringLiteral("1>"), QStringLiteral("/dev/stderr")}));
    line(QStringLiteral("exit 1"));
}

bool ExportBuilder::writeLines(const QString &fileName, const QStringList &lines)
{
    line(shellCommandLine(
        {QStringLiteral("mkdir"), QStringLiteral("-p"), QStringLiteral("--"), QFileInfo(fileName).absolutePath()}));
    // The shell's printf repeats its format while arguments remain, so one "%s\n" puts each line
    // on a line of its own.
    QStringList words = {QStringLiteral("printf"), QStringLiteral("%s\\n")};
    words += lines;
    // printf with no line to print still writes its format once; an empty list makes an empty file.
    line(lines.isEmpty() ? QStringLiteral(": > ") + shellQuote(fileName)
                         : shellCommandLine(words, {QStringLiteral(">"), fileName}));
    // True says that the script line was written; the file itself appears when the script runs.
    return true;
}

void ExportBuilder::removeFile(const QString &fileName, bool ignoreFailure)
{
    QStringList words = {QTx::builtinToolPath(QStringLiteral("fileremove"))};
    if (ignoreFailure)
        words.append(QStringLiteral("-f"));
    words.append(fileName);
    line(shellCommandLine(words));
}

void ExportBuilder::beginJob(ProjectElement *, const QString &, unsigned, int serial, const std::vector<int> &waitsFor)
{
    // Job 3 waiting for jobs 1 and 2 gives "# job 3 wait 1 2", a comment to the shell, which still
    // runs the lines in order.
    QString mark = QStringLiteral("# job ") + QString::number(serial);
    if (!waitsFor.empty()) {
        mark += QStringLiteral(" wait");
        for (int job : waitsFor)
            mark += QLatin1Char(' ') + QString::number(job);
    }
    line(mark);
}
