/*
 * Turns the calls a build makes on its builder into lines of text instead of running them. An
 * element's steps arrive as beginStep, commands and endStep; in a makefile the first one opens a
 * rule and the commands become its recipe. Commands pass through runRedirectedCommand to command,
 * where the words become one line. makefileLines drives a ProjectSystemBuilder with an exporter in
 * its slot, a fresh pair per project, and joins what was recorded. The order of calls matters,
 * since currentDirectory, currentElement and pendingTarget carry over from one call to the next.
 */
#include "ExportBuilder.h"
#include "BuildFlags.h"
#include "BuiltinToolPath.h"
#include "DiagnosticParser.h"
#include "ProjectSystemBuilder.h"
#include "ShellWords.h"
#include "StandardProjectSystem.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString kCommon = QStringLiteral("Common");

// A message inside a comment: a line end would end the comment and run the rest.
QString commentText(QString text)
{
    // Works on its own copy of the text. Each character is replaced singly, so "a\r\nb" becomes
    // "a", two blanks and "b".
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

bool hasLineEnd(const QStringList &words)
{
    for (const QString &word : words)
        if (word.contains(QLatin1Char('\n')) || word.contains(QLatin1Char('\r')))
            return true;
    return false;
}
} // namespace

ExportBuilder::ExportBuilder(ProjectSystemBuilder *owner, DiagnosticParser *parser, bool makefile)
    : owner(owner), parser(parser), makefile(makefile)
{
}

// Defined here, where DiagnosticParser is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
ExportBuilder::~ExportBuilder() = default;

bool ExportBuilder::makeCanHold(const QString &name)
{
    // Wildcards, pattern, archive-member, order-only, recipe and assignment marks, and line ends:
    // make reads them in a rule line, and a backslash does not reliably stop it.
    static const QString special = QStringLiteral(";|:*?[]%\\()=\n\r\t");
    // Blanks, "$" and "#" are left out of the set because makeWord can escape them: "my file.c"
    // passes, "a:b.c" does not. An empty name passes too.
    return std::none_of(name.begin(), name.end(), [](QChar c) { return special.contains(c); });
}

QString ExportBuilder::makeName(const QString &name)
{
    // The error does not end the call. The caller still gets a word for its line, and the $(error)
    // line written by error() is what stops make.
    if (!makeCanHold(name))
        error(QStringLiteral("the file name '") + name + QStringLiteral("' cannot be written into a makefile"));
    return makeWord(name);
}

QString ExportBuilder::makeWord(const QString &name)
{
    QString word;
    for (QChar c : name) {
        if (c == QLatin1Char('$'))
            word += QLatin1Char('$');
        else if (c == QLatin1Char(' ') || c == QLatin1Char('#'))
            word += QLatin1Char('\\');
        word += c;
    }
    return word;
}

void ExportBuilder::command(const QStringList &words, const QStringList &redirections, const QString &directory)
{
    // A script ignores the directory argument, because changeDirectory has already written the
    // "cd" line that this command runs under.
    if (!makefile) {
        append(shellCommandLine(words, redirections));
        return;
    }
    // A make recipe is one line: a line end inside a word cannot be written into it.
    if (hasLineEnd(words) || hasLineEnd(redirections)) {
        // The command is dropped whole and the error lines stand in its place, so no half of it
        // can reach the recipe.
        error(QStringLiteral("a command word holds a line end and cannot be written into a makefile"));
        return;
    }
    // Each recipe line runs in a shell of its own, started in make's directory.
    QString line = shellCommandLine(words, redirections);
    // With "&&" a failed "cd" also keeps the command from running in the wrong directory.
    if (!directory.isEmpty())
        line = shellCommandLine({QStringLiteral("cd"), QDir::cleanPath(directory)}) + QStringLiteral(" && ") + line;
    // make expands "$" before the shell reads the line.
    append(QLatin1Char('\t') + line.replace(QLatin1Char('$'), QStringLiteral("$$")));
}

void ExportBuilder::changeDirectory(const QString &directory)
{
    // A makefile gets its "cd" inside each recipe line instead. In a script the last directory is
    // remembered, so ten commands in one directory share a single "cd".
    if (makefile || directory.isEmpty() || directory == currentDirectory)
        return;
    append(shellCommandLine({QStringLiteral("cd"), QDir::cleanPath(directory)}));
    currentDirectory = directory;
}

