// The solution's CMake file: the explorer keeps the region between the solution's two markers as
// the argument lists of the "app" target's commands and rewrites the file when files are added,
// created or removed or the compile options are edited.
#include "CMakeListsDialog.h"
#include "MyNewFileTemplate.h"
#include "NewFileDialog.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <base/core/Path.h>
#include <base/core/StringHelpers.h>
#include <editor/documents/Edit.h>
#include <gui/actions/Actions.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/q3/Q3TextEdit.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <project/import/CMakeArgumentLists.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>

namespace {

// The command heads in writeCMakeLists spell this target out again, so both places must change
// together, or the rewritten commands would not be recognised at the next load.
const QString kTarget = QStringLiteral("app");

// Parentheses are deliberately not word characters: "target_sources(app" splits into
// "target_sources", "(" and "app", the sequence loadCMakeLists looks for.
bool isCMakeWordCharacter(QChar c)
{
    static const QString others = QStringLiteral("_.$/\\~=+[]*?-!^:{}");
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || others.contains(c);
}

// The tokens of the region that starts at `from`. A word may run on past `to`; one that reaches the
// end of the text ends the split unkept. A comment (to the end of its line) and a quoted argument,
// with the word it is glued to, stay one token each, so that writing the tokens one per line keeps
// their meaning.
QStringList cmakeTokens(const QString &text, int from, int to)
{
    QStringList tokens;
    int i = from;
    while (i < to) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('#')) {
            int end = text.indexOf(QLatin1Char('\n'), i);
            // The token stops before the newline, which the main loop then skips as space, and it
            // is cut at the region's end when no newline comes sooner.
            end = end < 0 || end > to ? to : end;
            tokens.append(text.mid(i, end - i));
            i = end;
            continue;
        }
        if (!isCMakeWordCharacter(c) && c != QLatin1Char('"')) {
            tokens.append(QString(c));
            ++i;
            continue;
        }
        const int start = i;
        // Quoted stretches are taken whole, spaces included, and the word goes on behind them:
        // -DNAME="a b" is one token, not two.
        while (i < text.size() && (isCMakeWordCharacter(text.at(i)) || text.at(i) == QLatin1Char('"'))) {
            if (text.at(i) == QLatin1Char('"')) {
                int close = ++i;
                // A backslash skips the character after it too, so \" does not close the argument.
                // With no closing quote the index runs past the end of the text, which the size
                // check after the loop catches.
                while (close < text.size() && text.at(close) != QLatin1Char('"'))
                    close += text.at(close) == QLatin1Char('\\') ? 2 : 1;
                i = close + 1;
            } else {
                ++i;
            }
        }
        if (i >= text.size())
            break;
        tokens.append(text.mid(start, i - start));
    }
    return tokens;
}

// The head names the command, the target and the keyword: "target_sources(app PRIVATE ".
QString managedLine(const char *head, const QStringList &arguments)
{
    // With the arguments a.c and b.c the sources' head gives "target_sources(app PRIVATE a.c
    // b.c)".
    return QLatin1String(head) + arguments.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Without both markers nothing tells the managed text from the user's.
bool hasRegion(const ProjectWindow *window)
{
    // loadCMakeLists sets the prefix when it finds the start marker and the suffix when it finds
    // the end marker behind it, so this holds only after a load that found both.
    return !window->cmakeStartSection.isEmpty() && !window->cmakeEndSection.isEmpty() &&
           window->cmakePrefix.contains(window->cmakeStartSection) &&
           window->cmakeSuffix.startsWith(window->cmakeEndSection) && !window->cmakeSuffix.isEmpty();
}

// Null without a main window, so callers test the result before using it.
Edit *openEditorOf(const QString &path)
{
    return corvelWindow ? corvelWindow->findEdit(Path(path)) : nullptr;
}

QString relativeToDirectory(const QString &directory, const QString &file)
{
    return Path::relativeOrAbsolutePath(directory, file);
}

// A relative name is taken from the solution's directory, not from wherever the IDE was started.
QString cmakeListsFile(StandardProjectSystem *system)
{
    const QString name = StandardProjectSystem::getAttribute(system->solution, QStringLiteral("cmakelists_file_name"));
    return name.isEmpty() || QFileInfo(name).isAbsolute() ? name
                                                           : system->getSolutionDirectory() + QLatin1Char('/') + name;
}

} // namespace

