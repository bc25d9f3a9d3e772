#pragma once
// The process-wide diagnostic log: one destination, a mask of enabled message kinds
// that callers test before formatting, optional time stamps and a category per line.

class QString;

// Bits: 1 errors ("error"), 2 warnings ("warning"), 4 progress messages (no category).
extern int logMask;

// "-" or "stdout", "stderr", or a file name; only a destination set before the first write counts.
void setLogFile(const char *path);
void setLogMask(int mask);
// Level n enables the lowest n + 1 kinds; levels beyond the width of the mask enable all.
void setLogLevel(unsigned level);
// Line heads show the time since now, or since the previous line.
void startLogTime();
void startLogElapsedTime();

// The values of the start-up options "-log-flags" and "-log-level" (decimal texts).
void setLogMaskText(const char *decimal);
void setLogLevelText(const char *decimal);
// "CORVEL_LOG_FILE", then "CORVEL_LOG_LEVEL" with it; called after the options, so it overrides them.
void applyLogEnvironment();

void logWrite(const char *text);
void logPrefix(const char *category);
int logPrintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Flag 1 ends the line. Nothing at all is written when the text comes out empty.
int logMessage(const char *category, int flags, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
// One "error" or "warning" line of the text, when that kind is enabled.
void logErrorText(const QString &text);
void logWarningText(const QString &text);
// Flag 1 ends the line, flag 2 adds " (length = N)".
void logHexDump(const char *category, int flags, const unsigned char *bytes, int length);
void logFlush();
