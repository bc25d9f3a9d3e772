#pragma once
// The report's "Crash Info" text made from a minidump: system and crash summary, every thread's
// symbolised stack with the registers known per frame, and the loaded modules. The processing's
// informational lines go to the log text, its error lines to the errors text.
#include <QString>

#include <cstdint>

class SymbolArchive;
struct ProcessState;
class SourceLineResolver;

// False when the dump could not be read or processed; the three texts get what was captured anyway.
// A module the symbols given lack is symbolised from its own file when that is the dumped build.
bool processDump(const QString &dumpPath, SymbolArchive *archive, QString &crashInfo, QString &log,
                 QString &errors);
// The same with symbols from a folder laid out like the archive's members.
bool processDumpWithSymbolDirectory(const QString &dumpPath, const QString &symbolDirectory, QString &crashInfo,
                                    QString &log, QString &errors);

// Appends to the output capture; a null text marks the capture as failed.
void captureWrite(const char *text);
// Formats into 1024 bytes (longer results are cut to 1023) and appends that.
void capturePrintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
// " %5s = 0x%08x", wrapped onto a new line when it would pass column 80; returns the new column.
int printRegister(const char *name, uint32_t value, int column);
int printRegister64(const char *name, uint64_t value, int column);

// The human-readable printout of a processed dump, through the capture.
void printProcessState(const ProcessState &state);
// Everything the output capture holds, which it then no longer does.
QString takeOutputCapture();
