// The semihosting requests of a program on the target, served with the target I/O server's file
// table, terminal and program arguments.
#include "TargetIOServer.h"

#include "DebugTerminalInterface.h"
#include "TargetIOServerHelperFunctions.h"
#include "target/memory/TargetMemoryInterface.h"

#include <QByteArray>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
enum : int {
    Open = 0x01, Close = 0x02, WriteC = 0x03, Write0 = 0x04, Write = 0x05, Read = 0x06, ReadC = 0x07,
    IsError = 0x08, IsTty = 0x09, Seek = 0x0A, FileLength = 0x0C, Remove = 0x0E, Rename = 0x0F, Clock = 0x10,
    Time = 0x11, System = 0x12, Errno = 0x13, GetCommandLine = 0x15, Exit = 0x18, ExitExtended = 0x20,
    Elapsed = 0x30, TickFrequency = 0x31
};
constexpr uint32_t ApplicationExit = 0x20026;
constexpr uint32_t MaximumLength = 0x100000;
const char *const kModes[] = {"r", "rb", "r+", "r+b", "w", "wb", "w+", "w+b", "a", "ab", "a+", "a+b"};
// What a program may ask of this host: the extended exit and separate standard output and error.
const char kFeatures[] = {'S', 'H', 'F', 'B', 0x03};

// The process's status for an exit reason, as the published semihosting hosts give it.
int exitStatus(uint32_t reason, uint32_t subcode)
{
    return reason == ApplicationExit ? int(subcode) : 1;
}
}

