#include "TargetIOServer.h"

#include "DebugTerminalInterface.h"
#include "TargetIOServerHelperFunctions.h"
#include "target/memory/TargetMemoryInterface.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {
// Host transfers of one request go in pieces of this size, whatever a count from the target says.
constexpr uint64_t kChunk = 65536;
// Text that one request may put on the terminal.
constexpr uint64_t kTerminalText = 1 << 20;

const char *const kReportedErrors[] = {"divide by zero", "stack overflow", "stack underflow", "assert() failed"};

// Requests whose parameter block holds the address of an argument list rather than the argument.
bool isListRequest(int code)
{
    return code == 6 || (code >= 9 && code <= 16) || (code >= 18 && code <= 20) || (code >= 33 && code <= 36) ||
           (code >= 48 && code <= 79) || (code >= 81 && code <= 84) ||
           (code >= 120 && code <= 122);
}

bool validMode(const char *mode)
{
    return mode && std::strchr("rwa", mode[0]) && mode[0] && std::strspn(mode, "rwabt+x") == std::strlen(mode);
}
}

TargetIOServer::TargetIOServer() : formatArguments(arguments)
{
    startTime.start();
}

void initTargetIOServerOperations(TargetIOServer &server, TargetIOServerHelperFunctions *helper,
                                  DebugTerminalInterface *terminal)
{
    server.helper = helper;
    server.terminal = terminal;
    server.decoder.reset();
}

void targetIOServerReset(TargetIOServer &server, const QStringList &programArguments)
{
    server.files.closeAll();
    server.currentFile = nullptr;
    server.programArgumentList = programArguments;
    server.decoder.reset();
    server.unreadInput.clear();
    server.startTime.restart();
    server.semihostingTemporaryNames.clear();
}

FILE *targetIOServerFile(const TargetIOServer &server, int handle)
{
    return server.files.file(handle);
}

void targetIOServerHandleRequest(TargetIOServer &server, TargetMemoryInterface *memory,
                                 TargetMemoryInterface *secondMemory, int operation, uint64_t block, bool aligned)
{
    server.memory = memory;
    server.secondMemory = secondMemory ? secondMemory : memory;
    server.block = block;
    server.arguments.start(memory, block, aligned);
    if (isListRequest(operation))
        server.arguments.moveTo(server.arguments.readPointer());
    const int64_t answer = server.serve(operation);
    if (answer != TargetIOServer::NoAnswer)
        memory->pokeUint(block, memory->wordSizeInBytes(), uint64_t(answer));
    server.arguments.releaseStrings();
}

int targetIOServerCommand(TargetIOServer &server, TargetMemoryInterface *memory, int command, int value,
                          uint64_t address, uint32_t length)
{
    if (command == ']') {
        server.helper->targetExit(value);
        return 0;
    }
    if (command != '@' || (value != 1 && value != 2))
        return -1;
    // Pieces of 64 bytes that never cross a 1 KB boundary.
    server.writeTerminal(memory->peekString(address, length, 64, 1024));
    return 0;
}

int64_t TargetIOServer::serve(int code)
{
    if (code >= 1 && code <= 4) {
        helper->targetServerError(QString::fromLatin1(kReportedErrors[code - 1]));
        return NoAnswer;
    }
    switch (code) {
    case 5:
        helper->targetServerError(QString::fromLatin1(arguments.stringAt(arguments.readPointer())));
        return NoAnswer;
    case 42:
        helper->targetBreak();
        return NoAnswer;
    case 46:
        helper->targetExit(arguments.readSignedInt());
        return NoAnswer;
    }
    if ((code >= 9 && code <= 16) || (code >= 49 && code <= 72))
        return serveFormatted(code);
    if ((code >= 6 && code <= 8) || (code >= 17 && code <= 20) || (code >= 33 && code <= 41) ||
        (code >= 73 && code <= 80))
        return serveFile(code);
    if ((code >= 21 && code <= 32) || code == 43 || code == 44)
        return serveTerminal(code);
    return serveHost(code);
}

