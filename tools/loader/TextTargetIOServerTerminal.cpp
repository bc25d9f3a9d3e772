/*
 * Runs the console side of a target program's input and output. pollInput takes the waiting bytes
 * and passes them through the key editor or, for piped input, straight into inputLines, whose last
 * entry is the line still being edited and whose earlier entries are complete lines. The reading
 * methods poll first and then consume from the front, while the editor works on the last entry and
 * echoes its changes itself, as the terminal's own echo is off. Output and echo both leave through
 * writeBytes.
 */
#include "TextTargetIOServerTerminal.h"

#include "TerminalModeRestorer.h"

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
constexpr char kBackspace = '\b';
constexpr unsigned char kKeyUp = 72;
constexpr unsigned char kKeyDown = 80;
constexpr unsigned char kKeyLeft = 75;
constexpr unsigned char kKeyRight = 77;
constexpr int kReadChunk = 4096;

// The final byte of a terminal's arrow-key sequence as the scan code the editor knows.
unsigned char scanCodeOfArrow(unsigned char key)
{
    switch (key) {
    case 'A':
        return kKeyUp;
    case 'B':
        return kKeyDown;
    case 'C':
        return kKeyRight;
    case 'D':
        return kKeyLeft;
    }
    // No case in selectPrefixedKey matches 0, so other sequences are ignored.
    return 0;
}
}

TextTargetIOServerTerminal::TextTargetIOServerTerminal(const QStringList &arguments, int inputFd, int outputFd)
    : inputFd(inputFd), outputFd(outputFd)
{
    initTargetIOServerOperations(server, this, this);
    targetIOServerReset(server, arguments);
    // The loader holds the program at a console read until its line comes.
    server.setSemihostingReadsWait(true);
    termios attributes;
    // A pipe or file fails this test and is read as plain data, without prompt, echo or raw mode.
    interactive = isatty(inputFd) && tcgetattr(inputFd, &attributes) == 0;
    if (!interactive)
        return;
    // This has to come before the change to raw mode, or there would be no armed handlers if a
    // signal ended the program in between.
    TerminalModeRestorer::save(inputFd, attributes);
    termios raw = attributes;
    raw.c_lflag &= tcflag_t(~(ICANON | ECHO));
    // With both values at zero a read returns at once instead of waiting for a key.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(inputFd, TCSANOW, &raw);
}

TextTargetIOServerTerminal::~TextTargetIOServerTerminal()
{
    if (interactive)
        TerminalModeRestorer::restore();
}

QString TextTargetIOServerTerminal::readLine()
{
    pollInput();
    if (linesAvailable() == 0)
        return QString();
    QString line = inputLines.takeFirst();
    // endLine starts each new line as null. One completed untouched is returned as empty, since
    // null means that no line waits, and it stays out of the history.
    if (line.isNull())
        line = QLatin1String("");
    else if (history.isEmpty() || history.last() != line)
        history.append(line);
    // One past the newest entry: with three entries the index is 3, and the next key up recalls
    // entry 2.
    historyIndex = history.size();
    return line;
}

QString TextTargetIOServerTerminal::nextLine()
{
    return linesAvailable() == 0 ? QString() : inputLines.first();
}

int TextTargetIOServerTerminal::linesAvailable()
{
    pollInput();
    // The entry being edited does not count: two finished lines and a third just begun give 2.
    return inputLines.size() - 1;
}

// Consumes the oldest line a character at a time and reports its end as a newline: a finished "ab"
// gives 'a', 'b' and '\n', and only the last call drops the entry. Without a finished line it
// takes characters from the one still being edited.
int TextTargetIOServerTerminal::readChar()
{
    pollInput();
    QString &first = inputLines.first();
    if (!first.isEmpty()) {
        const int character = first.at(0).unicode() & 0xFF;
        first.remove(0, 1);
        return character;
    }
    if (inputLines.size() > 1) {
        inputLines.removeFirst();
        return '\n';
    }
    return 0;
}

bool TextTargetIOServerTerminal::charAvailable()
{
    pollInput();
    // A finished line counts even when it is empty, because its newline is still to be read.
    return inputLines.size() > 1 || !editedLine().isEmpty();
}

