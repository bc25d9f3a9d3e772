#include "LogOptions.h"

#include "ArgParse.h"
#include "Logging.h"

namespace QTx {

namespace {

ArgParse::Handler withValue(void (*setter)(const char *))
{
    return [setter](const QString &, const QString &value) { setter(value.toLocal8Bit().constData()); };
}

ArgParse::Handler withoutValue(void (*start)())
{
    return [start](const QString &, const QString &) { start(); };
}

} // namespace

void addLogOptions(ArgParse &parser, int pass)
{
    parser.addOption("-log", withValue(setLogFile), false,
                     "-log <file>: write the diagnostic log to the file (\"-\" or \"stdout\", \"stderr\")", pass);
    parser.addOption("-log-flags", withValue(setLogMaskText), false,
                     "-log-flags <mask>: log the message kinds of the mask (1 errors, 2 warnings, 4 progress)", pass);
    parser.addOption("-log-level", withValue(setLogLevelText), false,
                     "-log-level <n>: log errors (0), warnings too (1), or progress too (2)", pass);
    parser.addOption("-log-time", ArgParse::NoArgument, withoutValue(startLogTime),
                     "-log-time: start each log line with the time since start-up", pass);
    parser.addOption("-log-elapsed-time", ArgParse::NoArgument, withoutValue(startLogElapsedTime),
                     "-log-elapsed-time: start each log line with the time since the line before", pass);
}

} // namespace QTx
