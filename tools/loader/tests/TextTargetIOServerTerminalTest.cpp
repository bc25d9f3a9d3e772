// The console terminal over a pseudo-terminal pair and over pipes, as the target I/O server and
// the loader's run use it.
#include "tools/loader/TerminalExpressionPrinter.h"
#include "tools/loader/TextTargetIOServerTerminal2.h"

#include <QTextCodec>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The master is the typist's side and the screen, the slave is what the terminal under test reads
// and writes. Both ends stay open in the test, so the slave's mode can be inspected after the
// terminal is gone.
struct TerminalPty
{
    TerminalPty()
    {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        // Without output processing the echo arrives exactly as written.
        termios attributes;
        tcgetattr(slave, &attributes);
        // With output processing on, a line feed would reach the master as "\r\n".
        attributes.c_oflag &= tcflag_t(~OPOST);
        tcsetattr(slave, TCSANOW, &attributes);
        fcntl(master, F_SETFL, O_NONBLOCK);
    }
    ~TerminalPty()
    {
        close(master);
        close(slave);
    }
    termios attributes() const
    {
        termios value;
        tcgetattr(slave, &value);
        return value;
    }
    // Waits until the slave side sees every byte written, as a typist's keys arrive.
    void type(const QByteArray &bytes)
    {
        ASSERT_EQ(write(master, bytes.constData(), size_t(bytes.size())), bytes.size());
        // Waits for at most 500 rounds of 2 ms, about a second. In line mode the count leaves out
        // a line that is not finished, so make the terminal, and with it raw mode, before typing.
        for (int i = 0; i < 500; ++i) {
            int waiting = 0;
            ioctl(slave, FIONREAD, &waiting);
            if (waiting >= bytes.size())
                return;
            usleep(2000);
        }
        FAIL() << "typed bytes never arrived";
    }
    QByteArray echoed()
    {
        QByteArray all;
        char buffer[1024];
        pollfd waiting = {master, POLLIN, 0};
        // Collects until nothing has arrived for 50 ms, so missing echo costs a short wait and
        // gives an empty result instead of a hang.
        while (poll(&waiting, 1, 50) > 0) {
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got <= 0)
                break;
            all.append(buffer, int(got));
        }
        return all;
    }
    int master = -1;
    int slave = -1;
};

struct TerminalPipe
{
    TerminalPipe()
    {
        EXPECT_EQ(pipe(fds), 0);
        // Without this, drain() would block once the pipe is empty while the write end is still
        // open.
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
    }
    ~TerminalPipe()
    {
        close(fds[0]);
        closeWriteEnd();
    }
    void closeWriteEnd()
    {
        if (fds[1] >= 0)
            close(fds[1]);
        // Marks the end as closed, so the destructor does not close the number a second time after
        // a test has done so, when it may already belong to another descriptor.
        fds[1] = -1;
    }
    QByteArray drain()
    {
        QByteArray all;
        char buffer[1024];
        ssize_t got;
        while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
            all.append(buffer, int(got));
        return all;
    }
    int fds[2] = {-1, -1};
};

class FixedExpressionPrinter : public TerminalExpressionPrinter
{
public:
    QString expressionText(const QString &expression) override
    {
        return expression == QLatin1String("count") ? QStringLiteral("0x2a") : QStringLiteral("syntax error");
    }
};