int64_t targetIOServerSemihostRequest(TargetIOServer &server, TargetMemoryInterface *memory, int operation,
                                      uint64_t parameter, bool)
{
    server.memory = memory;
    uint32_t field[4] = {};
    const auto readFields = [&](uint32_t count) { return memory->peekMultUint32(parameter, count, field); };
    const auto readText = [&](uint64_t address, uint32_t length, QByteArray &text) {
        if (address == 0 || length > MaximumLength)
            return false;
        text.resize(int(length));
        return length == 0 || memory->readBytes(address, length, reinterpret_cast<unsigned char *>(text.data()));
    };
    const auto badHandle = [&]() -> int64_t {
        server.error = EBADF;
        return -1;
    };
    switch (operation) {
    case 0x00:
        return 1;
    case Open: {
        QByteArray name;
        if (!readFields(3) || field[1] > 11 || !readText(field[0], field[2], name))
            return -1;
        const char *mode = kModes[field[1]];
        if (name == ":tt")
            return mode[0] == 'r' ? 0 : mode[0] == 'w' ? 1 : 2;
        if (name == ":semihosting-features") {
            const int handle = server.files.freeHandle();
            FILE *features = handle < 0 || mode[0] != 'r' ? nullptr : std::tmpfile();
            if (!features)
                return -1;
            std::fwrite(kFeatures, 1, sizeof kFeatures, features);
            std::rewind(features);
            server.files.set(handle, features);
            return handle;
        }
        return server.openFile(name.constData(), mode);
    }
    case Close:
        if (!readFields(1))
            return -1;
        if (!server.files.file(int(field[0])))
            return badHandle();
        server.files.close(int(field[0]));
        return 0;
    case WriteC: {
        unsigned char byte = 0;
        if (!memory->readBytes(parameter, 1, &byte))
            return -1;
        server.writeTerminalBytes(reinterpret_cast<const char *>(&byte), 1);
        return 0;
    }
    case Write0: {
        const QByteArray text = memory->peekString(parameter, MaximumLength, 64, 1).toLatin1();
        server.writeTerminalBytes(text.constData(), size_t(text.size()));
        return 0;
    }
    case Write: {
        QByteArray data;
        if (!readFields(3) || !readText(field[1] ? field[1] : 1, field[2], data))
            return -1;
        const int handle = int(field[0]);
        if (handle == 1 || handle == 2) {
            server.writeTerminalBytes(data.constData(), size_t(data.size()));
            return 0;
        }
        FILE *file = server.files.file(handle);
        if (!file)
            return badHandle();
        const size_t written = std::fwrite(data.constData(), 1, size_t(data.size()), file);
        if (written == size_t(data.size()))
            return 0;
        server.error = std::ferror(file) ? EIO : 0;
        return int64_t(data.size()) - int64_t(written);
    }
    case Read: {
        if (!readFields(3) || field[2] > MaximumLength)
            return -1;
        const int handle = int(field[0]);
        QByteArray data;
        if (handle == 0) {
            QByteArray line;
            if (!server.takeLine(line))
                return server.terminal->inputExhausted() ? int64_t(field[2]) : TargetIOServer::NoInput;
            // The program reads the line as typed, with its end.
            data = line + '\n';
            data.truncate(int(field[2]));
        } else {
            FILE *file = server.files.file(handle);
            if (!file)
                return badHandle();
            data.resize(int(field[2]));
            data.truncate(int(std::fread(data.data(), 1, size_t(data.size()), file)));
            if (data.size() < int(field[2]))
                server.error = std::ferror(file) ? EIO : 0;
        }
        server.writeBytes(field[1], data);
        return int64_t(field[2]) - data.size();
    }
    case ReadC: {
        const int64_t character = server.terminalCharacter(false);
        return character < 0 ? -1 : int64_t(int8_t(character));
    }
    case IsError:
        return 0;
    case IsTty:
        if (!readFields(1))
            return -1;
        return field[0] <= 2 ? 1 : server.files.file(int(field[0])) ? 0 : -1;
    case Seek: {
        if (!readFields(2))
            return -1;
        FILE *file = server.files.file(int(field[0]));
        if (!file)
            return badHandle();
        if (std::fseek(file, long(field[1]), SEEK_SET) == 0)
            return 0;
        server.error = EIO;
        return -1;
    }
    case FileLength: {
        if (!readFields(1))
            return -1;
        if (field[0] <= 2)
            return 0;
        FILE *file = server.files.file(int(field[0]));
        if (!file)
            return badHandle();
        const long position = std::ftell(file);
        std::fseek(file, 0, SEEK_END);
        const long length = std::ftell(file);
        std::fseek(file, position, SEEK_SET);
        return length;
    }
    case Remove:
    case Rename: {
        QByteArray first, second;
        if (!readFields(operation == Remove ? 2 : 4) || !readText(field[0], field[1], first) ||
            (operation == Rename && !readText(field[2], field[3], second)))
            return -1;
        const QString from = server.hostPath(first.constData());
        const QString to = operation == Rename ? server.hostPath(second.constData()) : QString();
        if (from.isEmpty() || (operation == Rename && to.isEmpty()))
            return -1;
        const int result = operation == Remove ? std::remove(from.toLocal8Bit().constData())
                                               : std::rename(from.toLocal8Bit().constData(), to.toLocal8Bit().constData());
        return result == 0 ? 0 : server.recordErrno(result);
    }
    case Clock:
        // Centiseconds, as the C library's clock() expects of this request.
        return server.startTime.elapsed() / 10;
    case Time:
        return int64_t(std::time(nullptr));
    case System:
        // Host commands from the target are off.
        return -1;
    case Errno:
        return server.error;
    case GetCommandLine: {
        if (!readFields(2))
            return -1;
        QStringList words = server.programArgumentList;
        if (!server.programName.isEmpty())
            words.prepend(server.programName);
        const QByteArray line = words.join(QLatin1Char(' ')).toLocal8Bit() + '\0';
        // The size is unsigned; a buffer too small for the line and its zero, or one that runs past the
        // end of memory, gets the error the interface documents, and nothing is written.
        const uint64_t size = field[1], needed = uint64_t(line.size());
        if (field[0] == 0 || size < needed || uint64_t(field[0]) + needed > (uint64_t(1) << 32)) {
            server.error = EINVAL;
            return -1;
        }
        server.writeBytes(field[0], line);
        // The length of the text written goes back into the block.
        memory->pokeUint32(parameter + 4, uint32_t(needed - 1));
        return 0;
    }
    case Exit:
        // On 32-bit targets the parameter is the reason itself, not a block.
        server.helper->targetExit(exitStatus(uint32_t(parameter), 0));
        return 0;
    case ExitExtended:
        if (!readFields(2))
            return -1;
        server.helper->targetExit(exitStatus(field[0], field[1]));
        return 0;
    case Elapsed: {
        const uint64_t ticks = uint64_t(server.startTime.elapsed());
        const uint32_t words[2] = {uint32_t(ticks), uint32_t(ticks >> 32)};
        memory->pokeMultUint32(parameter, 2, words);
        return 0;
    }
    case TickFrequency:
        return 1000;
    default:
        return -1;
    }
}
