// The compilation database of a project or solution, and the same commands for clangd.
#include "AtomicFile.h"
#include "DirectoryCreation.h"
#include "FileNameClasses.h"
#include "ProjectElement.h"
#include "StandardProjectSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {
// The text has to go through appendEscapedString: a raw quote or backslash in a path or argument
// would end or change the JSON string.
void appendString(QString &out, const QString &text)
{
    out += QLatin1Char('"');
    appendEscapedString(out, text);
    out += QLatin1Char('"');
}

// An empty list gives "[]", and the comma goes before each item but the first, so none trails.
void appendStringArray(QString &out, const QStringList &items)
{
    out += QLatin1Char('[');
    for (int i = 0; i < items.size(); ++i) {
        if (i)
            out += QLatin1Char(',');
        appendString(out, items[i]);
    }
    out += QLatin1Char(']');
}

// One compilation-database entry; without an "arguments" member when the list is empty.
QString compileCommandEntry(const QString &file, const QString &directory, const QStringList &arguments,
                            const QString &output)
{
    QString entry = QStringLiteral("{\"file\":");
    appendString(entry, file);
    entry += QStringLiteral(",\"directory\":");
    appendString(entry, directory);
    if (!arguments.isEmpty()) {
        entry += QStringLiteral(",\"arguments\":");
        // Each argument is its own string: readers never split one again at blanks or quotes.
        appendStringArray(entry, arguments);
    }
    entry += QStringLiteral(",\"output\":");
    appendString(entry, output);
    return entry + QLatin1Char('}');
}
} // namespace

// Writes entries separated by commas but no brackets, which are the caller's job. The caller also
// owns the flag for the first entry and passes the same one to every call, so the entries of
// several projects join into one array.
void StandardProjectSystem::writeCompileCommands(QTextStream &stream, ProjectElement *element,
                                                 const QString &configuration, bool &first)
{
    const QString directory = baseDirectory(element);
    const QList<ProjectElement *> files = isFile(element) ? QList<ProjectElement *>{element} : fileElements(element);
    for (ProjectElement *file : files) {
        // Skipped before the comma is written, so a file without a command leaves no gap in the
        // array.
        if (!hasCompileCommand(file, configuration, 0))
            continue;
        const QString path = getAbsoluteFilePath(file, configuration);
        const QString projectDirectory = baseDirectory(projectOf(file));
        // The command names its input relative to the file's own project: with the project in
        // /work/app, /work/app/src/a.c becomes src/a.c. Without a project folder the full path is
        // used instead.
        QString relative = QDir(projectDirectory).relativeFilePath(path);
        if (projectDirectory.isEmpty() || relative.isEmpty())
            relative = path;
        if (!first)
            stream << ',';
        first = false;
        stream << compileCommandEntry(path, directory,
                                      QStringList{QStringLiteral("clang")} + compileArguments(file, configuration) +
                                          QStringList{relative},
                                      outputFilePath(file, configuration, true));
    }
}

// Without an element it covers every project of the solution, and with neither it still writes a
// valid empty array, "[]". The result is true only when the whole text has been written and
// committed.
bool StandardProjectSystem::writeCompileCommandsFile(const QString &filePath, const QString &configuration,
                                                     ProjectElement *element, bool base)
{
    QString text;
    QTextStream stream(&text);
    bool first = true;
    // The qualified call stays with this class's own version, while the plain one can reach an
    // override in a derived class.
    const auto write = [&](ProjectElement *target) {
        if (base)
            StandardProjectSystem::writeCompileCommands(stream, target, configuration, first);
        else
            writeCompileCommands(stream, target, configuration, first);
    };
    stream << '[';
    if (element)
        write(element);
    else if (solution)
        for (ProjectElement *project : projectElementsOf(solution))
            write(project);
    stream << ']';
    // The text is read directly below, so nothing may remain in the stream by then.
    stream.flush();
    const QByteArray bytes = text.toUtf8();
    // Through a temporary file: a reader never meets half a database.
    AtomicFile file(filePath);
    // The order matters: a failed open or a short write stops the chain before the commit.
    return file.open(0644) && file.write(bytes.constData(), size_t(bytes.size())) && file.commit();
}

// Returns the path of the database written, or an empty string when the folder or the file could
// not be made.
QString StandardProjectSystem::exportCompilationDatabase(ProjectElement *element, const QString &configuration,
                                                         bool base)
{
    QString path;
    // A solution's database lies beside it, so app.sln would give app.sln.json. The null test
    // keeps a missing element from passing for a solution that is missing too.
    if (element && element == solution) {
        path = solutionFileName() + QStringLiteral(".json");
    } else {
        const QString name = expandMacros(element, namedPropertyValue(element, "compilation_database_file", configuration),
                                          configuration);
        // A relative name from the property is placed under the element's base directory, not the
        // process's current one.
        path = QDir::isAbsolutePath(name) ? name : baseDirectory(element) + QLatin1Char('/') + name;
    }
    path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!QTx::makePath(QFileInfo(path).absoluteDir()))
        return QString();
    // The solution is passed as null, which writeCompileCommandsFile takes to mean all its
    // projects.
    return writeCompileCommandsFile(path, configuration, element == solution ? nullptr : element, base) ? path
                                                                                                       : QString();
}

// Builds one JSON object keyed by source path. The active project goes first because the first
// command written for a path is kept: a file shared by two projects gets the active project's
// arguments.
QString StandardProjectSystem::clangdCompilationCommands(const QString &configuration, ProjectElement *activeProject)
{
    QString text = QStringLiteral("{");
    QSet<QString> written;
    if (activeProject)
        appendClangdCompilationCommands(text, activeProject, configuration, written);
    if (solution)
        for (ProjectElement *project : projectElementsOf(solution))
            if (project != activeProject)
                appendClangdCompilationCommands(text, project, configuration, written);
    return text + QLatin1Char('}');
}

// The set of written paths is shared by all calls for one object and does two jobs: it keeps a
// path from appearing twice as a key, and, being non-empty, it shows that a comma is due, even
// when the earlier entry came from another project.
void StandardProjectSystem::appendClangdCompilationCommands(QString &text, ProjectElement *project,
                                                            const QString &configuration, QSet<QString> &written)
{
    for (ProjectElement *file : indexedSourceFiles(project, configuration)) {
        const QString path = getAbsoluteFilePath(file, configuration);
        if (written.contains(path))
            continue;
        if (!written.isEmpty())
            text += QLatin1Char(',');
        appendString(text, path);
        text += QStringLiteral(":{\"workingDirectory\":");
        appendString(text, baseDirectory(projectOf(file)));
        text += QStringLiteral(",\"compilationCommand\":");
        // Unlike a database entry, neither the source file nor an output is added here, as the key
        // already names the file.
        appendStringArray(text, QStringList{QStringLiteral("clang")} + compileArguments(file, configuration));
        text += QLatin1Char('}');
        written.insert(path);
    }
}