void TextTargetIOServerTerminal::writeText(const QString &text)
{
    // The server hands the program's bytes over as Latin-1 characters: each goes out as that byte,
    // so the program's own encoding reaches the console unchanged.
    writeBytes(text.toLatin1());
}

void TextTargetIOServerTerminal::exitRequested(int code)
{
    exitCode = code;
    quitRequested = true;
}

void TextTargetIOServerTerminal::showPrompt(const QString &text)
{
    // Piped runs keep prompt empty, so printLines has nothing to erase and redrawPrompt writes
    // nothing.
    if (!interactive)
        return;
    prompt = text;
    writeText(text);
}

void TextTargetIOServerTerminal::redrawPrompt()
{
    if (!prompt.isEmpty())
        writeText(prompt);
}

void TextTargetIOServerTerminal::printLine(const QString &text)
{
    printLines(QStringList{text});
}

void TextTargetIOServerTerminal::printLines(const QStringList &texts)
{
    QByteArray erase;
    // Stepping back, writing a space and stepping back again blanks one column, once for each
    // prompt character.
    for (int i = 0; i < prompt.size(); ++i)
        erase += "\b \b";
    writeBytes(erase);
    for (const QString &text : texts) {
        if (!text.isEmpty())
            writeText(text + QLatin1Char('\n'));
    }
    redrawPrompt();
}

bool TextTargetIOServerTerminal::inputExhausted()
{
    pollInput();
    // The end of the input is not enough: what was taken before it must have been consumed too.
    return inputEnded && linesAvailable() == 0 && !charAvailable();
}

void TextTargetIOServerTerminal::pollInput()
{
    if (inputEnded)
        return;
    char bytes[kReadChunk];
    for (;;) {
        pollfd waiting = {inputFd, POLLIN, 0};
        // The zero timeout makes this a check, not a wait. The loop repeats it, so input longer
        // than one chunk is still taken in a single call.
        if (poll(&waiting, 1, 0) <= 0 || !(waiting.revents & (POLLIN | POLLHUP)))
            return;
        int count = 0;
        // In raw mode a read with nothing queued gives 0 bytes, which the code below takes for the
        // end of the input, so a terminal is read only when bytes are known to wait.
        if (interactive && (ioctl(inputFd, FIONREAD, &count) != 0 || count <= 0))
            return;
        const ssize_t got = read(inputFd, bytes, sizeof bytes);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // The end of a pipe or file completes its last line; a terminal that hung up ends too.
            inputEnded = true;
            // After a final newline the edited line is empty, and no extra blank line is added.
            if (!interactive && !editedLine().isEmpty())
                endLine();
            return;
        }
        if (interactive) {
            for (ssize_t i = 0; i < got; ++i)
                processKey(static_cast<unsigned char>(bytes[i]));
        } else {
            takePipedBytes(bytes, int(got));
        }
    }
}

void TextTargetIOServerTerminal::waitForInput(int milliseconds)
{
    if (inputEnded || linesAvailable() > 0) {
        // An ended input reports itself ready at once; waiting on it would spin.
        if (milliseconds > 0 && linesAvailable() == 0)
            usleep(useconds_t(milliseconds) * 1000);
        return;
    }
    // linesAvailable has just drained the input, so this sleeps for new bytes instead of returning
    // for old ones.
    pollfd waiting = {inputFd, POLLIN, 0};
    poll(&waiting, 1, milliseconds);
}

void TextTargetIOServerTerminal::discardEditedLine()
{
    editedLine() = QLatin1String("");
    cursor = 0;
    if (!interactive)
        return;
    writeBytes("\n");
    redrawPrompt();
}

// Piped input is data, not keys: every byte value reaches the program, lines end only at 10.
void TextTargetIOServerTerminal::takePipedBytes(const char *bytes, int count)
{
    for (int i = 0; i < count; ++i) {
        if (bytes[i] == '\n')
            endLine();
        else
            editedLine().append(QChar(static_cast<unsigned char>(bytes[i])));
    }
}

