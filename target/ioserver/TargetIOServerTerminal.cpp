// The target I/O server's terminal, formatted-I/O and program-environment requests.
#include "TargetIOServer.h"

#include "DebugTerminalInterface.h"
#include "TargetIOServerHelperFunctions.h"
#include "TargetPrintf.h"
#include "TargetScanf.h"
#include "target/memory/TargetMemoryInterface.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
// Bounds what one formatted request shows on the terminal, terminating zero included.
constexpr size_t kTerminalBuffer = 1024;

// Carries the host file through the formatter's callback, and brings back the errno of a failed
// write, or 0.
struct FileSink : FormatSink
{
    FILE *file = nullptr;
    int failure = 0;
};

struct FileSource : ScanInput
{
    FILE *file = nullptr;
};

// Which of the thirty-two formatted requests a code is.
struct FormattedRequest
{
    bool input = false;
    bool stream = false;
    bool list = false;
    bool second = false;
    bool single = false;
};

// Codes 9 to 16 and 49 to 56 hold four outputs, then four inputs; 57 to 64 are list outputs and 65
// to 72 list inputs. Within each four, even offsets name a stream and the upper two are single
// precision. Code 55 has offset 6: second, input, stream, single. Code 62 has offset 5: list,
// output, second, with neither stream nor single.
FormattedRequest formattedRequest(int code)
{
    FormattedRequest request;
    int offset;
    if (code >= 57) {
        request.list = true;
        request.input = code >= 65;
        offset = code - (request.input ? 65 : 57);
        request.second = offset >= 4;
    } else {
        request.second = code >= 49;
        offset = code - (request.second ? 49 : 9);
        request.input = offset >= 4;
    }
    request.stream = (offset & 1) == 0;
    request.single = (offset & 2) != 0;
    return request;
}
}

// Arguments are read from the target's list as each case needs them, so a case must read its own
// in order. Codes without a case here go on to terminalNumber with a destination pointer.
int64_t TargetIOServer::serveTerminal(int code)
{
    switch (code) {
    case 21:
        return terminalCharacter(true);
    case 22: {
        const uint64_t buffer = arguments.readPointer();
        return buffer ? terminalLine(buffer, 0) : -1;
    }
    case 23: {
        const char byte = char(arguments.readInt());
        // A zero byte prints nothing and does not bring up the terminal.
        if (byte) {
            writeTerminalBytes(&byte, 1);
            helper->showTerminalForOutput();
        }
        return 0;
    }
    case 24: {
        const char *text = arguments.stringAt(arguments.readPointer());
        writeTerminal(QString::fromLatin1(text) + QLatin1Char('\n'));
        return 0;
    }
    case 43:
        return !unreadInput.isEmpty() || terminal->hasInput() ? 1 : 0;
    case 44:
        return terminalCharacter(false);
    }
    return terminalNumber(code, arguments.readPointer());
}

// Gives one line without its end. The rest of a partly read line comes before anything new from
// the terminal. On false the request has no line yet, and the terminal is brought up for typing
// unless its input has ended.
bool TargetIOServer::takeLine(QByteArray &line)
{
    if (!unreadInput.isEmpty()) {
        // The rest was stored by lineStart with its '\n' last, and terminalCharacter removes from
        // the front, so the last character is the line end.
        line = unreadInput.chopped(1);
        unreadInput.clear();
        return true;
    }
    if (terminal->inputLineCount() == 0) {
        if (!terminal->inputExhausted())
            helper->showTerminalForInput();
        return false;
    }
    line = terminal->readLine().toLatin1();
    return true;
}

// Splits a line just taken, with its end put back: "abc" with count 2 returns "ab" and leaves
// "c\n" unread; with count 4 it returns "abc\n" and leaves nothing. It replaces unreadInput, so
// takeLine must have emptied that first.
QByteArray TargetIOServer::lineStart(const QByteArray &line, int count)
{
    const QByteArray whole = line + '\n';
    unreadInput = whole.mid(count);
    return whole.left(count);
}

int64_t TargetIOServer::noLine() const
{
    // Waiting on an input that has ended would hang the program: it reads end of file instead.
    return terminal->inputExhausted() ? -1 : NoInput;
}