// The attribute holds the names on the way down to the project's row, separated by semicolons:
// "Apps;Demo" looks for Demo below Apps. Null means there is no solution, no such attribute or no
// matching row.
ProjectElementItem *ProjectWindow::attachCMakeListsPath()
{
    StandardProjectSystem *system = projectSystem();
    if (!system || !system->solution)
        return nullptr;
    ProjectElement *solution = system->solution;
    const QStringList names = StandardProjectSystem::getAttribute(solution, QStringLiteral("cmakelists_project"))
                                  .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return nullptr;
    auto *found = dynamic_cast<ProjectElementItem *>(
        findItemByPath(dynamic_cast<ProjectItem *>(list->firstChild()), names, 0));
    // cmakeListsOf reads this path back from the row, and through it the commands that add, remove
    // and edit learn which file to work on.
    if (found)
        found->setPath(Path(cmakeListsFile(system)));
    return found;
}

// Rebuilds everything kept about the file from what is on disk, so changes held only in the lists
// are lost. Early returns leave the region incomplete, which hasRegion reports and which stops any
// later write.
void ProjectWindow::loadCMakeLists()
{
    StandardProjectSystem *system = projectSystem();
    if (!system || !system->solution)
        return;
    ProjectElement *solution = system->solution;
    const QString fileName = cmakeListsFile(system);
    cmakeStartSection = StandardProjectSystem::getAttribute(solution, QStringLiteral("cmakelists_start_section"));
    cmakeEndSection = StandardProjectSystem::getAttribute(solution, QStringLiteral("cmakelists_end_section"));
    attachCMakeListsPath();
    // The old state goes before the file is opened; otherwise a file that can't be read would
    // leave the previous text in place, and a later write could put it into the wrong file.
    cmakePrefix.clear();
    cmakeListsLatin1 = false;
    cmakeSuffix.clear();
    for (QStringList *each : {&cmakeSources, &cmakeDefinitions, &cmakeIncludeDirectories, &cmakeOptions, &cmakeOther})
        each->clear();

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QByteArray bytes = file.readAll();
    // The text ends at the first NUL byte; what follows is neither parsed nor kept in the suffix.
    if (const int nul = bytes.indexOf('\0'); nul >= 0)
        bytes.truncate(nul);
    // The encoding is remembered so that writeCMakeLists can give the file back in the one it had.
    cmakeListsLatin1 = !isUtf8Text(bytes);
    const QString text = cmakeListsLatin1 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);

    // Without the start marker there is no region: the end marker alone marks nothing.
    const int start = cmakeStartSection.isEmpty() ? -1 : text.indexOf(cmakeStartSection);
    if (start < 0)
        return;
    // The prefix includes the start marker and the suffix starts with the end marker, so writing
    // the two back keeps both markers. The end marker is searched for behind the start marker, so
    // an earlier occurrence does not count.
    const int regionStart = start + cmakeStartSection.size();
    cmakePrefix = text.left(regionStart);
    const int end = text.indexOf(cmakeEndSection, regionStart);
    if (end < 0)
        return;
    cmakeSuffix = text.mid(end);

    const QStringList tokens = cmakeTokens(text, regionStart, end);
    const struct {
        const char *command;
        QStringList *arguments;
    } commands[] = {{"target_sources", &cmakeSources},
                    {"target_compile_definitions", &cmakeDefinitions},
                    {"target_include_directories", &cmakeIncludeDirectories},
                    {"target_compile_options", &cmakeOptions}};
    // Walks the tokens once: a recognised command hands its arguments to its list, and any other
    // token goes to cmakeOther in its original order.
    for (auto position = tokens.cbegin(); position != tokens.cend();) {
        QStringList *arguments = nullptr;
        for (const auto &each : commands)
            if (*position == QLatin1String(each.command))
                arguments = each.arguments;
        auto after = position + 1;
        // A command for another target or without PRIVATE stays as it is, among the other tokens.
        if (arguments && after != tokens.cend() && *after == QLatin1String("(") && ++after != tokens.cend() &&
            *after == kTarget && after + 1 != tokens.cend() && *(after + 1) == QLatin1String("PRIVATE")) {
            // Here "after" stands on the target name, with PRIVATE behind it; the walk resumes
            // from wherever "after" stands once the arguments are collected.
            collectPrivateArguments(tokens, after, *arguments);
            position = after;
            continue;
        }
        // Only one token moves at a time. For "target_sources(lib PRIVATE x.c)" the command name
        // goes first, and the five tokens behind it follow in later rounds, so the command stays
        // complete.
        cmakeOther.append(*position++);
    }
}