int64_t TargetIOServer::serveFile(int code)
{
    switch (code) {
    case 6: {
        const char *path = arguments.readString();
        return openFile(path, arguments.readString());
    }
    case 7:
    case 8:
    case 37:
    case 38: {
        const int handle = arguments.readSignedInt();
        FILE *file = fileOf(handle);
        if (!file)
            return -1;
        if (code == 7)
            return recordErrno(std::fflush(file));
        if (code == 37) {
            std::rewind(file);
            return recordErrno(0);
        }
        if (code == 38) {
            std::fseek(file, 0, SEEK_END);
            const long size = std::ftell(file);
            std::rewind(file);
            return recordErrno(size);
        }
        return recordErrno(files.close(handle));
    }
    case 17: {
        const int handle = arguments.readSignedInt();
        if (handle == 0)
            return terminalCharacter(true);
        FILE *file = fileOf(handle);
        return file ? recordErrno(std::fgetc(file)) : -1;
    }
    case 18: {
        const uint64_t buffer = arguments.readPointer();
        const int size = arguments.readSignedInt();
        const int handle = arguments.readSignedInt();
        if (buffer == 0 || size <= 0)
            return -1;
        if (handle == 0)
            return terminalLine(buffer, size);
        FILE *file = fileOf(handle);
        if (!file)
            return -1;
        std::vector<char> line(std::min<uint64_t>(uint64_t(size), kChunk));
        if (!std::fgets(line.data(), int(line.size()), file))
            return recordErrno(-1);
        writeBytes(buffer, QByteArray(line.data(), int(std::strlen(line.data()) + 1)));
        return recordErrno(0);
    }
    case 19: {
        const int character = arguments.readSignedInt();
        const int handle = arguments.readSignedInt();
        if (handle == 1 || handle == 2) {
            writeTerminal(QString(QChar::fromLatin1(char(character))));
            return uint8_t(character);
        }
        FILE *file = fileOf(handle);
        return file ? recordErrno(std::fputc(character, file)) : -1;
    }
    case 20: {
        const char *text = arguments.readString();
        const int handle = arguments.readSignedInt();
        if (handle == 1 || handle == 2) {
            writeTerminal(QString::fromLatin1(text ? text : ""));
            return 1;
        }
        FILE *file = fileOf(handle);
        return file ? recordErrno(std::fputs(text ? text : "", file)) : -1;
    }
    case 33:
    case 34: {
        const uint64_t buffer = arguments.readPointer();
        const uint64_t itemSize = arguments.readInt();
        const uint64_t count = arguments.readInt();
        const int handle = arguments.readSignedInt();
        return code == 33 ? readItems(buffer, itemSize, count, handle) : writeItems(buffer, itemSize, count, handle);
    }
    case 35: {
        const int handle = arguments.readSignedInt();
        const long offset = long(int32_t(uint32_t(arguments.readLong())));
        const int origin = arguments.readSignedInt();
        FILE *file = fileOf(handle);
        if (!file)
            return -1;
        if (origin < 0 || origin > 2) {
            error = EINVAL;
            return -1;
        }
        return recordErrno(std::fseek(file, offset, origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END));
    }
    case 36:
    case 74: {
        FILE *file = fileOf(arguments.readSignedInt());
        const uint64_t destination = arguments.readPointer();
        if (!file || destination == 0)
            return -1;
        const long position = std::ftell(file);
        recordErrno(position);
        if (position < 0)
            return -1;
        memory->pokeUint32(destination, uint32_t(position));
        return 0;
    }
    case 39:
    case 40:
    case 41: {
        FILE *file = fileOf(arguments.readSignedInt(), false);
        if (!file)
            return -1;
        if (code == 39) {
            std::clearerr(file);
            return 0;
        }
        return code == 40 ? std::feof(file) : std::ferror(file);
    }
    case 73: {
        const int character = arguments.readSignedInt();
        FILE *file = fileOf(arguments.readSignedInt());
        return file ? recordErrno(std::ungetc(character, file)) : -1;
    }
    case 75: {
        FILE *file = fileOf(arguments.readSignedInt());
        const uint64_t position = arguments.readPointer();
        if (!file || position == 0)
            return -1;
        return recordErrno(std::fseek(file, long(memory->peekUint32(position)), SEEK_SET));
    }
    case 76: {
        const char *path = arguments.readString();
        const char *mode = arguments.readString();
        return reopenFile(path, mode, arguments.readSignedInt());
    }
    case 77: {
        const char *prefix = arguments.readString();
        writeTerminal(QString::fromLatin1(prefix ? prefix : "") + QStringLiteral(": ") +
                      QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('\n'));
        return 0;
    }
    case 78: {
        const QString path = hostPath(arguments.readString());
        return path.isEmpty() ? -1 : recordErrno(std::remove(QFile::encodeName(path).constData()));
    }
    case 79: {
        // A refused source keeps its own error.
        const QString from = hostPath(arguments.readString());
        const QString to = from.isEmpty() ? QString() : hostPath(arguments.readString());
        if (to.isEmpty())
            return -1;
        return recordErrno(std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()));
    }
    case 80: {
        const int handle = freeFileHandle();
        if (handle < 0)
            return -1;
        FILE *file = std::tmpfile();
        recordErrno(0);
        if (!file)
            return -1;
        files.set(handle, file);
        return handle;
    }
    }
    return NoAnswer;
}

