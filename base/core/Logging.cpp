/*
 * Writes log text to one destination for the whole process. The settings sit in a single LogState,
 * and the first write turns the path into a stream for good, so the log file has to be set before
 * that. Messages are formatted into a bounded buffer, then pass through logPrefix and logWrite and
 * are flushed. The error and warning functions test logMask; logMessage itself does not.
 */
#include "Logging.h"

#include <QString>

#include "FileObservations.h"
#include "SystemServices.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Bits 0, 1 and 4: bit 0 lets errors through, bit 1 warnings.
int logMask = 0x13;

namespace {

// Line-head times are durations, so they come from the monotonic clock; a flag says
// whether each is on, as any clock reading (0 included) is a valid origin.
struct LogState
{
    std::string path;
    bool pathSet = false;
    FILE *stream = nullptr;
    // Set by the first write even if no stream could be opened, so a failed open is not retried.
    bool resolved = false;
    bool timeOn = false;
    int timeOrigin = 0;
    bool elapsedOn = false;
    int lastLineTime = 0;
};

LogState &state()
{
    // Created on first use, so constructors of static objects elsewhere can log already.
    static LogState log;
    return log;
}

int nowMilliseconds()
{
    // Cut to 32 bits, which wrap after about 49.7 days. The line heads subtract unsigned, so a
    // short time across the wrap stays right: 5 - 0xFFFFFFFB is 10.
    return int(uint32_t(QTx::monotonicTimeMilliseconds()));
}

void resolveDestination(LogState &log)
{
    log.resolved = true;
    if (!log.pathSet)
        return;
    if (log.path == "-" || log.path == "stdout")
        log.stream = stdout;
    else if (log.path == "stderr")
        log.stream = stderr;
    else
        log.stream = fopen(log.path.c_str(), "wte"); // children of the suite need not inherit it
}

unsigned decimalModulo256(const char *decimal)
{
    // "256" gives 0, and "-1" gives 255, which setLogLevel turns into the full mask.
    return unsigned(strtoul(decimal, nullptr, 10) % 256);
}

// Texts longer than this are cut; the callers still learn the full length.
constexpr int bufferSize = 65536;

} // namespace

void setLogFile(const char *path)
{
    // Copied, so a caller's temporary text cannot leave the log pointing at freed memory.
    state().path = path ? path : "";
    state().pathSet = path != nullptr;
}

void setLogMask(int mask)
{
    logMask = mask;
}

void setLogLevel(unsigned level)
{
    // Level n sets bits 0 to n, so 1 gives mask 3. From 31 on the shift could reach the width of
    // the type, which is undefined, so all bits are set directly.
    logMask = level >= 31 ? -1 : int((1u << (level + 1)) - 1);
}

void startLogTime()
{
    state().timeOrigin = nowMilliseconds();
    state().timeOn = true;
}

void startLogElapsedTime()
{
    state().lastLineTime = nowMilliseconds();
    state().elapsedOn = true;
}

void setLogMaskText(const char *decimal)
{
    setLogMask(int(strtol(decimal, nullptr, 10)));
}

void setLogLevelText(const char *decimal)
{
    setLogLevel(decimalModulo256(decimal));
}

void applyLogEnvironment()
{
    const char *file = getenv("CORVEL_LOG_FILE");
    // Without a log file the level variable is ignored too.
    if (!file)
        return;
    setLogFile(file);
    if (const char *level = getenv("CORVEL_LOG_LEVEL"))
        setLogLevelText(level);
}

void logWrite(const char *text)
{
    LogState &log = state();
    if (!log.resolved)
        resolveDestination(log);
    if (log.stream) {
        FileObservations::spoil();
        fputs(text, log.stream);
    }
}

int logPrintf(const char *format, ...)
{
    char buffer[bufferSize];
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf(buffer, bufferSize, format, arguments);
    va_end(arguments);
    // vsnprintf returns the uncut length, or a negative value on failure; then, as for an empty
    // text, nothing is written.
    if (length > 0)
        logWrite(buffer);
    return length;
}

void logPrefix(const char *category)
{
    LogState &log = state();
    if (log.timeOn || log.elapsedOn) {
        const int now = nowMilliseconds();
        logWrite("[");
        if (log.timeOn)
            logPrintf(log.elapsedOn ? "%dms " : "%dms", int(uint32_t(now) - uint32_t(log.timeOrigin)));
        if (log.elapsedOn) {
            logPrintf("%5dms", int(uint32_t(now) - uint32_t(log.lastLineTime)));
            // The next line head measures from this one.
            log.lastLineTime = now;
        }
        logWrite("] ");
    }
    if (category) {
        logWrite(category);
        logWrite(": ");
    }
}

int logMessage(const char *category, int flags, const char *format, ...)
{
    char buffer[bufferSize];
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf(buffer, bufferSize, format, arguments);
    va_end(arguments);
    // Formatting comes before the prefix, so an empty or failed text leaves no lone line head and
    // does not restart the elapsed time.
    if (length > 0) {
        logPrefix(category);
        logWrite(buffer);
        if (flags & 1)
            logWrite("\n");
        logFlush();
    }
    return length;
}

void logHexDump(const char *category, int flags, const unsigned char *bytes, int length)
{
    static const char digits[] = "0123456789ABCDEF";
    logPrefix(category);
    for (int i = 0; i < length; ++i) {
        // The last piece has a NUL in place of the blank, so nothing trails the final byte.
        const char piece[4] = {digits[bytes[i] >> 4], digits[bytes[i] & 15], i + 1 < length ? ' ' : '\0', '\0'};
        logWrite(piece);
    }
    if (flags & 2)
        logPrintf(" (length = %d)", length);
    if (flags & 1)
        logWrite("\n");
    logFlush();
}

void logFlush()
{
    // The stream is null before the first write, and fflush(nullptr) would flush every open output
    // stream.
    if (state().stream)
        fflush(state().stream);
}

void logErrorText(const QString &text)
{
    // The text goes in as an argument of "%s", so a percent sign in it is not read as a
    // conversion.
    if (logMask & 1)
        logMessage("error", 1, "%s", text.toUtf8().constData());
}

void logWarningText(const QString &text)
{
    if (logMask & 2)
        logMessage("warning", 1, "%s", text.toUtf8().constData());
}
