// The debug terminal: typed input kept as the program's lines and characters, the program's output
// shown before the echo of what is still pending, the session's log file and the colour writers.
#include <ide/debug/DebugTerminalWidget.h>
#include <gui/textlog/tests/TextLogTexts.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The marker keeps a file that cannot be opened apart from an empty one, which the test of clear()
// expects.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

TEST(DebugTerminalWidget, TypedInputIsReadByLinesOrByCharacters)
{
    DebugTerminalWidget terminal(nullptr);
    QSignalSpy announced(&terminal, &DebugTerminalWidget::inputAvailable);
    QTest::keyClicks(&terminal, "ab");
    QTest::keyClick(&terminal, Qt::Key_Return);
    QTest::keyClick(&terminal, Qt::Key_C);
    EXPECT_EQ(terminal.pendingInput(), QStringList({"ab", "c"}));
    // One signal for each key: a, b, Return and c.
    EXPECT_EQ(announced.count(), 4);
    // Reads through the interface, as code that does not know the widget would.
    DebugTerminalInterface &program = terminal;
    EXPECT_EQ(program.inputLineCount(), 1);
    EXPECT_TRUE(program.hasInput());
    EXPECT_EQ(program.readLine(), "ab");
    EXPECT_TRUE(program.readLine().isNull()) << "c is no complete line yet";
    EXPECT_EQ(terminal.pendingInput(), QStringList({"c"}));
    // Takes the unfinished line too, which readLine() would not give.
    EXPECT_EQ(terminal.takeAllInput(), "c");
    EXPECT_FALSE(program.hasInput());

    terminal.pasteText("\nx");
    // Reading by characters also returns the line end, then the unfinished line, and 0 when
    // nothing is left.
    EXPECT_EQ(program.readChar(), '\n');
    EXPECT_EQ(program.readChar(), 'x');
    EXPECT_EQ(program.readChar(), 0);
    // Enter with nothing typed completes an empty line, which must differ from the null string
    // above.
    QTest::keyClick(&terminal, Qt::Key_Enter);
    const QString empty = program.readLine();
    EXPECT_TRUE(empty.isEmpty() && !empty.isNull()) << "an empty line is no missing one";

    announced.clear();
    terminal.pasteText("a\nb\n");
    // The line ends are put back between and after the lines.
    EXPECT_EQ(terminal.takeAllInput(), "a\nb\n");
    EXPECT_EQ(announced.count(), 1);

    // Text from a file with CR LF line ends: the program gets every character of it.
    terminal.pasteText("a\r\nb");
    // Only "\n" ends a line; the "\r" before it stays part of the text.
    EXPECT_EQ(program.readLine(), "a\r");
    EXPECT_EQ(program.readChar(), 'b');
}

TEST(DebugTerminalWidget, KeysSendTheirTerminalInput)
{
    DebugTerminalWidget terminal(nullptr);
    struct Case {
        int key;
        QString text;
        QString sent;
    } cases[] = {
        {Qt::Key_Backspace, "\b", QString(QChar(127))},
        {Qt::Key_Up, "", "\x1b[A"},
        {Qt::Key_PageDown, "", "\x1b[6~"},
        {Qt::Key_Delete, "", "\x1b[3~"},
        {Qt::Key_Tab, "\t", "\t"},
        {Qt::Key_F5, "", ""},
        {Qt::Key_A, QString(QChar(0x263A)), ""},
    };
    for (const Case &c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        // Sent through the widget's whole event handling: Tab gets to keyPressEvent() only because
        // focusNextPrevChild() refuses the focus move.
        QApplication::sendEvent(&terminal, &event);
        // Taking the input also empties it, so that the next case starts from nothing.
        EXPECT_EQ(terminal.takeAllInput(), c.sent) << c.key;
    }
}