int64_t TargetIOServer::serveHost(int code)
{
    switch (code) {
    case 47:
    case 123: {
        const uint64_t destination = arguments.readPointer();
        if (destination == 0)
            return -1;
        const int64_t value = code == 47 ? int64_t(std::time(nullptr)) : startTime.elapsed() / 10;
        memory->pokeUint32(destination, uint32_t(value));
        return 0;
    }
    case 48: {
        const int64_t dividend = int64_t(arguments.readLongLong());
        const int64_t divisor = int64_t(arguments.readLongLong());
        // A zero divisor gives 0 and the one overflowing quotient wraps, as the target's own division would.
        const int64_t quotient = divisor == 0 ? 0
                                 : divisor == -1 ? int64_t(0 - uint64_t(dividend))
                                                 : dividend / divisor;
        memory->pokeUint64(arguments.address(), uint64_t(quotient));
        return 0;
    }
    case 81: {
        const uint64_t buffer = arguments.readPointer();
        return temporaryName(buffer, arguments.readSignedInt());
    }
    case 82: {
        const char *name = arguments.readString();
        const uint64_t buffer = arguments.readPointer();
        return environmentValue(name, buffer, arguments.readSignedInt());
    }
    case 83: {
        const char *command = arguments.readString();
        if (!policy.hostCommands || !command)
            return -1;
        // Enabled on purpose by the user: the target asks for C's system(), shell and all.
        return std::system(command);
    }
    case 84: {
        const uint64_t buffer = arguments.readPointer();
        return programArguments(buffer, arguments.readSignedInt());
    }
    case 120: {
        const char *file = arguments.readString();
        const uint64_t address = arguments.readPointer();
        const char *symbol = arguments.readString();
        helper->setDebugLoadBreakpoint(QString::fromLatin1(file ? file : ""), address,
                                       symbol ? QString::fromLatin1(symbol) : QString());
        return 0;
    }
    case 121:
    case 122: {
        const char *text = arguments.readString();
        const QString value = QString::fromLatin1(text ? text : "");
        if (code == 121)
            helper->addDebugLoadedFile(value);
        else
            helper->printExpression(value);
        return 0;
    }
    }
    return NoAnswer;
}

FILE *TargetIOServer::fileOf(int handle, bool recordBadHandle)
{
    FILE *file = targetIOServerFile(*this, handle);
    if (!file && recordBadHandle)
        error = EBADF;
    return file;
}

QString TargetIOServer::hostPath(const char *targetPath)
{
    const QString path = targetPath ? policy.hostPath(QString::fromLocal8Bit(targetPath)) : QString();
    if (path.isEmpty())
        error = targetPath && policy.inMissingFolder(QString::fromLocal8Bit(targetPath)) ? ENOENT : EACCES;
    return path;
}

int64_t TargetIOServer::recordErrno(int64_t result)
{
    error = errno;
    return result;
}

int TargetIOServer::freeFileHandle()
{
    const int handle = files.freeHandle();
    if (handle < 0)
        error = EMFILE;
    return handle;
}

int64_t TargetIOServer::openFile(const char *path, const char *mode)
{
    if (!path || !*path || !validMode(mode))
        return -1;
    const int handle = freeFileHandle();
    if (handle < 0)
        return -1;
    const QString host = hostPath(path);
    if (host.isEmpty())
        return -1;
    FILE *file = std::fopen(QFile::encodeName(host).constData(), mode);
    recordErrno(0);
    if (!file)
        return -1;
    files.set(handle, file);
    return handle;
}

int64_t TargetIOServer::reopenFile(const char *path, const char *mode, int handle)
{
    FILE *file = fileOf(handle);
    if (!file)
        return -1;
    const QString host = path && *path && validMode(mode) ? hostPath(path) : QString();
    if (host.isEmpty()) {
        // The host's freopen closes the old stream when it fails; so does a refused name.
        files.close(handle);
        return -1;
    }
    file = std::freopen(QFile::encodeName(host).constData(), mode, file);
    recordErrno(0);
    files.set(handle, file);
    return file ? handle : -1;
}

