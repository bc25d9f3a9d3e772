#include "PositionalArgParse.h"

#include "ErrorRecord.h"

bool PositionalArgParse::parseArguments(const QStringList &arguments, const std::function<void()> &printUsage,
                                        int &status)
{
    if (arguments.size() <= 1) {
        printUsage();
        status = 0;
        return false;
    }
    parse(arguments.mid(1), 1);
    status = 1;
    if (errorRecord()->errorCount > 0)
        return false;
    if (positionalArguments.size() < 2) {
        reportError("input and output files required.");
        return false;
    }
    return true;
}
