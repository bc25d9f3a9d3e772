// The semihosting requests of a program on the target, served with the target I/O server's file
// table, terminal and program arguments.
#include "TargetIOServer.h"

#include "DebugTerminalInterface.h"
#include "TargetIOServerHelperFunctions.h"
#include "base/core/HException.h"
#include "target/memory/TargetMemoryInterface.h"

#include <QByteArray>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
enum : int {
    Open = 0x01, Close = 0x02, WriteC = 0x03, Write0 = 0x04, Write = 0x05, Read = 0x06, ReadC = 0x07,
    IsError = 0x08, IsTty = 0x09, Seek = 0x0A, FileLength = 0x0C, TemporaryName = 0x0D, Remove = 0x0E,
    Rename = 0x0F, Clock = 0x10, Time = 0x11, System = 0x12, Errno = 0x13, GetCommandLine = 0x15, Exit = 0x18,
    ExitExtended = 0x20, Elapsed = 0x30, TickFrequency = 0x31, WriteFormatted = 0x40, ArgumentVector = 0x54
};
constexpr uint32_t ApplicationExit = 0x20026;
constexpr uint32_t MaximumLength = 0x100000;
constexpr uint32_t MaximumFormat = 1024;
const char *const kModes[] = {"r", "rb", "r+", "r+b", "w", "wb", "w+", "w+b", "a", "ab", "a+", "a+b"};
// What a program may ask of this host: the extended exit and separate standard output and error.
const char kFeatures[] = {'S', 'H', 'F', 'B', 0x03};

// The process's status for an exit reason, as the published semihosting hosts give it.
int exitStatus(uint32_t reason, uint32_t subcode)
{
    return reason == ApplicationExit ? int(subcode) : 1;
}

// A formatted write's arguments: doubles come from the va_list's floating-point save area when
// it has one, everything else from its general position.
struct SemihostFormatArguments : TargetIOFormatArguments
{
    SemihostFormatArguments(TargetIOArguments &list, bool hasFloatArea, uint64_t floatPosition)
        : TargetIOFormatArguments(list), hasFloatArea(hasFloatArea), floatPosition(floatPosition)
    {
        nextDouble = [](FormatArguments *self) {
            auto *values = static_cast<SemihostFormatArguments *>(self);
            if (!values->hasFloatArea)
                return values->arguments.readDouble();
            const uint64_t bits = values->arguments.memory()->peekUint64(values->floatPosition);
            values->floatPosition += 16;
            double value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        };
    }

    bool hasFloatArea;
    uint64_t floatPosition;
};
}

// One request: its block's fields as the program's ABI lays them out, and the operations that
// need more than a line or two.
class SemihostRequest
{
public:
    SemihostRequest(TargetIOServer &server, TargetMemoryInterface *memory, uint64_t parameter, bool doubleAligned,
                    bool is64Bit, bool argumentList64Bit)
        : server(server), memory(memory), parameter(parameter), doubleAligned(doubleAligned), is64Bit(is64Bit),
          argumentList64Bit(argumentList64Bit)
    {
        server.memory = memory;
        server.arguments.start(memory, parameter, doubleAligned);
    }
    ~SemihostRequest() { server.arguments.releaseStrings(); }

    int64_t serve(int operation);

private:
    // Pointers are taken whole, numbers are their low 32 bits.
    bool readFields(uint32_t count, bool wide)
    {
        if (!wide) {
            uint32_t words[4] = {};
            if (!memory->peekMultUint32(parameter, count, words))
                return false;
            for (uint32_t i = 0; i < count; ++i)
                field[i] = words[i];
            return true;
        }
        return memory->peekMultUint64(parameter, count, field);
    }
    bool readFields(uint32_t count) { return readFields(count, is64Bit); }
    uint32_t number(int i) const { return uint32_t(field[i]); }
    // The length bytes at the address; false past the length bound or when memory refuses them.
    bool readData(uint64_t address, uint32_t length, QByteArray &data)
    {
        if (length > MaximumLength)
            return false;
        data.resize(int(length));
        return length == 0 || memory->readBytes(address, length, reinterpret_cast<unsigned char *>(data.data()));
    }
    // A name or command: a null pointer is refused.
    bool readText(uint64_t address, uint32_t length, QByteArray &text)
    {
        return address != 0 && readData(address, length, text);
    }
    int64_t badHandle()
    {
        server.error = EBADF;
        return -1;
    }
    // Console output is shown as it comes, and the first of a session brings up the terminal.
    void console(const char *bytes, size_t count)
    {
        server.writeTerminalBytes(bytes, count);
        server.helper->showTerminalForOutput();
    }
    // A text cut to fit a buffer with its terminating zero; an empty buffer takes nothing.
    void writeCut(uint64_t buffer, uint32_t size, const QByteArray &text)
    {
        if (size > 0)
            server.writeBytes(buffer, text.left(int(std::min<uint32_t>(size - 1, uint32_t(text.size())))) + '\0');
    }
    int64_t open();
    int64_t write();
    int64_t read();
    int64_t fileLength();
    int64_t removeOrRename(int operation);
    int64_t system();
    int64_t commandLine();
    int64_t temporaryName();
    int64_t writeFormatted();

