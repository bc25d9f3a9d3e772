#pragma once
// Serves the console, file, clock and environment requests of a program running on a target,
// on the host, through the target's memory. One server per debug terminal: an IDE window or the
// loader's text terminal.
#include "TargetIOArguments.h"
#include "TargetIOFileTable.h"
#include "TargetIOFormatArguments.h"
#include "TargetIOServerPolicy.h"
#include "TerminalUtf8Decoder.h"

#include <QElapsedTimer>
#include <QMap>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <vector>

class DebugTerminalInterface;
class TargetIOServerHelperFunctions;
class TargetMemoryInterface;

class TargetIOServer
{
public:
    TargetIOServer();
    TargetIOServer(const TargetIOServer &) = delete;
    TargetIOServer &operator=(const TargetIOServer &) = delete;

    // Set by the host from its settings and the project's folder before a session starts.
    void setPolicy(const TargetIOServerPolicy &value) { policy = value; }
    int lastError() const { return error; }
    // The first word of a semihosting program's command line.
    void setProgramName(const QString &name) { programName = name; }
    // Whether a semihosting console read without a typed line answers "wait" (-2) for a host that
    // holds the program until the line comes; otherwise it reads nothing, as a window that never
    // blocks its event loop needs.
    void setSemihostingReadsWait(bool wait) { semihostingReadsWait = wait; }

private:
    friend void initTargetIOServerOperations(TargetIOServer &, TargetIOServerHelperFunctions *,
                                             DebugTerminalInterface *);
    friend void targetIOServerHandleRequest(TargetIOServer &, TargetMemoryInterface *, TargetMemoryInterface *, int,
                                            uint64_t, bool);
    friend int targetIOServerCommand(TargetIOServer &, TargetMemoryInterface *, int, int, uint64_t, uint32_t);
    friend FILE *targetIOServerFile(const TargetIOServer &, int);
    friend void targetIOServerReset(TargetIOServer &, const QStringList &);
    friend class SemihostRequest;

    // An answer of nothing: the parameter block is left as it is.
    static constexpr int64_t NoAnswer = INT64_MIN;
    static constexpr int64_t NoInput = -2;

    int64_t serve(int code);
    int64_t serveFile(int code);
    int64_t serveTerminal(int code);
    int64_t serveHost(int code);
    int64_t serveFormatted(int code);
    int64_t formattedOutput(bool stream, bool single);
    int64_t formattedInput(bool stream);

    // The open file of a handle; null with EBADF recorded for any other handle.
    FILE *fileOf(int handle, bool recordBadHandle = true);
    // The host path of a target file name within the policy's folders; empty with EACCES recorded, or
    // ENOENT when the name lies inside them below a folder that does not exist.
    QString hostPath(const char *targetPath);
    // The lowest free file handle; -1 with EMFILE recorded when every one is in use.
    int freeFileHandle();
    int64_t openFile(const char *path, const char *mode);
    int64_t reopenFile(const char *path, const char *mode, int handle);
    int64_t readItems(uint64_t buffer, uint64_t itemSize, uint64_t count, int handle);
    int64_t writeItems(uint64_t buffer, uint64_t itemSize, uint64_t count, int handle);
    // How many bytes from the address, up to the length, the target's memory reads.
    uint64_t readableLength(uint64_t address, uint64_t length, std::vector<unsigned char> &scratch);
    // A name no file of the first folder has yet; false when the program may have no files.
    bool freshTemporaryName(QByteArray &name);
    int64_t temporaryName(uint64_t buffer, int size);
    int64_t environmentValue(const char *name, uint64_t buffer, int size);
    // The program's arguments as it sees them, its own name in the first place.
    QStringList programWords() const;
    int64_t programArguments(uint64_t buffer, int size);

    // What a read left of a line, else the oldest typed line, as 8-bit text; false (with the terminal
    // raised) when none is complete.
    bool takeLine(QByteArray &line);
    // The first count bytes of a line and its end; what does not fit waits for the next read.
    QByteArray lineStart(const QByteArray &line, int count);
    // The answer to a read that found nothing: wait for input, or end of file once the input ended.
    int64_t noLine() const;
    int64_t terminalCharacter(bool waitForLine);
    int64_t terminalLine(uint64_t buffer, int size);
    int64_t terminalItems(uint64_t buffer, uint64_t itemSize, uint64_t count);
    int64_t terminalNumber(int code, uint64_t destination);
    void writeTerminal(const QString &text);
    void writeTerminalBytes(const char *bytes, size_t count);
    // Formats into the terminal's buffer, shows the text and says so; the length the engine gave.
    int64_t printToTerminal(const char *format, FormatArguments *values);
    void writeBytes(uint64_t address, const QByteArray &bytes);
    int64_t recordErrno(int64_t result);

    TargetMemoryInterface *memory = nullptr;
    TargetMemoryInterface *secondMemory = nullptr;
    uint64_t block = 0;
    TargetIOArguments arguments;
    TargetIOFormatArguments formatArguments;
    int error = 0;
    TargetIOFileTable files;
    QStringList programArgumentList;
    QString programName;
    QElapsedTimer startTime;
    TerminalUtf8Decoder decoder;
    // The rest of a typed line, with its end, that a read had no room for: the next read gets it.
    QByteArray unreadInput;
    FILE *currentFile = nullptr;
    DebugTerminalInterface *terminal = nullptr;
    TargetIOServerHelperFunctions *helper = nullptr;
    TargetIOServerPolicy policy;
    unsigned temporaryCount = 0;
    // The host names handed out to a semihosting program, by its own identifiers.
    QMap<uint32_t, QByteArray> semihostingTemporaryNames;
    bool semihostingReadsWait = false;
};

void initTargetIOServerOperations(TargetIOServer &server, TargetIOServerHelperFunctions *helper,
                                  DebugTerminalInterface *terminal);
// The operation code is the debugger's operation word without bit 7, which is `aligned`.
void targetIOServerHandleRequest(TargetIOServer &server, TargetMemoryInterface *memory,
                                 TargetMemoryInterface *secondMemory, int operation, uint64_t block, bool aligned);
// "@" text output and "]" exit over the target's communication channel; 0 when served, else -1.
int targetIOServerCommand(TargetIOServer &server, TargetMemoryInterface *memory, int command, int value,
                          uint64_t address, uint32_t length);
FILE *targetIOServerFile(const TargetIOServer &server, int handle);
// A semihosting request (operation from r0, parameter from r1) with the same files, terminal and
// arguments; the result for r0, or -2 while a console read waits for a line that has not come yet
// (only when the server's semihosting reads wait). `is64Bit`: the block's fields are 64 bits
// wide; `argumentList64Bit`: a formatted write's argument list is an AArch64 va_list. Throws
// HException when a formatted write's block cannot be read, and whatever the host's exit throws.
int64_t targetIOServerSemihostRequest(TargetIOServer &server, TargetMemoryInterface *memory, int operation,
                                      uint64_t parameter, bool doubleAligned, bool is64Bit, bool argumentList64Bit);
// Closes the target's files and starts a session with these program arguments.
void targetIOServerReset(TargetIOServer &server, const QStringList &programArguments);