// Gives one character, first from the rest of a partly read line. With waitForLine set, typed
// characters stay in the terminal until a whole line is there; without it, readChar is asked at
// once.
int64_t TargetIOServer::terminalCharacter(bool waitForLine)
{
    if (!unreadInput.isEmpty()) {
        const char rest = unreadInput.front();
        unreadInput.remove(0, 1);
        return uint8_t(rest);
    }
    const int character = waitForLine && terminal->inputLineCount() == 0 ? 0 : terminal->readChar();
    if (character == 0) {
        if (terminal->inputExhausted())
            return -1;
        helper->showTerminalForInput();
        return NoInput;
    }
    // As C's getchar gives it: 0 to 255, so a typed 0xFF is data and never the -1 of end of input.
    return uint8_t(character);
}

// A size of 0 means no bound was given and stores the whole line. Otherwise one byte is kept for
// the zero: "hello" with size 4 stores "hel" and leaves "lo\n" for the next read.
int64_t TargetIOServer::terminalLine(uint64_t buffer, int size)
{
    QByteArray line;
    if (!takeLine(line))
        return noLine();
    if (size > 0) {
        line = lineStart(line, size - 1);
        if (line.endsWith('\n'))
            line.chop(1);
    }
    writeBytes(buffer, line + '\0');
    return 0;
}

// Returns the number of whole items read. For a ten-character line and two items of 4 bytes, 8
// bytes are stored, the last two characters and the line end stay unread, and the result is 2.
int64_t TargetIOServer::terminalItems(uint64_t buffer, uint64_t itemSize, uint64_t count)
{
    QByteArray line;
    if (!takeLine(line))
        return noLine();
    const uint64_t n = std::min<uint64_t>(uint64_t(line.size()), itemSize * count);
    // What does not fit waits for the next read; a line that fits leaves no end behind, as items
    // carry none.
    writeBytes(buffer, n < uint64_t(line.size()) ? lineStart(line, int(n)) : line);
    return itemSize ? int64_t(n / itemSize) : 0;
}

int64_t TargetIOServer::terminalNumber(int code, uint64_t destination)
{
    // Checked before takeLine, so a null destination uses up no input.
    if (destination == 0)
        return -1;
    QByteArray line;
    if (!takeLine(line))
        return noLine();
    // Base 0 lets the user type 0x10 or 020 for 16. Text that does not start with a number stores
    // 0, and the request still succeeds.
    const char *text = line.constData();
    switch (code) {
    case 25:
        memory->pokeWord(destination, uint64_t(std::strtoll(text, nullptr, 0)));
        break;
    case 26:
        memory->pokeWord(destination, std::strtoull(text, nullptr, 0));
        break;
    case 27:
        memory->pokeUint32(destination, uint32_t(std::strtol(text, nullptr, 0)));
        break;
    case 28:
        memory->pokeUint32(destination, uint32_t(std::strtoul(text, nullptr, 0)));
        break;
    case 29: {
        const float value = std::strtof(text, nullptr);
        uint32_t bits;
        // The bits are copied, not converted: 1.0 is stored as 0x3F800000.
        std::memcpy(&bits, &value, sizeof bits);
        memory->pokeUint32(destination, bits);
        break;
    }
    case 30: {
        const double value = std::strtod(text, nullptr);
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        memory->pokeUint64(destination, bits);
        break;
    }
    default:
        memory->pokeUint64(destination, uint64_t(std::strtoll(text, nullptr, 0)));
        break;
    }
    return 0;
}

void TargetIOServer::writeTerminal(const QString &text)
{
    terminal->writeText(text);
    helper->showTerminalForOutput();
}

// Returns the formatter's count even when the text was cut: for a count of 1500, 1023 bytes are
// shown and 1500 is returned.
int64_t TargetIOServer::printToTerminal(const char *format, FormatArguments *values)
{
    char buffer[kTerminalBuffer];
    FormatSink sink;
    sink.buffer = buffer;
    sink.capacity = kTerminalBuffer;
    const size_t count = formatTargetOutput(&sink, format, values);
    writeTerminalBytes(buffer, std::min(count, kTerminalBuffer - 1));
    helper->showTerminalForOutput();
    return int64_t(count);
}

// The decoder keeps an unfinished character between calls, so a program that sends a two-byte
// character one byte at a time sees nothing written for the first byte and the whole character
// after the second.
void TargetIOServer::writeTerminalBytes(const char *bytes, size_t count)
{
    const QString text = decoder.decode(bytes, count);
    if (!text.isEmpty())
        terminal->writeText(text);
}

void TargetIOServer::writeBytes(uint64_t address, const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        memory->writeBytes(address, uint32_t(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()));
}