// Writes the lists as they are in memory without reading the file again, so callers go through
// refreshCMakeLists first; otherwise edits made to the file since the last load would be
// overwritten.
void ProjectWindow::writeCMakeLists(const Path &path)
{
    if (!hasRegion(this)) {
        emit message(QStringLiteral("%1 has no region between \"%2\" and \"%3\"; it was not changed")
                         .arg(path.toString(), cmakeStartSection, cmakeEndSection));
        return;
    }
    // The sources command is written even with an empty list, while the other three are left out
    // when they have no arguments.
    QStringList managed{managedLine("target_sources(app PRIVATE ", cmakeSources)};
    if (!cmakeDefinitions.isEmpty())
        managed.append(managedLine("target_compile_definitions(app PRIVATE ", cmakeDefinitions));
    if (!cmakeIncludeDirectories.isEmpty())
        managed.append(managedLine("target_include_directories(app PRIVATE ", cmakeIncludeDirectories));
    if (!cmakeOptions.isEmpty())
        managed.append(managedLine("target_compile_options(app PRIVATE ", cmakeOptions));
    // The prefix ends right at the start marker, hence the newline before the first command. The
    // managed commands come first and the other tokens follow, one per line. Blank lines do not
    // pile up over repeated rewrites, because the tokenizer drops white space.
    QString text = cmakePrefix + QLatin1Char('\n') + managed.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (!cmakeOther.isEmpty())
        text += cmakeOther.join(QLatin1Char('\n'));
    text += QLatin1Char('\n') + cmakeSuffix;

    // A name Latin-1 cannot hold would be lost: such a file goes over to UTF-8, as CMake reads it.
    const bool latin1 = cmakeListsLatin1 && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        // Latin-1 covers the code points below 0x100: é (0xE9) fits, while the euro sign (0x20AC)
        // turns the whole file to UTF-8.
        return c.unicode() < 0x100;
    });
    // QSaveFile writes to a temporary file and replaces the real one only on commit, so a failed
    // write leaves the old file whole.
    QSaveFile file(path.toString());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) ||
        file.write(latin1 ? text.toLatin1() : text.toUtf8()) < 0 || !file.commit()) {
        emit message(QStringLiteral("Can't write %1").arg(path.toString()));
        return;
    }
    // Updated only after the commit, so a failed write does not change what is known about the
    // file on disk.
    cmakeListsLatin1 = latin1;
    // An open editor would otherwise go on showing the text from before the rewrite, and saving it
    // would undo the change.
    if (Edit *editor = openEditorOf(path.toString()))
        editor->load(path);
    // This triggers runCMake through the action that createActions connected.
    if (ideActions)
        ideActions->actionActivateByName(QStringLiteral("RunCMakeDialog"));
}

// Reloads the project only when the solution has a load_command attribute; for others a rewritten
// file has no further effect here.
void ProjectWindow::runCMake()
{
    StandardProjectSystem *system = projectSystem();
    if (!corvelWindow || !system || !system->solution ||
        system->solution->attribute(QStringLiteral("load_command")).isEmpty())
        return;
    // After the command that rewrote the file has ended: the load replaces every row.
    QTimer::singleShot(0, corvelWindow, &CorvelWindow::reloadProject);
}

// Finds the project row the item belongs to and fills both outputs only when it returns true. The
// directory is used as the base for relative sources, and callers add the slash themselves.
bool ProjectWindow::cmakeListsOf(ProjectItem *item, QString &path, QString &directory) const
{
    auto *project = dynamic_cast<ProjectElementItem *>(projectItemOf(item));
    if (!project || !project->hasCMakeListsPath())
        return false;
    path = project->path().toString();
    directory = project->path().directoryPath(false);
    return true;
}

// Answers from the list of the last load and does not read the file, so a change made on disk
// since then is not seen.
bool ProjectWindow::isListedInCMakeLists(ProjectItem *item) const
{
    QString path;
    QString directory;
    auto *row = dynamic_cast<ProjectElementItem *>(item);
    if (!row || !cmakeListsOf(item, path, directory))
        return false;
    const Path file = row->filePath();
    // A relative source is taken from the CMake file's directory: with /w/app, "src/a.c" is
    // compared as /w/app/src/a.c. An absolute one is compared as it stands.
    for (const QString &source : cmakeSources)
        if (Path(QFileInfo(source).isRelative() ? directory + QLatin1Char('/') + source : source) == file)
            return true;
    return false;
}

// The step before each change: it brings the lists up to date and returns false, after a message,
// when the file has no region to rewrite.
bool ProjectWindow::refreshCMakeLists(const QString &path)
{
    // Saving must come before loading, since the load reads from disk; unsaved edits would
    // otherwise be missing from the lists and then lost in the rewrite.
    if (Edit *editor = openEditorOf(path); editor && editor->isModified())
        editor->save();
    loadCMakeLists();
    if (hasRegion(this))
        return true;
    emit message(QStringLiteral("%1 has no region between \"%2\" and \"%3\"; it was not changed")
                     .arg(path, cmakeStartSection, cmakeEndSection));
    return false;
}