    TargetIOServer &server;
    TargetMemoryInterface *memory;
    uint64_t parameter;
    bool doubleAligned, is64Bit, argumentList64Bit;
    uint64_t field[4] = {};
};

int64_t SemihostRequest::open()
{
    QByteArray name;
    if (!readFields(3) || number(1) > 11 || !readText(field[0], number(2), name))
        return -1;
    const char *mode = kModes[number(1)];
    if (name == ":tt")
        return mode[0] == 'r' ? 0 : mode[0] == 'w' ? 1 : 2;
    if (name == ":semihosting-features") {
        const int handle = mode[0] == 'r' ? server.freeFileHandle() : -1;
        FILE *features = handle < 0 ? nullptr : std::tmpfile();
        if (!features)
            return -1;
        std::fwrite(kFeatures, 1, sizeof kFeatures, features);
        std::rewind(features);
        server.files.set(handle, features);
        return handle;
    }
    return server.openFile(name.constData(), mode);
}

int64_t SemihostRequest::write()
{
    // Address 0 is memory like any other on these targets: a null data pointer is read too.
    QByteArray data;
    if (!readFields(3) || !readData(field[1], number(2), data))
        return -1;
    const int handle = int(number(0));
    if (handle == 1 || handle == 2) {
        const int zero = data.indexOf('\0');
        console(data.constData(), size_t(zero < 0 ? data.size() : zero));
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

int64_t SemihostRequest::read()
{
    if (!readFields(3) || number(2) > MaximumLength)
        return -1;
    const int handle = int(number(0));
    const uint32_t length = number(2);
    QByteArray data;
    if (handle == 0) {
        QByteArray line;
        if (!server.takeLine(line))
            return server.semihostingReadsWait && !server.terminal->inputExhausted() ? TargetIOServer::NoInput
                                                                                     : int64_t(length);
        // The program reads the line as typed, with its end.
        data = server.lineStart(line, int(length));
    } else {
        FILE *file = server.files.file(handle);
        if (!file)
            return badHandle();
        data.resize(int(length));
        data.truncate(int(std::fread(data.data(), 1, size_t(data.size()), file)));
        if (data.size() < int(length))
            server.error = std::ferror(file) ? EIO : 0;
    }
    server.writeBytes(field[1], data);
    return int64_t(length) - data.size();
}

int64_t SemihostRequest::fileLength()
{
    if (!readFields(1))
        return -1;
    const int handle = int(number(0));
    if (handle == 0)
        return !server.unreadInput.isEmpty() || server.terminal->hasPendingInput() ? 1 : 0;
    if (handle <= 2)
        return 0;
    FILE *file = server.files.file(handle);
    if (!file)
        return badHandle();
    // The program's place in the file stays where it was: a length asked mid-file moves nothing.
    const long position = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fseek(file, position, SEEK_SET);
    return length;
}

int64_t SemihostRequest::removeOrRename(int operation)
{
    QByteArray first, second;
    if (!readFields(operation == Remove ? 2 : 4) || !readText(field[0], number(1), first) ||
        (operation == Rename && !readText(field[2], number(3), second)))
        return -1;
    const QString from = server.hostPath(first.constData());
    // A refused source keeps its own error.
    const QString to = operation == Rename && !from.isEmpty() ? server.hostPath(second.constData()) : QString();
    if (from.isEmpty() || (operation == Rename && to.isEmpty()))
        return -1;
    const int result = operation == Remove ? std::remove(from.toLocal8Bit().constData())
                                           : std::rename(from.toLocal8Bit().constData(), to.toLocal8Bit().constData());
    return result == 0 ? 0 : server.recordErrno(result);
}

int64_t SemihostRequest::system()
{
    QByteArray command;
    if (!readFields(2, false) || !readText(field[0], number(1), command))
        return -1;
    // Host commands from the target run only when the user turned them on.
    if (!server.policy.hostCommands)
        return -1;
    return std::system(command.constData());
}

int64_t SemihostRequest::commandLine()
{
    if (!readFields(2, false))
        return -1;
    const QByteArray line = server.programWords().join(QLatin1Char(' ')).toLocal8Bit() + '\0';
    // The size is unsigned; a buffer too small for the line and its zero, or one that runs past the
    // end of memory, gets the error the interface documents, and nothing is written.
    const uint64_t size = field[1], needed = uint64_t(line.size());
    if (field[0] == 0 || size < needed || field[0] + needed > (uint64_t(1) << 32)) {
        server.error = EINVAL;
        return -1;
    }
    server.writeBytes(field[0], line);
    // The length of the text written goes back into the block.
    memory->pokeUint32(parameter + 4, uint32_t(needed - 1));
    return 0;
}

int64_t SemihostRequest::temporaryName()
{
    if (!readFields(3))
        return -1;
    const uint32_t identifier = number(1), size = number(2);
    auto known = server.semihostingTemporaryNames.find(identifier);
    if (known == server.semihostingTemporaryNames.end()) {
        // Within the program's file folder, so that it can open the name it is given.
        QByteArray name;
        if (!server.freshTemporaryName(name))
            return -1;
        if (size > 0 && uint32_t(name.size()) >= size)
            name.truncate(int(size - 1));
        known = server.semihostingTemporaryNames.insert(identifier, name);
    }
    writeCut(field[0], size, known.value());
    return 0;
}

int64_t SemihostRequest::writeFormatted()
{
    if (!readFields(2))
        throw HException("SYS_WRITEF failed to peek ioblock");
    QByteArray format = memory->peekString(field[0], MaximumFormat, 64, 1).toLatin1();
    if (format.isEmpty())
        format = "(null-format-string-pointer)";
    uint64_t general = 0, floats = 0;
    if (argumentList64Bit) {
        // An AArch64 va_list: the saved registers' tops and the negative offsets into them.
        general = memory->peekUint64(field[1] + 8) + uint64_t(int64_t(int32_t(memory->peekUint32(field[1] + 24))));
        floats = memory->peekUint64(field[1] + 16) + uint64_t(int64_t(int32_t(memory->peekUint32(field[1] + 28))));
    } else {
        general = is64Bit ? memory->peekUint64(field[1]) : memory->peekUint32(field[1]);
    }
    server.arguments.start(memory, general, doubleAligned);
    SemihostFormatArguments values(server.arguments, argumentList64Bit, floats);
    values.longIs64Bit = argumentList64Bit ? 1 : 0;
    return server.printToTerminal(format.constData(), &values);
}

int64_t SemihostRequest::serve(int operation)
{
    switch (operation) {
    case 0x00:
        return 1;
    case Open:
        return open();
    case Close:
        if (!readFields(1))
            return -1;
        if (!server.files.file(int(number(0))))
            return badHandle();
        server.files.close(int(number(0)));
        return 0;
    case WriteC: {
        unsigned char byte = 0;
        if (!memory->readBytes(parameter, 1, &byte))
            return -1;
        console(reinterpret_cast<const char *>(&byte), 1);
        return 0;
    }
    case Write0: {
        const QByteArray text = memory->peekString(parameter, MaximumLength, 64, 1).toLatin1();
        console(text.constData(), size_t(text.size()));
        return 0;
    }
    case Write:
        return write();
    case Read:
        return read();
    case ReadC: {
        const int64_t character = server.terminalCharacter(false);
        return character < 0 ? -1 : int64_t(int8_t(character));
    }
    case IsError:
        return 0;
    case IsTty:
        if (!readFields(1, false))
            return -1;
        return number(0) <= 2 ? 1 : server.files.file(int(number(0))) ? 0 : -1;
    case Seek: {
        if (!readFields(2))
            return -1;
        FILE *file = server.files.file(int(number(0)));
        if (!file)
            return badHandle();
        if (std::fseek(file, long(number(1)), SEEK_SET) == 0)
            return 0;
        server.error = EIO;
        return -1;
    }
    case FileLength:
        return fileLength();
    case TemporaryName:
        return temporaryName();
    case Remove:
    case Rename:
        return removeOrRename(operation);
    case Clock:
        // Centiseconds, as the published interface and the C library's clock() expect.
        return server.startTime.elapsed() / 10;
    case Time:
        return int64_t(std::time(nullptr));
    case System:
        return system();
    case Errno:
        return server.error;
    case GetCommandLine:
        return commandLine();
    case Exit:
        // On 32-bit targets the parameter is the reason itself; a 64-bit program passes a block
        // with the reason and its status, as the extended exit does.
        if (!is64Bit) {
            server.helper->targetExit(exitStatus(uint32_t(parameter), 0));
            return 0;
        }
        [[fallthrough]];
    case ExitExtended:
        if (!readFields(2))
            return -1;
        server.helper->targetExit(exitStatus(number(0), number(1)));
        return 0;
    case Elapsed: {
        const uint64_t ticks = uint64_t(server.startTime.elapsed());
        const uint32_t words[2] = {uint32_t(ticks), uint32_t(ticks >> 32)};
        memory->pokeMultUint32(parameter, 2, words);
        return 0;
    }
    case TickFrequency:
        return 1000;
    case WriteFormatted:
        return writeFormatted();
    case ArgumentVector:
        if (!readFields(2))
            return -1;
        return server.programArguments(field[0], int(number(1)));
    default:
        return -1;
    }
}

int64_t targetIOServerSemihostRequest(TargetIOServer &server, TargetMemoryInterface *memory, int operation,
                                      uint64_t parameter, bool doubleAligned, bool is64Bit, bool argumentList64Bit)
{
    SemihostRequest request(server, memory, parameter, doubleAligned, is64Bit, argumentList64Bit);
    return request.serve(operation);
}