int64_t TargetIOServer::readItems(uint64_t buffer, uint64_t itemSize, uint64_t count, int handle)
{
    if (buffer == 0)
        return -1;
    if (handle == 0)
        return terminalItems(buffer, itemSize, count);
    FILE *file = fileOf(handle);
    if (!file)
        return -1;
    if (itemSize == 0)
        return 0;
    const uint64_t total = itemSize * count;
    uint64_t done = 0;
    std::vector<char> piece(std::min(total, kChunk));
    while (done < total) {
        const size_t wanted = size_t(std::min(total - done, kChunk));
        const size_t n = std::fread(piece.data(), 1, wanted, file);
        writeBytes(buffer + done, QByteArray(piece.data(), int(n)));
        done += n;
        if (n < wanted)
            break;
    }
    recordErrno(0);
    return int64_t(done / itemSize);
}

uint64_t TargetIOServer::readableLength(uint64_t address, uint64_t length, std::vector<unsigned char> &scratch)
{
    uint64_t done = 0;
    while (done < length) {
        const uint32_t n = uint32_t(std::min(length - done, kChunk));
        if (memory->readBytes(address + done, n, scratch.data())) {
            done += n;
            continue;
        }
        // The first n bytes fail somewhere: the readable run ends between `low` and `high`.
        uint32_t low = 0, high = n;
        while (high - low > 1) {
            const uint32_t middle = low + (high - low) / 2;
            if (memory->readBytes(address + done, middle, scratch.data()))
                low = middle;
            else
                high = middle;
        }
        return done + low;
    }
    return done;
}

int64_t TargetIOServer::writeItems(uint64_t buffer, uint64_t itemSize, uint64_t count, int handle)
{
    if (buffer == 0)
        return -1;
    const bool toTerminal = handle == 1 || handle == 2;
    FILE *file = toTerminal ? nullptr : fileOf(handle);
    if (!toTerminal && !file)
        return -1;
    if (itemSize == 0 || count == 0)
        return 0;
    // Only what the target's address space holds, only whole items of readable memory, and on the
    // terminal no more text than anyone reads: a size and count from the target bound nothing.
    const uint64_t space = memory->wordSizeInBytes() >= 8 ? ~uint64_t(0) - buffer : (uint64_t(1) << 32) - buffer;
    uint64_t total = std::min(count, space / itemSize) * itemSize;
    if (toTerminal)
        total = std::min(total, kTerminalText);
    std::vector<unsigned char> piece(std::min(total, kChunk));
    const uint64_t readable = readableLength(buffer, total, piece);
    // A request of one chunk that read whole is still in the piece.
    const bool pieceHoldsAll = readable == total && total <= kChunk;
    const uint64_t items = readable / itemSize;
    total = toTerminal ? std::min(readable, total) : items * itemSize;
    if (items == 0 && !toTerminal) {
        error = EFAULT;
        return 0;
    }
    uint64_t done = 0;
    QByteArray text;
    bool ended = false;
    while (done < total && !ended) {
        const uint32_t n = uint32_t(std::min(total - done, kChunk));
        if (!pieceHoldsAll)
            memory->readBytes(buffer + done, n, piece.data());
        if (toTerminal) {
            const void *zero = std::memchr(piece.data(), 0, n);
            const size_t kept = zero ? size_t(static_cast<const unsigned char *>(zero) - piece.data()) : n;
            text.append(reinterpret_cast<const char *>(piece.data()), int(kept));
            ended = zero != nullptr;
            done += n;
            continue;
        }
        errno = 0;
        const size_t written = std::fwrite(piece.data(), 1, n, file);
        done += written;
        if (written < n) {
            recordErrno(0);
            return int64_t(done / itemSize);
        }
    }
    if (toTerminal) {
        writeTerminal(QString::fromLatin1(text));
        // Text that ends at a NUL counts as all of it, as the target library expects.
        return ended ? int64_t(count) : int64_t(done / itemSize);
    }
    recordErrno(0);
    return int64_t(items);
}

bool TargetIOServer::freshTemporaryName(QByteArray &name)
{
    if (policy.fileFolders.isEmpty())
        return false;
    // A name within the first folder, relative so the target can open it and the host path stays private.
    const QDir folder(policy.fileFolders.first());
    do
        name = "dbgio" + QByteArray::number(qint64(::getpid())) + "_" + QByteArray::number(++temporaryCount);
    while (folder.exists(QString::fromLatin1(name)));
    return true;
}

int64_t TargetIOServer::temporaryName(uint64_t buffer, int size)
{
    QByteArray name;
    if (buffer == 0 || !freshTemporaryName(name))
        return -1;
    if (size < name.size() + 1)
        return -1;
    writeBytes(buffer, name + '\0');
    return 0;
}
