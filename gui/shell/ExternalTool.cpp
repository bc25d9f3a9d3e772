#include "ExternalTool.h"
#include "ToolHost.h"

#include <base/core/SystemMacros.h>
#include <base/core/TextTransforms.h>
#include <build/builders/ToolProcess.h>
#include <build/log/BuildLog.h>
#include <project/StandardProjectSystem.h>
#include <project/buildsteps/CommandFragments.h>
#include <project/elements/ProjectElement.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// The tools file writes a command on a line of its own, indented: line breaks and tabs part words
// as blanks do.
QString commandText(QString text)
{
    for (QChar &c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return text;
}

const SystemMacros &hostMacros()
{
    static const SystemMacros none;
    const SystemMacros *macros = ToolHost::current()->systemMacros();
    return macros ? *macros : none;
}
}

ExternalTool::ExternalTool(const QPixmap &pixmap, QObject *parent, const char *name, const QString &message,
                           const QString &commands, const QString &match, const QString &output)
    : Tool(pixmap, parent, name), commands(commands), match(match), output(output)
{
    this->message = message;
}

bool ExternalTool::anyFileMatches(ProjectElement *element)
{
    if (element->kind == ProjectElement::File)
        return match.isEmpty()
               || QTx::matchesAnyWildcard(QTx::wildcardList(match),
                                          QFileInfo(element->fileName(configuration())).fileName());
    for (XMLNode *node = element->firstChild; node; node = node->nextSibling)
        if (auto *child = dynamic_cast<ProjectElement *>(node))
            if (anyFileMatches(child))
                return true;
    return false;
}

bool ExternalTool::isApplicable()
{
    if (element())
        return anyFileMatches(element());
    const QString url = bookmark().url();
    if (url.isEmpty())
        return false;
    return match.isEmpty() || QTx::matchesAnyWildcard(QTx::wildcardList(match), url);
}

void ExternalTool::prepareOutput()
{
    preparePage(text());
}

void ExternalTool::run(const QStringList &words, const QString &workingDirectory)
{
    ToolProcess process(log, ToolHost::current()->showCommandLines());
    process.runLogged(workingDirectory, words);
}

void ExternalTool::runOnFile()
{
    const QString path = bookmark().url();
    const QFileInfo file(path);
    MacroMap macros;
    macros.insert(QStringLiteral("InputPath"), path);
    macros.insert(QStringLiteral("InputBaseName"), file.path() + QLatin1Char('/') + file.completeBaseName());
    macros.insert(QStringLiteral("RelInputBaseName"), file.completeBaseName());
    const SystemMacros &system = hostMacros();
    QString outputPath;
    if (!output.isEmpty()) {
        outputPath = system.replaceMacros(macros, output, true, true);
        macros.insert(QStringLiteral("OutputPath"), outputPath);
    }
    const QStringList words = commandWords(commandText(commands), macros, {}, system);
    prepareOutput();
    log->beginGroup(message + QLatin1Char(' ') + path, 0);
    run(words, ToolHost::current()->solutionDirectory());
    if (!outputPath.isEmpty() && QFileInfo::exists(outputPath))
        ToolHost::current()->showOutputFile(outputPath);
    log->endGroup(QString(), QString());
    log->showFirstItem();
}

void ExternalTool::runOnElement(ProjectElement *file)
{
    StandardProjectSystem *system = file->projectSystem;
    QStringList options;
    MacroMap macros;
    if (system) {
        options = system->preprocessorOptions(file, configuration());
        macros = system->getMacros(file, configuration());
    }
    const PreprocessorOptionLists lists(options);
    lists.addMacros(macros);
    const SystemMacros &expander = system && system->systemMacros ? *system->systemMacros : hostMacros();
    const QStringList words = commandWords(commandText(commands), macros, lists.lists(), expander);
    if (itemCount && groupItem) {
        log->step(groupItem);
        QCoreApplication::processEvents();
    }
    ProjectElement *project = StandardProjectSystem::projectOf(file);
    const QString directory = system && project ? system->projectDirectory(project) : QString();
    log->beginGroup(message + QLatin1Char(' ') + QFileInfo(file->fileName(configuration())).fileName(), 0);
    run(words, directory);
    log->endGroup(QString(), QString());
    ++stepsDone;
}
