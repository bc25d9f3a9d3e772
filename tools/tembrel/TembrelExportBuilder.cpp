/*
 * Turns the engine's step operations into lines of a bash script on standard output. beginStep
 * only notes configuration and project; the command that follows compares them and its directory
 * with the last ones written, and adds a heading or a "cd" where they differ. The lines therefore
 * depend on those before them and have to be written in the order in which they are to run. File
 * names, directories and command words are quoted for the shell.
 */
#include "TembrelExportBuilder.h"
#include "ShellWords.h"

#include "BuiltinToolPath.h"
#include "HException.h"
#include "ProjectSystemBuilder.h"
#include "StandardProjectSystem.h"

#include <cstdio>

namespace {
// A name in a comment line: a line end would end the comment and make the rest of the name a
// command, so line ends become blanks.
QString commentWord(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
}
} // namespace

TembrelExportBuilder::TembrelExportBuilder(ProjectSystemBuilder *owner, bool parallel, bool numbered,
                                           bool projectNames)
    : owner(owner), parallel(parallel), numbered(numbered), projectNames(projectNames)
{
}

void TembrelExportBuilder::writeHeader()
{
    // A failed step stops the script, as it stops the build.
    write(QStringLiteral("#!/bin/bash\nset -e\n"));
}

// Nothing is checked here: the caller of the export looks at the state of stdout once, at the end.
void TembrelExportBuilder::write(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void TembrelExportBuilder::beginStep(ProjectElement *element, const QString &, const QString &stepConfiguration,
                                     int)
{
    configuration = stepConfiguration;
    // An element that is no project leaves the last project's name in place.
    if (StandardProjectSystem::isProject(element))
        projectName = StandardProjectSystem::elementName(element);
}

void TembrelExportBuilder::runCommand(const QString &workingDirectory, const QStringList &arguments,
                                      const QString &outputFile)
{
    runRedirectedCommand(workingDirectory, arguments, QStringList(), outputFile);
}

void TembrelExportBuilder::runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                                                const QStringList &redirections, const QString &)
{
    // The heading's text, for example "Debug" or, with project names, "Debug - app".
    QString group = configuration;
    if (projectNames && !projectName.isEmpty())
        group += QStringLiteral(" - ") + projectName;
    if (group != lastGroup) {
        if (!numbered) {
            if (!group.isEmpty())
                write(QStringLiteral("\n"));
            write(QStringLiteral("# [") + commentWord(group) + QStringLiteral("]\n"));
        }
        lastGroup = group;
        // Forgetting the directory makes the new group write its own "cd", even when it stays in
        // the same place. This happens in numbered scripts too, which show no heading.
        lastDirectory.clear();
    }
    if (workingDirectory != lastDirectory) {
        write(QStringLiteral("cd ") + shellQuote(workingDirectory) + QStringLiteral(" || exit\n"));
        lastDirectory = workingDirectory;
    }
    // Has to stay ahead of arguments.front(), which needs at least one word.
    if (arguments.isEmpty())
        return;
    QStringList words = arguments;
    const QString &program = arguments.front();
    // The parallel export leaves these two program names bare; other programs, and these in other
    // exports, are written with their tool path.
    const bool bare = parallel && (program == QLatin1String("dirmake") || program == QLatin1String("fileremove"));
    if (!bare)
        words.front() = QTx::builtinToolPath(program);
    // A first word such as MARK=1 stays the program the build runs, never an assignment.
    write(shellCommandLine(words, redirections) + QLatin1Char('\n'));
}

// The exception passes through the engine up to runTembrel, which prints the text and ends with
// status 1.
void TembrelExportBuilder::error(const QString &text)
{
    throw HException(text.toStdString());
}

bool TembrelExportBuilder::writeLines(const QString &fileName, const QStringList &lines)
{
    // Without lines no command is written, so the script does not create or empty the file.
    if (lines.isEmpty())
        return true;
    // One command writes the whole file, each line a quoted word, so no line is read by the shell.
    QString command = QStringLiteral("printf '%s\\n'");
    // printf repeats its format for each argument, so the lines a and b become two lines of the
    // file from one command.
    for (const QString &line : lines)
        command += QLatin1Char(' ') + shellQuote(line);
    write(command + QStringLiteral(" > ") + shellQuote(fileName) + QLatin1Char('\n'));
    return true;
}

void TembrelExportBuilder::removeFile(const QString &fileName, bool ignoreFailure)
{
    const QString program = parallel ? QStringLiteral("fileremove") : QTx::builtinToolPath(QStringLiteral("fileremove"));
    write(shellQuote(program) + (ignoreFailure ? QStringLiteral(" -f ") : QStringLiteral(" ")) + shellQuote(fileName) +
          QLatin1Char('\n'));
}

// Writes the job's number and those it waits for: serial 7 waiting for 3 and 5 gives "# 7 wait 3
// 5", and without any to wait for "# 7".
void TembrelExportBuilder::beginJob(ProjectElement *, const QString &, unsigned, int serial,
                                    const std::vector<int> &waitsFor)
{
    if (!numbered)
        return;
    QString mark = QStringLiteral("# ") + QString::number(serial);
    if (!waitsFor.empty()) {
        mark += QStringLiteral(" wait");
        for (int number : waitsFor)
            mark += QLatin1Char(' ') + QString::number(number);
    }
    write(mark + QLatin1Char('\n'));
}