int64_t TargetIOServer::serveFormatted(int code)
{
    const FormattedRequest request = formattedRequest(code);
    int handle = request.input ? 0 : 1;
    // The order of reads is the order of the target's arguments: handle if there is one, then
    // format, then the list pointer. Only after that may moveTo leave the original arguments for
    // the list.
    if (request.stream)
        handle = arguments.readSignedInt();
    const char *format = arguments.readString(request.second ? secondMemory : nullptr);
    if (!format)
        format = "(null-format-string-pointer)";
    if (request.list)
        arguments.moveTo(arguments.readPointer());
    // Input treats only handle 0 as the terminal, output only 1 and 2; other handles must have an
    // open file.
    const bool terminalHandle = request.input ? handle == 0 : handle == 1 || handle == 2;
    if (!terminalHandle) {
        currentFile = fileOf(handle);
        if (!currentFile)
            return -1;
    }
    formatArguments.setSinglePrecision(request.single);
    if (!request.input) {
        if (!terminalHandle) {
            FileSink sink;
            sink.file = currentFile;
            // A file has no buffer to overflow, so the output is not cut; each character goes
            // straight to the callback.
            sink.capacity = SIZE_MAX;
            sink.callback = [](int character, FormatSink *self) {
                auto *to = static_cast<FileSink *>(self);
                if (std::fputc(character, to->file) == EOF) {
                    // A full disk takes nothing more: the rest is only counted.
                    to->failure = errno;
                    to->capacity = 0;
                }
            };
            const size_t count = formatTargetOutput(&sink, format, &formatArguments);
            if (sink.failure) {
                error = sink.failure;
                return -1;
            }
            return int64_t(count);
        }
        return printToTerminal(format, &formatArguments);
    }
    if (!terminalHandle) {
        FileSource source;
        source.fromText = false;
        source.file = currentFile;
        source.getCallback = [](ScanInput *self) { return std::fgetc(static_cast<FileSource *>(self)->file); };
        source.ungetCallback = [](int character, ScanInput *self) {
            std::ungetc(character, static_cast<FileSource *>(self)->file);
        };
        const int result = __vfscanf(&source, format, &formatArguments);
        return recordErrno(result);
    }
    // Terminal input is scanned from one whole line, taken without its end, while a file is read
    // character by character with one pushed back as needed.
    QByteArray line;
    if (!takeLine(line))
        return noLine();
    ScanInput source;
    source.text = line.constData();
    const int result = __vfscanf(&source, format, &formatArguments);
    return recordErrno(result);
}

int64_t TargetIOServer::environmentValue(const char *name, uint64_t buffer, int size)
{
    if (!name || buffer == 0 || !qEnvironmentVariableIsSet(name))
        return -1;
    const QByteArray value = qgetenv(name);
    // The size must cover the terminating zero: "abc" needs 4. A value that does not fit is
    // refused whole, with nothing written.
    if (size < value.size() + 1)
        return -1;
    writeBytes(buffer, value + '\0');
    return 0;
}

QStringList TargetIOServer::programWords() const
{
    // The program's own name stands first, where the list keeps its place empty.
    QStringList words = programArgumentList;
    if (!words.isEmpty() && words.front().isEmpty())
        words.front() = programName;
    return words;
}

// Fills the buffer with a table of pointers, a null pointer, then the texts, and returns the
// number of arguments stored. The first argument that does not fit ends the list.
int64_t TargetIOServer::programArguments(uint64_t buffer, int size)
{
    const int word = arguments.wordSize();
    if (buffer == 0 || size < word)
        return 0;
    // One word is set aside for the null pointer. When the buffer is just one word, no argument
    // can fit anyway and only the null is written.
    const int64_t space = size > word ? size - word : size;
    int64_t used = 0;
    QList<QByteArray> stored;
    for (const QString &argument : programWords()) {
        const QByteArray text = argument.toLocal8Bit();
        // Each argument costs its pointer, text and zero. With 4-byte words and size 32, space is
        // 28; "prog" takes 9 and "-v" 7. The table fills 12 bytes, so the texts start at offsets
        // 12 and 17 and end at 20.
        if (used + word + text.size() + 1 > space)
            break;
        used += word + text.size() + 1;
        stored.append(text);
    }
    uint64_t text = buffer + uint64_t(word) * uint64_t(stored.size() + 1);
    for (int i = 0; i < stored.size(); ++i) {
        memory->pokeWord(buffer + uint64_t(word * i), text);
        writeBytes(text, stored[i] + '\0');
        text += uint64_t(stored[i].size() + 1);
    }
    memory->pokeWord(buffer + uint64_t(word * stored.size()), 0);
    return stored.size();
}
