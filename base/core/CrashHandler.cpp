/*
 * Creates the CrashHandlerData that does the work, and deletes it with the handler.
 */
#include "CrashHandler.h"

#include "CrashHandlerData.h"

#include <QDir>

CrashHandler::CrashHandler(const QString &dumpDirectory, const QString &reporter, bool dumpOnly)
    : data(new CrashHandlerData(QDir(dumpDirectory), reporter, dumpOnly))
{
}

CrashHandler::~CrashHandler()
{
    delete data;
}
