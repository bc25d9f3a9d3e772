#include "CorvelProjectTargetInterfaceHelperFunctions.h"

#include "build/log/BuildLog.h"
#include "build/log/BuildLogItem.h"

#include <QCoreApplication>

namespace {

// Echoes the text as plain output; the other bits are the log's item flags.
constexpr int PlainOutput = 0x10000000;
constexpr int ErrorFlag = 4;

} // namespace

CorvelProjectTargetInterfaceHelperFunctions::CorvelProjectTargetInterfaceHelperFunctions(
    BuildLog *messageLog, BuildLog *log, StandardProjectSystem *projectSystem)
    : ProjectTargetInterfaceHelperFunctions(projectSystem), messageLog(messageLog), log(log)
{
}

void CorvelProjectTargetInterfaceHelperFunctions::setProgress(int value, int maximum, const QString &,
                                                              const QString &, bool)
{
    if (currentGroup && maximum >= 0)
        BuildLogItem::setProgressTotal(currentGroup, maximum);
    log->setProgress(currentGroup, value);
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