void ExportBuilder::beginStep(ProjectElement *element, const QString &text, const QString &configuration, int flags)
{
    // A script needs no rules. Directory steps get none here, as makefileLines writes those from
    // the collected list. An element that has just ended a step keeps its open rule, so its next
    // commands extend the same recipe.
    if (!makefile || text.startsWith(QLatin1String("Creating Build Directories For")) || element == currentElement)
        return;
    StandardProjectSystem *system = owner->projectSystem();
    if (currentElement)
        append(QString());
    // Both names are made before the first line of the rule is appended, so an error about one of
    // them lands ahead of the rule and not inside it.
    const QString output = system->outputFilePath(element, configuration, true);
    const QString target = makeName(output);
    // Absolute: make runs the makefile from wherever it is, not from the element's directory.
    const QString source = makeName(system->getAbsoluteFilePath(element, configuration));
    if (StandardProjectSystem::isFile(element)) {
        // The file the compile writes, which is named after the object.
        const QString dependencies = system->dependencyFileName(element, configuration, output, true, false);
        // The leading "-" lets make carry on when the dependency file does not exist yet, as
        // before the first compile.
        append(QStringLiteral("-include ") + makeName(dependencies));
        append(target + QLatin1Char(':') + source);
        return;
    }
    QStringList inputs;
    // A file recorded by writeLines since the last such rule becomes an input here, so make
    // produces it before this target. It is cleared at once so that no later rule picks it up as
    // well.
    if (!pendingTarget.isEmpty())
        inputs.append(pendingTarget);
    pendingTarget.clear();
    // Absolute names; each object file itself when unity builds are off.
    system->buildInputs(element, configuration, true, unsigned(flags) & BuildFlag::NoUnityBuild, false, inputs);
    append(target + QLatin1Char(':') + source + (inputs.isEmpty() ? QString() : QStringLiteral("\\")));
    // With inputs a.o and b.o, the rule line and "a.o" end in a backslash and "b.o" does not. A
    // backslash after the last one would pull the first recipe line into the prerequisites.
    for (int i = 0; i < inputs.size(); ++i)
        append(QStringLiteral("  ") + makeName(inputs[i]) + (i + 1 < inputs.size() ? QStringLiteral("\\") : QString()));
}

void ExportBuilder::endStep(ProjectElement *element, const QString &)
{
    // Set when a step ends, so beginStep can tell a further step of the same element from the
    // start of another one.
    currentElement = element;
}

void ExportBuilder::runCommand(const QString &workingDirectory, const QStringList &arguments, const QString &)
{
    runRedirectedCommand(workingDirectory, arguments, QStringList(), QString());
}

void ExportBuilder::runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                                         const QStringList &redirections, const QString &)
{
    // The code below takes the first word, which an empty list does not have.
    if (arguments.isEmpty())
        return;
    // Matched against the bare tool name, so this has to come before builtinToolPath replaces the
    // first word.
    if (makefile && arguments.size() == 3 && arguments[0] == QLatin1String("dirmake") &&
        arguments[1] == QLatin1String("-p")) {
        // Several steps may ask for the same directory; keeping it once gives it one rule in this
        // export.
        if (!directories.contains(arguments[2]))
            directories.append(arguments[2]);
        return;
    }
    changeDirectory(workingDirectory);
    QStringList words = arguments;
    words.front() = QTx::builtinToolPath(words.front());
    if (!makefile)
        words.front() = QDir::cleanPath(words.front());
    command(words, redirections, workingDirectory);
}

void ExportBuilder::error(const QString &text)
{
    append(QStringLiteral("# ERROR occurred ") + commentText(text));
    // A makefile holding a name make cannot read would build something else: make stops as it reads.
    if (makefile)
        append(QStringLiteral("$(error an export step failed, see the line above)"));
}

DiagnosticParser *ExportBuilder::diagnosticParser()
{
    // Lent, not handed over: the exporter still owns it. Null when makefileLines was called
    // without newParser.
    return parser.get();
}