bool sameMode(const termios &a, const termios &b)
{
    // Compares the local flags and the two read limits, the settings that the raw mode test finds
    // changed, and leaves the rest of the structure out.
    return a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

TEST(TextTargetIOServerTerminal, PipedInputReachesTheProgramWithEveryByteValue)
{
    TerminalPipe input;
    TerminalPipe output;
    // Holds three line ends and an unfinished tail. The 0xFF byte and the escape sequence of a
    // cursor key must pass as plain data, because there is no line editor on a pipe.
    const QByteArray piped("ab\n\xff\x01z\n\r\x1b[A\ntail");
    ASSERT_EQ(write(input.fds[1], piped.constData(), size_t(piped.size())), piped.size());
    // The reader sees the end of the input only when the last write end is closed. Without this
    // "tail" would never count as a line.
    input.closeWriteEnd();
    TextTargetIOServerTerminal2 terminal({}, nullptr, input.fds[0], output.fds[1]);
    ASSERT_FALSE(terminal.isInteractive());

    EXPECT_EQ(terminal.linesAvailable(), 4);
    EXPECT_EQ(terminal.readLine(), QLatin1String("ab"));
    // readChar() hands out the line end as a character, while readLine() drops it. Both take from
    // the same input, so they can be mixed.
    for (int expected : {0xFF, 0x01, int('z'), int('\n')})
        EXPECT_EQ(terminal.readChar(), expected);
    EXPECT_EQ(terminal.readLine().toLatin1(), QByteArray("\r\x1b[A"));
    // The last line has no line end: the end of the pipe completes it.
    EXPECT_EQ(terminal.readLine(), QLatin1String("tail"));
    // Null means that there is no more line. An empty line that was really entered is not null.
    EXPECT_TRUE(terminal.readLine().isNull());
    EXPECT_EQ(terminal.readChar(), 0);
    EXPECT_FALSE(terminal.charAvailable());

    terminal.showPrompt(QStringLiteral("> "));
    terminal.printLine(QStringLiteral("loaded"));
    EXPECT_EQ(output.drain(), QByteArray("loaded\n")) << "no prompt and no echo without a terminal";
}

TEST(TextTargetIOServerTerminal, RawModeOnlyWhileTheTerminalLives)
{
    TerminalPty pty;
    const termios before = pty.attributes();
    {
        TextTargetIOServerTerminal2 terminal({}, nullptr, pty.slave, pty.slave);
        ASSERT_TRUE(terminal.isInteractive());
        const termios raw = pty.attributes();
        EXPECT_FALSE(raw.c_lflag & ICANON);
        EXPECT_FALSE(raw.c_lflag & ECHO);
        // Signal keys stay active, so an interrupt from the keyboard still works in raw mode.
        EXPECT_TRUE(raw.c_lflag & ISIG);
        // With both limits at zero a read returns at once with whatever is there, even nothing, so
        // polling for keys does not block.
        EXPECT_EQ(raw.c_cc[VMIN], 0);
        EXPECT_EQ(raw.c_cc[VTIME], 0);

        pty.type("hi\x7fo\r");
        EXPECT_EQ(terminal.readLine(), QLatin1String("ho"));
        // The erase key (0x7f) echoes as back, space, back, which wipes the "i", and the typed
        // carriage return echoes as a line feed.
        EXPECT_EQ(pty.echoed(), QByteArray("hi\b \bo\n"));
        // A terminal made during another's life must not take the raw mode for the saved one.
        TextTargetIOServerTerminal2 nested({}, nullptr, pty.slave, pty.slave);
    }
    EXPECT_TRUE(sameMode(pty.attributes(), before));
}

// A child leaves the terminal in raw mode by each way a console program ends.
TEST(TextTargetIOServerTerminal, TerminalSettingsComeBackOnEveryExit)
{
    // Zero stands for an ordinary exit, the others are raised as signals.
    for (int ending : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, 0}) {
        SCOPED_TRACE(ending);
        TerminalPty pty;
        const termios before = pty.attributes();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Never deleted, so its destructor cannot restore the mode. That has to happen on the
            // signal or during exit.
            new TextTargetIOServerTerminal2({}, nullptr, pty.slave, pty.slave);
            if (ending)
                raise(ending);
            std::exit(7);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (ending) {
            // The child must die of the signal itself. A handler that restored the mode and then
            // exited normally would hide the cause from the parent.
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), ending);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 7);
        }
        EXPECT_TRUE(sameMode(pty.attributes(), before));
    }
}

struct EditorCase
{
    const char *name;
    // Each entry's keys are typed, then one line is read.
    std::vector<std::pair<QByteArray, QByteArray>> steps;
};

TEST(TextTargetIOServerTerminal, LineEditorAndHistory)
{
    const QByteArray up("\x1b[A"), down("\x1b[B"), left("\x1b[D"), right("\x1b[C");
    // The first literal is split because \x7fc would be read as one escape. In the case of the
    // empty lines, two ups after "", "a", "" give "" only if the last one was not recorded;
    // otherwise they would stop at "a". For the cursor keys, "ab", left, left, right puts the
    // cursor after the "a", so x gives "axb". The scan codes carry explicit lengths because a zero
    // byte would end the string.
    const std::vector<EditorCase> cases = {
        {"erase left", {{"ab\x7f" "c\n", "ac"}}},
        {"erase at the start does nothing", {{"\bx\n", "x"}}},
        {"up recalls", {{"one\n", "one"}, {"two\n", "two"}, {up + up + "\n", "one"}}},
        {"up without history", {{up + "x\n", "x"}}},
        {"repeated lines recorded once", {{"a\n", "a"}, {"b\n", "b"}, {"b\n", "b"}, {up + up + "\n", "a"}}},
        {"down past the newest empties the line",
         {{"one\n", "one"}, {up + down + down + "z\n", "z"}}},
        {"first empty line is recorded, later ones not",
         {{"\n", ""}, {"a\n", "a"}, {"\n", ""}, {up + up + "\n", ""}}},
        {"cursor keys", {{"ac" + left + "b\n", "abc"}, {"ab" + left + left + right + "x\n", "axb"}}},
        {"scan-code prefixes", {{QByteArray("ac\xe0K", 4) + "b\n", "abc"}, {QByteArray("\0H", 2) + "\n", "abc"}}},
        {"high bytes are characters", {{"\xc3\xa9\xff\n", "\xc3\xa9\xff"}}},
    };
    for (const EditorCase &editorCase : cases) {
        SCOPED_TRACE(editorCase.name);
        TerminalPty pty;
        TextTargetIOServerTerminal2 terminal({}, nullptr, pty.slave, pty.slave);
        for (const auto &step : editorCase.steps) {
            // Keys go straight to the editor, without the pseudo-terminal. The cast keeps bytes
            // such as 0xFF from turning negative where char is signed.
            for (char key : step.first)
                terminal.processKey(static_cast<unsigned char>(key));
            const QString line = terminal.readLine();
            EXPECT_FALSE(line.isNull());
            EXPECT_EQ(line.toLatin1(), step.second);
        }
    }
}