// One key may take several bytes, so keyPrefix carries the state between calls, even from one poll
// to the next. Key up arrives as 27, '[', 'A': the first two only change the prefix, and the third
// becomes scan code 72.
void TextTargetIOServerTerminal::processKey(unsigned char key)
{
    // readChar may have shortened the line being edited, leaving the cursor beyond its end.
    cursor = qMin(cursor, editedLine().size());
    switch (keyPrefix) {
    case KeyPrefix::Scan:
        keyPrefix = KeyPrefix::None;
        selectPrefixedKey(key);
        return;
    case KeyPrefix::Escape:
        // A terminal's arrow keys send escape, left bracket, then a letter.
        keyPrefix = key == '[' ? KeyPrefix::EscapeBracket : KeyPrefix::None;
        if (key != '[')
            selectPrefixedKey(key);
        return;
    case KeyPrefix::EscapeBracket:
        keyPrefix = KeyPrefix::None;
        selectPrefixedKey(scanCodeOfArrow(key));
        return;
    case KeyPrefix::None:
        break;
    }
    switch (key) {
    case 0:
    case 224:
        keyPrefix = KeyPrefix::Scan;
        return;
    case 27:
        keyPrefix = KeyPrefix::Escape;
        return;
    case 8:
    case 127:
        eraseLeft();
        return;
    case 10:
    case 13:
        endLine();
        return;
    }
    // Bytes from 128 on are the parts of characters typed in the console's encoding.
    if (key >= 32 && key != 127)
        insertKey(key);
}

void TextTargetIOServerTerminal::selectPrefixedKey(unsigned char key)
{
    switch (key) {
    case kKeyUp:
        if (historyIndex >= 1) {
            --historyIndex;
            recallHistory(history.at(historyIndex));
        }
        break;
    case kKeyDown:
        // With three entries, key down at index 2 clears the line and moves the index to 3, where
        // pressing it again does nothing.
        if (historyIndex < history.size() - 1) {
            ++historyIndex;
            recallHistory(history.at(historyIndex));
        } else if (historyIndex == history.size() - 1) {
            recallHistory(QString());
            ++historyIndex;
        }
        break;
    case kKeyLeft:
        if (cursor != 0) {
            --cursor;
            writeBytes(QByteArray(1, kBackspace));
        }
        break;
    case kKeyRight:
        if (cursor < editedLine().size()) {
            // Writing the character again is what moves the console's cursor one place right.
            writeBytes(editedLine().mid(cursor, 1).toLatin1());
            ++cursor;
        }
        break;
    }
}

// Removes the character left of the cursor and repaints the rest. In "abc" with the cursor at 2,
// it steps back, blanks two columns, returns, writes "c" and steps back once, so the console's
// cursor stands at 1 like the member.
void TextTargetIOServerTerminal::eraseLeft()
{
    if (cursor == 0)
        return;
    --cursor;
    QString &line = editedLine();
    const int oldTail = line.size() - cursor;
    QByteArray out(1, kBackspace);
    out += QByteArray(oldTail, ' ') + QByteArray(oldTail, kBackspace);
    line.remove(cursor, 1);
    const QByteArray tail = line.mid(cursor).toLatin1();
    out += tail + QByteArray(tail.size(), kBackspace);
    writeBytes(out);
}

void TextTargetIOServerTerminal::endLine()
{
    // Appending a fresh entry is what completes the current line, since it is then no longer the
    // last.
    inputLines.append(QString());
    cursor = 0;
    if (!interactive)
        return;
    writeBytes("\n");
    redrawPrompt();
}

void TextTargetIOServerTerminal::insertKey(unsigned char key)
{
    QString &line = editedLine();
    if (line.isNull())
        line = QLatin1String("");
    line.insert(cursor, QChar(key));
    ++cursor;
    if (!interactive)
        return;
    // Repaints from the new character on, then returns to just behind it: 'x' typed between the
    // letters of "ac" writes "xc" and one backspace.
    const QByteArray tail = line.mid(cursor - 1).toLatin1();
    writeBytes(tail + QByteArray(tail.size() - 1, kBackspace));
}

void TextTargetIOServerTerminal::recallHistory(const QString &text)
{
    QByteArray erase;
    for (int i = 0; i < editedLine().size(); ++i)
        erase += "\b \b";
    writeBytes(erase);
    editedLine() = text.isNull() ? QString(QLatin1String("")) : text;
    cursor = editedLine().size();
    writeBytes(editedLine().toLatin1());
}

void TextTargetIOServerTerminal::writeBytes(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A write may accept only part of the bytes, so the loop sends the remainder. An
        // interrupted write is repeated; after another error the rest is dropped.
        const ssize_t written = write(outputFd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        left -= written;
    }
}