bool ExportBuilder::writeLines(const QString &fileName, const QStringList &content)
{
    // In a makefile the written file gets a rule of its own with no prerequisites, and the
    // commands below form its recipe. pendingTarget then ties it to the next rule that is not for
    // a single file.
    if (makefile) {
        append(QString());
        pendingTarget = fileName;
        append(makeName(fileName) + QLatin1Char(':'));
    }
    command({QStringLiteral("mkdir"), QStringLiteral("-p"), QStringLiteral("--"), QFileInfo(fileName).absolutePath()},
            QStringList(), QString());
    // With no lines there is no printf to create the file, so ":" with a redirection makes it
    // empty.
    if (content.isEmpty())
        command({QStringLiteral(":")}, {QStringLiteral(">"), fileName}, QString());
    // printf, not echo: echo reads backslashes in the text.
    for (int i = 0; i < content.size(); ++i)
        command({QStringLiteral("printf"), QStringLiteral("%s\\n"), content[i]},
                {i == 0 ? QStringLiteral(">") : QStringLiteral(">>"), fileName}, QString());
    // Nothing is written during the export, so there is no failure to report.
    return true;
}

void ExportBuilder::removeFile(const QString &fileName, bool ignoreFailure)
{
    QStringList words = {QStringLiteral("fileremove")};
    if (ignoreFailure)
        words.append(QStringLiteral("-f"));
    words.append(fileName);
    // Going through runCommand gets the tool name resolved like that of other commands; the empty
    // directory means no "cd".
    runCommand(QString(), words, QString());
}

QStringList ExportBuilder::makefileLines(StandardProjectSystem *system, ProjectElement *element,
                                         const QString &configuration, bool noUnityBuild,
                                         const std::function<DiagnosticParser *()> &newParser)
{
    const unsigned flags = BuildFlag::Rebuild | BuildFlag::Quiet | BuildFlag::KeepGoing | BuildFlag::Export |
                           (noUnityBuild ? BuildFlag::NoUnityBuild : 0);
    QStringList header = {QStringLiteral("all: \\")};
    QStringList rules;
    QList<ProjectElement *> projects = system->projectsInBuildOrder(element, configuration);
    if (StandardProjectSystem::isProject(element))
        system->appendInBuildOrder(element, configuration, projects);
    // A new engine and exporter per project keep directories, pending targets and the current
    // element of one project out of the next one's rules.
    for (ProjectElement *project : projects) {
        ProjectSystemBuilder engine(system);
        ExportBuilder exporter(&engine, newParser ? newParser() : nullptr, true);
        Idler idler;
        Builder *slot[] = {&exporter};
        engine.build(project, configuration, 1, slot, &idler, flags, false, false);
        for (const QString &directory : exporter.directories)
            header.append(QStringLiteral("  ") + exporter.makeName(directory) + QLatin1Char('\\'));
        header.append(QStringLiteral("  ") + exporter.makeName(system->outputFilePath(project, configuration, true)) +
                      QLatin1Char('\\'));
        // Taken after the header names are made, since makeName may have added error lines to the
        // same list. Clearing it lets the exporter build the directory rules separately, and these
        // then go in front of the recorded ones.
        const QStringList recorded = exporter.lines;
        exporter.lines.clear();
        for (const QString &directory : exporter.directories) {
            exporter.append(exporter.makeName(directory) + QLatin1Char(':'));
            exporter.command({QTx::builtinToolPath(QStringLiteral("dirmake")), QStringLiteral("-p"), directory},
                             QStringList(), QString());
        }
        rules += exporter.lines + recorded;
    }
    // Every line of "all" ends in a backslash, so this empty line ends the list; without it the
    // first rule would be read as more prerequisites.
    header.append(QString());
    return header + rules;
}

QString ExportBuilder::makefilePath(StandardProjectSystem *system, ProjectElement *element)
{
    QString name = StandardProjectSystem::elementName(element);
    // A slash left in the name would point into a subdirectory: "libs/core" has to give
    // "libs_core.mak".
    name.replace(QLatin1Char('\\'), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'));
    // The solution has no base directory of its own: its makefile went to "/" + name.
    const QString directory =
        element == system->solution ? system->getSolutionDirectory() : system->baseDirectory(element);
    return directory + QLatin1Char('/') + name + QStringLiteral(".mak");
}