void ProjectWindow::appendCMakeSource(const QString &path, const QString &file)
{
    if (!refreshCMakeLists(path))
        return;
    // The name is stored relative to the CMake file's directory where possible, the same base that
    // isListedInCMakeLists and removeFileFromCMakeLists resolve it against.
    cmakeSources.append(relativeToDirectory(Path(path).directoryPath(false), file));
    writeCMakeLists(Path(path));
}

void ProjectWindow::addExistingFileToCMakeLists()
{
    QString path;
    QString directory;
    ProjectElementItem *row = currentProjectItem();
    if (!row || !cmakeListsOf(row, path, directory))
        return;
    const QString file =
        QFileDialog::getOpenFileName(corvelWindow ? static_cast<QWidget *>(corvelWindow) : this,
                                     QStringLiteral("Add File"), directory,
                                     QStringLiteral("C/C++ Files (*.c *.cpp *.cxx *.cc);;All Files(*)"));
    // A cancelled dialog returns an empty name, and then the file is neither read nor written.
    if (!file.isEmpty())
        appendCMakeSource(path, file);
}

void ProjectWindow::addNewFileToCMakeLists()
{
    QString path;
    QString directory;
    ProjectElementItem *row = currentProjectItem();
    if (!row || !cmakeListsOf(row, path, directory))
        return;
    QWidget *parent = corvelWindow ? static_cast<QWidget *>(corvelWindow) : this;
    // A missing icon gives an empty pixmap, so the template is still offered.
    auto icon = [](const char *name) {
        const QIcon *found = iconPixmap(QLatin1String(name));
        return found ? found->pixmap(16, 16) : QPixmap();
    };
    MyNewFileTemplate c(parent, QStringLiteral("C"), QStringLiteral("C File"), QStringLiteral("Creates a C source file."),
                        QStringLiteral("c"), icon("FileTypeC"));
    MyNewFileTemplate cpp(parent, QStringLiteral("C++"), QStringLiteral("C++ File"),
                          QStringLiteral("Creates a C++ source file."), QStringLiteral("cpp"), icon("FileTypeCpp"));
    NewFileDialog dialog(parent, row);
    dialog.addTemplate(&c);
    dialog.addTemplate(&cpp);
    dialog.populateAndExec();
    // A template that was not used has an empty last file name. Each one that was used makes its
    // own pass of reading, appending and writing, so the second starts from the result of the
    // first.
    for (const MyNewFileTemplate *used : {&c, &cpp})
        if (!used->lastFileName().isEmpty())
            appendCMakeSource(path, used->lastFileName());
}

void ProjectWindow::removeFileFromCMakeLists()
{
    QString path;
    QString directory;
    ProjectElementItem *row = currentProjectItem();
    // The refresh stands last in the condition, so an editor is saved and the file read only when
    // the row is a file that belongs to a project with a CMake file.
    if (!row || row->itemKind() != ProjectItem::File || !cmakeListsOf(row, path, directory) ||
        !refreshCMakeLists(path))
        return;
    const Path file = row->filePath();
    for (int i = 0; i < cmakeSources.size(); ++i) {
        const QString &source = cmakeSources.at(i);
        if (Path(QFileInfo(source).isRelative() ? directory + QLatin1Char('/') + source : source) == file) {
            // The removal shifts the later entries and invalidates the reference "source", so the
            // loop is left at once. Only the entry goes; the source file itself stays on disk.
            cmakeSources.removeAt(i);
            writeCMakeLists(Path(path));
            return;
        }
    }
}

void ProjectWindow::editCMakeListsOptions()
{
    QString path;
    QString directory;
    ProjectElementItem *row = currentProjectItem();
    // The refresh comes before the dialog, so its boxes start from what the file says now.
    // Cancelling leaves the lists and the file as the refresh left them.
    if (!row || !cmakeListsOf(row, path, directory) || !refreshCMakeLists(path))
        return;
    CMakeListsDialog dialog(corvelWindow ? static_cast<QWidget *>(corvelWindow) : this, cmakeDefinitions,
                            cmakeIncludeDirectories, cmakeOptions);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // One entry per line, empty lines dropped. Entries are later joined with spaces, so a line "A
    // B" without quotes comes back as two arguments at the next load. An emptied box makes
    // writeCMakeLists leave that command out.
    cmakeDefinitions = dialog.definitionsEdit->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    cmakeIncludeDirectories = dialog.includeDirectoriesEdit->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    cmakeOptions = dialog.optionsEdit->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    writeCMakeLists(Path(path));
}