TEST(TextTargetIOServerTerminal, CompleteLineReadCharacterByCharacter)
{
    TerminalPty pty;
    TextTargetIOServerTerminal2 terminal({}, nullptr, pty.slave, pty.slave);
    for (char key : QByteArray("xy\nz"))
        terminal.processKey(static_cast<unsigned char>(key));
    EXPECT_EQ(terminal.linesAvailable(), 1);
    for (int expected : {'x', 'y', '\n'})
        EXPECT_EQ(terminal.readChar(), expected);
    // The count drops once the line end itself has been read.
    EXPECT_EQ(terminal.linesAvailable(), 0);
    // The line being edited is handed out too, without its line end.
    EXPECT_TRUE(terminal.charAvailable());
    EXPECT_EQ(terminal.readChar(), 'z');
    EXPECT_EQ(terminal.readChar(), 0);
    EXPECT_FALSE(terminal.charAvailable());
}

TEST(TextTargetIOServerTerminal, MessagesAbovePromptAndExpressions)
{
    TerminalPty pty;
    TerminalPipe output;
    FixedExpressionPrinter printer;
    // Input is a terminal and output a pipe, and the prompt is still shown, so the output need not
    // be a terminal for that.
    TextTargetIOServerTerminal2 terminal({}, &printer, pty.slave, output.fds[1]);
    terminal.showPrompt(QStringLiteral("> "));
    terminal.printLine(QString());
    terminal.printLines({QStringLiteral("one"), QString(), QStringLiteral("two")});
    // Each of the prompt's two characters is wiped by back, space, back. The null line wipes the
    // prompt, prints nothing and shows it again. The list does so once around all its lines and
    // skips its null entry.
    EXPECT_EQ(output.drain(), QByteArray("> \b \b\b \b> \b \b\b \bone\ntwo\n> "));

    terminal.printExpression(QStringLiteral("count"));
    terminal.printExpression(QStringLiteral("1+"));
    EXPECT_EQ(output.drain(), QByteArray("count=0x2a\n1+=syntax error\n"));
    // Without a printer the expression is still echoed with its equals sign, and the value stays
    // empty.
    TextTargetIOServerTerminal2 unwired({}, nullptr, pty.slave, output.fds[1]);
    unwired.printExpression(QStringLiteral("count"));
    EXPECT_EQ(output.drain(), QByteArray("count=\n"));
}

// The program's output reaches the console byte for byte, whatever the console's encoding.
TEST(TextTargetIOServerTerminal, ProgramOutputKeepsItsBytes)
{
    QTextCodec *const saved = QTextCodec::codecForLocale();
    // Under UTF-8 a conversion would show: the single byte 0xFF would come out as the two bytes
    // 0xC3 0xBF.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    TerminalPipe input;
    TerminalPipe output;
    TextTargetIOServerTerminal2 terminal({}, nullptr, input.fds[0], output.fds[1]);
    const QByteArray bytes("caf\xc3\xa9 \xff\n");
    // Latin-1 maps each byte to one character and back, which is how a QString can carry arbitrary
    // bytes here.
    terminal.writeText(QString::fromLatin1(bytes));
    EXPECT_EQ(output.drain(), bytes);
    // The codec belongs to the whole process and would affect later tests. The check above is an
    // EXPECT, so this line runs even when it fails.
    QTextCodec::setCodecForLocale(saved);
}

TEST(TextTargetIOServerTerminal, ProgramExitRecordsItsCode)
{
    TerminalPipe input;
    TextTargetIOServerTerminal2 terminal({}, nullptr, input.fds[0], input.fds[1]);
    EXPECT_FALSE(terminal.isQuitRequested());
    // targetExit() returns to its caller: it keeps the code and asks for the end, and does not end
    // the process itself.
    static_cast<TargetIOServerHelperFunctions &>(terminal).targetExit(3);
    EXPECT_EQ(terminal.programExitCode(), 3);
    EXPECT_TRUE(terminal.isQuitRequested());
}

}
