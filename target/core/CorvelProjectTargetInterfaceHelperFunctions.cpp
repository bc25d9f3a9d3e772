#include "CorvelProjectTargetInterfaceHelperFunctions.h"

#include "build/log/BuildLog.h"
#include "build/log/BuildLogItem.h"
#include "script/hosts/ScriptSystem.h"

#include <QCoreApplication>

namespace {

// Echoes the text as plain output; the other bits are the log's item flags.
constexpr int PlainOutput = 0x10000000;
constexpr int ErrorFlag = 4;
// The kind of script file that defines the functions a target's scripts call.
const QString TargetGroup = QStringLiteral("Target");

} // namespace

CorvelProjectTargetInterfaceHelperFunctions::CorvelProjectTargetInterfaceHelperFunctions(
    BuildLog *messageLog, BuildLog *log, StandardProjectSystem *projectSystem, ScriptSystem *scriptSystem)
    : ProjectTargetInterfaceHelperFunctions(projectSystem), messageLog(messageLog), log(log),
      scriptSystem(scriptSystem)
{
}

void CorvelProjectTargetInterfaceHelperFunctions::setProgress(int value, int maximum, const QString &,
                                                              const QString &, bool)
{
    if (currentGroup && maximum >= 0)
        BuildLogItem::setProgressTotal(currentGroup, maximum);
    updateItemProgress(log, currentGroup, value);
    processEvents();
}

void CorvelProjectTargetInterfaceHelperFunctions::message(const QString &text, unsigned flags)
{
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts))
        log->addMessage(line, int(flags) + PlainOutput);
}

void CorvelProjectTargetInterfaceHelperFunctions::error(const QString &text)
{
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts))
        log->addError(line, 0x12000000);
}

void CorvelProjectTargetInterfaceHelperFunctions::logMessage(const QString &text, bool isError, bool flag)
{
    messageLog->addMessage(text, PlainOutput + (isError ? ErrorFlag : 0) + (flag ? 0x100 : 0));
}

void CorvelProjectTargetInterfaceHelperFunctions::beginGroup(const QString &title, bool flagA, bool flagB, bool flagC)
{
    currentGroup = log->beginGroup(title, PlainOutput + (flagA ? 0x100 : 0) + (flagB ? 0x4000 : 0) +
                                              (flagC ? 0x8000 : 0),
                                   -1);
}

void CorvelProjectTargetInterfaceHelperFunctions::endGroup(const QString &text)
{
    log->endGroup(text, QString());
    currentGroup = nullptr;
}

void CorvelProjectTargetInterfaceHelperFunctions::processEvents()
{
    QCoreApplication::processEvents();
}

bool CorvelProjectTargetInterfaceHelperFunctions::runScript(const QString &text, const QString &filePath,
                                                            const QString &name)
{
    // While a script of the user's runs (one that resets the target, say), the target's script is
    // not passed over: it runs nested, in the context the running scripts share. The name heads
    // its error boxes ("Reset Script runtime error - ...").
    return scriptSystem->run(text, false, filePath, name, TargetGroup);
}

QStringList CorvelProjectTargetInterfaceHelperFunctions::runScriptWithResult(const QString &text,
                                                                             const QString &filePath,
                                                                             const QStringList &arguments)
{
    return scriptSystem->runForResults(scriptWithArguments(text, arguments), false, filePath, QString(),
                                       TargetGroup);
}