TEST(DebugTerminalWidget, OutputStandsBeforeTheEchoOfThePendingInput)
{
    DebugTerminalWidget terminal(nullptr);
    terminal.writeText("Name: ");
    QTest::keyClicks(&terminal, "Jo");
    EXPECT_EQ(texts(terminal), QStringList({"Name: Jo"}));
    terminal.writeText("tick\n");
    // "Jo" is cut from "Name: Jo", "tick" takes its place, and the echo follows on the new line.
    EXPECT_EQ(texts(terminal), QStringList({"Name: tick", "Jo"}));
    EXPECT_EQ(terminal.pendingInput(), QStringList({"Jo"}));

    QTest::keyClick(&terminal, Qt::Key_Return);
    // The line has to be read before the next output: while pending, it would be moved below that
    // output.
    EXPECT_EQ(terminal.readLine(), "Jo");
    terminal.writeText("Hello Jo\n");
    // Once read, the echoed "Jo" is ordinary log text and keeps its place.
    EXPECT_EQ(texts(terminal), QStringList({"Name: tick", "Jo", "Hello Jo", ""}));

    terminal.setEcho(false);
    terminal.pasteText("quiet");
    EXPECT_EQ(terminal.lineText(3), "") << "no echo";
    EXPECT_EQ(terminal.takeAllInput(), "quiet");
}

TEST(DebugTerminalWidget, PendingInputCountsTheLineBeingTypedAndTheCompleteOnes)
{
    DebugTerminalWidget terminal(nullptr);
    DebugTerminalInterface &input = terminal;
    EXPECT_FALSE(input.hasPendingInput());
    EXPECT_EQ(input.completeLineCount(), 0);
    terminal.typeCharacter('a');
    EXPECT_TRUE(terminal.hasPendingInput()) << "a line being typed is pending";
    EXPECT_EQ(terminal.completeLineCount(), 0);
    QTest::keyClick(&terminal, Qt::Key_Return);
    EXPECT_TRUE(input.hasPendingInput());
    EXPECT_EQ(input.completeLineCount(), 1);
    terminal.sendInput("b\nc");
    // "a" and "b" are complete; "c" still waits for its line end.
    EXPECT_EQ(terminal.completeLineCount(), 2);
    EXPECT_EQ(terminal.pendingInput(), (QStringList{"a", "b", "c"}));
}

TEST(DebugTerminalWidget, TheLogFileCopiesOutputAndClearEmptiesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("terminal.log");
    DebugTerminalWidget terminal(nullptr);
    // The directory does not exist and is not created, so opening fails.
    EXPECT_FALSE(terminal.setLogFile(dir.filePath("missing/terminal.log"), true));
    EXPECT_TRUE(terminal.setLogFile(path, true));
    terminal.writeText(QString::fromUtf8("caf\xc3\xa9\n"));
    terminal.writeText(QString());
    // The file holds UTF-8, two bytes for the accented letter, and the null text added nothing.
    EXPECT_EQ(contents(path), "caf\xc3\xa9\n");
    // The empty line after the line end counts as the second.
    EXPECT_EQ(terminal.lineCount(), 2);

    terminal.pasteText("pending");
    terminal.clear();
    // The file is emptied but still there, or the marker of contents() would come back.
    EXPECT_EQ(contents(path), "");
    EXPECT_FALSE(terminal.hasInput());
    EXPECT_EQ(terminal.lineCount(), 0);
    terminal.writeText("after");
    EXPECT_EQ(contents(path), "after") << "still open";
    // Opening the same path again without overwriting keeps "after" in place.
    EXPECT_TRUE(terminal.setLogFile(path, false));
    terminal.writeText("+");
    EXPECT_EQ(contents(path), "after+") << "appended";
    EXPECT_TRUE(terminal.setLogFile(QString(), false));
}

TEST(DebugTerminalWidget, ColourWritersAndTheInterfaceCast)
{
    DebugTerminalWidget terminal(nullptr);
    terminal.setTextColor(10);
    // Colour 10 gives an empty sequence, and appending that starts no line.
    EXPECT_EQ(terminal.lineCount(), 0);
    terminal.setTextColor(1);
    terminal.setBackgroundColor(2);
    terminal.setBold(true);
    terminal.setUnderline(false);
    // lineText() returns the sequences as they were written, in the order of the calls.
    EXPECT_EQ(terminal.lineText(0), "\x1b[31m\x1b[42m\x1b[1m\x1b[24m");
    QObject *object = &terminal;
    // The interface is the widget's second base, so the cast from QObject has to find the right
    // subobject and not just reuse the address.
    EXPECT_EQ(qobject_cast<DebugTerminalInterface *>(object), static_cast<DebugTerminalInterface *>(&terminal));
}
