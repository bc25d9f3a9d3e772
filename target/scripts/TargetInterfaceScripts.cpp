// Target event scripts: finding and caching the target script file, composing and running the
// event scripts, and the project properties that hold them.
#include "TargetScriptPropertyClasses.h"

#include "base/core/HException.h"
#include "base/core/InstallDirectories.h"
#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "project/StandardProjectSystem.h"
#include "project/elements/ProjectElement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Looks for a project file of kind "Target Script" first and takes a "Reset Script" only if there
// is none. The result is empty without a project or without either file, and callers then turn to
// the target_script_file property.
QString TargetInterface::targetScriptFilePath()
{
    if (!projectSystem || !project)
        return QString();
    for (const char *kind : {"Target Script", "Reset Script"})
        if (ProjectElement *file = projectSystem->findFile(project, configuration, kind))
            return projectSystem->getAbsoluteFilePath(file, configuration);
    return QString();
}

// Returns the text and hands back in path the file it came from. If neither the project nor the
// property names a file, both are empty, which is not an error: the caller's script then runs on
// its own.
QString TargetInterface::loadTargetScriptText(QString &path, bool quiet)
{
    path = targetScriptFilePath();
    if (path.isEmpty())
        path = getProjectProperty("target_script_file", true);
    if (path.isEmpty())
        return QString();
    if (!quiet)
        helperFunctions->message("Loading target script file " + QFileInfo(path).fileName(), 0);
    // The path text is the key: a target whose script setting names another file reads that one.
    return readCachedTextFile(scriptFileCache, path, path);
}

// The script file's text is put in front of the event script, so that the script can use what the
// file defines. The line break between them keeps a last line without one from running into the
// script.
bool TargetInterface::runTargetScript(const QString &groupTitle, const QString &scriptText, bool quiet,
                                      const QString &logName)
{
    QString path;
    const QString fileText = loadTargetScriptText(path, quiet);
    if (!quiet) {
        helperFunctions->beginGroup(groupTitle, false, false, false);
        helperFunctions->message("Executing " + logName + " script " + scriptText, 0);
    }
    // The result is held back so that the group opened above is closed whether the script
    // succeeded or not.
    const bool result = helperFunctions->runScript(fileText + "\n" + scriptText, path, logName);
    if (!quiet)
        helperFunctions->endGroup(QString());
    return result;
}

QStringList TargetInterface::executeScript(const QString &groupTitle, const QString &scriptText, bool quiet,
                                           const QStringList &arguments)
{
    QString path;
    const QString fileText = loadTargetScriptText(path, quiet);
    if (!quiet) {
        helperFunctions->beginGroup(groupTitle, false, false, false);
        // An empty title suppresses only this message; the group is still opened and has to be
        // closed below.
        if (!groupTitle.isEmpty())
            helperFunctions->message("Executing script " + scriptText, 0);
    }
    const QStringList result = helperFunctions->runScriptWithResult(fileText + "\n" + scriptText, path, arguments);
    if (!quiet)
        helperFunctions->endGroup(QString());
    return result;
}

// An event without a script counts as a success, and the script file is not even loaded for it. A
// false result can therefore come only from runScript.
bool TargetInterface::runEventScript(const char *propertyName, const QString &groupTitle, const QString &logName)
{
    const QString script = getProjectProperty(propertyName, false);
    if (script.isEmpty())
        return true;
    return runTargetScript(groupTitle, script, false, logName);
}

// The same script runs in both cases; forDownload changes nothing but the title shown for the
// group.
bool TargetInterface::reset(bool forDownload)
{
    return runEventScript("target_reset_script",
                          forDownload ? "Preparing target for download" : "Preparing target for user application",
                          "Reset");
}

// Lets a caller tell a missing script from one that succeeded, since debugInterfaceReset returns
// true for both.
bool TargetInterface::hasDebugInterfaceResetScript()
{
    return !getProjectProperty("target_debug_interface_reset_script", false).isEmpty();
}

bool TargetInterface::debugInterfaceReset()
{
    return runEventScript("target_debug_interface_reset_script", "Executing debug interface reset script",
                          "Debug Interface Reset");
}

bool TargetInterface::attachScript()
{
    return runEventScript("target_attach_script", "Executing attach script", "Attach");
}

bool TargetInterface::goScript()
{
    return runEventScript("target_go_script", "Executing run script", "Run");
}

bool TargetInterface::stopScript()
{
    return runEventScript("target_stop_script", "Executing stop script", "Stop");
}

bool TargetInterface::debugBeginScript()
{
    return runEventScript("target_debug_begin_script", "Executing debug begin script", "Debug Begin");
}

bool TargetInterface::debugEndScript()
{
    return runEventScript("target_debug_end_script", "Executing debug end script", "Debug End");
}

bool TargetInterface::connectScript()
{
    return runEventScript("target_connect_script", "Executing connect script", "Connect");
}

bool TargetInterface::disconnectScript()
{
    return runEventScript("target_disconnect_script", "Executing disconnect script", "Disconnect");
}

bool TargetInterface::loadBeginScript()
{
    return runEventScript("target_load_begin_script", "Executing load begin script", "Load Begin");
}

bool TargetInterface::loadEndScript()
{
    return runEventScript("target_load_end_script", "Executing load end script", "Load End");
}

void TargetInterface::registerScriptProperties(ProjectSystem *system)
{
    for (PropertyClass *propertyClass : TargetScriptPropertyClasses::classes())
        system->addPropertyClass(propertyClass, TargetScriptPropertyClasses::listed(propertyClass), 0);
}

// Turns a name used by a script into the path to open, or throws if it lies outside the permitted
// folders. Callers should open the returned path and not their own, because in the restricted case
// it is the resolved one that was compared.
QString TargetInterface::scriptFilePath(const QString &fileName)
{
    QString path = expandMacros(fileName);
    if (QFileInfo(path).isRelative() && projectSystem && project)
        path = QDir(projectSystem->projectDirectory(project)).filePath(path);
    if (scriptFileAccessUnrestricted)
        return path;
    // Links are followed before the comparison, so none leads a script out of its folders; a link in the
    // last place is one too, even when it points at nothing yet (opening it would create its target).
    const QFileInfo info(path);
    // A file that does not exist yet has no canonical path, so its folder is resolved and the name
    // appended. A link to nothing yields an empty string, which the loop below refuses.
    const QString resolved = info.exists() || info.isSymLink()
                                 ? info.canonicalFilePath()
                                 : QDir(info.absolutePath()).canonicalPath() + "/" + info.fileName();
    QStringList roots{QTx::installDirectory() + "/targets"};
    if (projectSystem && project)
        roots << projectSystem->projectDirectory(project);
    // The script file may lie outside the project, so its folder is added as a root and the files
    // beside it can be reached as well.
    const QString scriptFile = targetScriptFilePath().isEmpty() ? getProjectProperty("target_script_file", true)
                                                                : targetScriptFilePath();
    if (!scriptFile.isEmpty())
        roots << QFileInfo(scriptFile).absolutePath();
    for (const QString &root : roots) {
        const QString canonicalRoot = QDir(root).canonicalPath();
        // A root that does not exist has an empty canonical path, and the prefix would shrink to
        // "/" and match absolute paths everywhere, hence the first test. The added slash keeps the
        // root /work/app from admitting /work/app2/data.txt.
        if (!canonicalRoot.isEmpty() && !resolved.isEmpty() && resolved.startsWith(canonicalRoot + "/"))
            return resolved;
    }
    throw HException("Target script access to " + path.toStdString() +
                     " refused: it lies outside the project and target folders");
}
