#include "LoggingPrescan.h"

#include <base/core/HException.h>
#include <base/core/Logging.h>

#include <cstring>

namespace {

// Steps the copies on by one word.
const char *takeArgument(int &argc, char **&argv)
{
    if (argc <= 1)
        throw HException("argument expected");
    --argc;
    return *++argv;
}

} // namespace

LoggingPrescan::LoggingPrescan(int argc, char *argv[])
{
    int count = argc;
    char **words = argv;
    while (count > 1) {
        const char *word = takeArgument(count, words);
        if (!std::strcmp(word, "-log"))
            setLogFile(takeArgument(count, words));
        else if (!std::strcmp(word, "-log-flags"))
            setLogMaskText(takeArgument(count, words));
        else if (!std::strcmp(word, "-log-level"))
            setLogLevelText(takeArgument(count, words));
        else if (!std::strcmp(word, "-log-time"))
            startLogTime();
        else if (!std::strcmp(word, "-log-elapsed-time"))
            startLogElapsedTime();
        else if (!std::strcmp(word, "-disable-crash-handler"))
            crashHandlerDisabled = true;
    }
    applyLogEnvironment();
}
