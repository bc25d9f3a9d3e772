// The terminal widget over a scripted device: what received bytes show, how much one poll takes,
// and what typed keys, pasted text and local echo send and show.
#include <ide/terminal/TerminalWidget.h>
#include <ide/terminal/TerminalWidgetIOInterface.h>

#include <QKeyEvent>
#include <QTest>

#include <deque>
#include <gtest/gtest.h>

namespace {

// Bytes waiting to be read and the bytes written; it can refuse writes.
class ScriptedDevice : public TerminalWidgetIOInterface
{
public:
    bool open() override { return opened = true; }
    bool close() override
    {
        opened = false;
        return true;
    }
    // An empty queue answers -1, which ends the terminal's poll early.
    int readByte() override
    {
        if (incoming.empty())
            return -1;
        const int byte = incoming.front();
        incoming.pop_front();
        return byte;
    }
    // A refused byte is neither recorded nor reported as sent, so the terminal must not echo it.
    int writeByte(int byte) override
    {
        if (refuseWrites)
            return -1;
        written.push_back(char(byte));
        return byte;
    }
    void receive(const QByteArray &bytes) { incoming.insert(incoming.end(), bytes.begin(), bytes.end()); }

    // Unsigned, so a received 0xff is read as 255 and cannot be mistaken for the -1 of an empty
    // queue.
    std::deque<unsigned char> incoming;
    std::string written;
    bool opened = false;
    bool refuseWrites = false;
};

// Gives the whole content, one string a line: an empty list where nothing was shown, and a last
// empty string after a trailing newline.
QStringList lines(const TerminalWidget &terminal)
{
    QStringList all;
    for (int i = 0; i < terminal.lineCount(); ++i)
        all.append(terminal.lineText(i));
    return all;
}

class TerminalWidgetTest : public ::testing::Test
{
protected:
    TerminalWidgetTest() { terminal.setIOInterface(&device); }
    void show(const QByteArray &bytes)
    {
        for (char byte : bytes)
            terminal.displayChar(static_cast<unsigned char>(byte));
    }

    // Declared before the terminal, which keeps a bare pointer to it, so that it is destroyed
    // after the terminal.
    ScriptedDevice device;
    TerminalWidget terminal{nullptr};
};

} // namespace

TEST_F(TerminalWidgetTest, ReceivedBytesShowAsATerminalShowsThem)
{
    // In "ab\n\bc" the backspace takes away the newline, so "c" joins "ab". Of the bytes 0x01,
    // 0x80, 0xff and 0x7f only the last lies within 32 to 127 and shows. A second carriage return
    // changes nothing, as the line is cleared only by the byte after it.
    struct Case {
        QByteArray bytes;
        bool lineFeedOnCarriageReturn;
        QStringList shown;
    } cases[] = {
        {"ab\rc", false, {"c"}},
        {"ab\rc", true, {"ab", "c"}},
        {"ab\r\ncd", false, {"ab", "cd"}},
        {"ab\r\rx", false, {"x"}},
        {"ab\b", false, {"a"}},
        {"ab\n\bc", false, {"abc"}},
        {"a\x01\x80\xff\x7f" "b", false, {"a\x7f" "b"}},
        {"a\tb\x1b[31mc", false, {"a\tb\x1b[31mc"}},
        {"ab\r\tc", false, {"c"}},
        {"ab\r\x1b", false, {""}},
    };
    for (const Case &c : cases) {
        // A new screen for each case keeps text and a pending carriage return out of the next one.
        TerminalWidget screen(nullptr);
        screen.setLineFeedOnCarriageReturn(c.lineFeedOnCarriageReturn);
        for (char byte : c.bytes)
            screen.displayChar(static_cast<unsigned char>(byte));
        // Percent encoding keeps control bytes readable in a failure message.
        EXPECT_EQ(lines(screen), c.shown) << c.bytes.toPercentEncoding().toStdString();
    }
}

TEST_F(TerminalWidgetTest, APollTakesAtMostTheInputBlockSize)
{
    EXPECT_EQ(terminal.pollTimer()->objectName(), "terminal-sense-timer");
    device.receive(QByteArray(10000, 'x'));
    ASSERT_TRUE(terminal.openPort());
    EXPECT_EQ(terminal.pollTimer()->interval(), 100);
    EXPECT_TRUE(terminal.pollTimer()->isActive());
    EXPECT_FALSE(terminal.openPort()) << "already connected";
    // From 10000 bytes the polls leave 5904, 1808 and 0, the last one stopping at the empty queue.
    // They are called directly, and no event loop runs in between to let the timer take more.
    for (size_t left : {10000 - 4096, 10000 - 2 * 4096, 0}) {
        terminal.poll();
        EXPECT_EQ(device.incoming.size(), left);
    }
    EXPECT_EQ(terminal.lineText(0).size(), 10000);

    // A block of zero would take no byte at any poll, so sizes below 1 become 1; of the two bytes
    // received next, one poll leaves one.
    for (int size : {0, -5}) {
        terminal.setMaximumInputBlockSize(size);
        EXPECT_EQ(terminal.maximumInputBlockSize(), 1) << size;
    }
    device.receive("yz");
    terminal.poll();
    EXPECT_EQ(device.incoming.size(), 1u);

    EXPECT_TRUE(terminal.closePort());
    EXPECT_FALSE(device.opened);
    EXPECT_FALSE(terminal.pollTimer()->isActive());
    EXPECT_FALSE(terminal.closePort()) << "not connected";
}

TEST_F(TerminalWidgetTest, KeysAndPastedTextGoToTheDeviceAndEchoOnlyWhatItTook)
{
    terminal.paste();
    terminal.pasteText("lost");
    EXPECT_TRUE(device.written.empty()) << "nothing is sent while disconnected";
    EXPECT_EQ(lines(terminal), QStringList());

    ASSERT_TRUE(terminal.openPort());
    struct Key {
        int key;
        QString text;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {Qt::Key_A, "a", {}},          {Qt::Key_Backspace, "\b", {}},  {Qt::Key_Return, "\r", {}},
        {Qt::Key_Enter, "\r", {}},     {Qt::Key_Delete, "\x7f", {}},   {Qt::Key_Shift, "", Qt::ShiftModifier},
        {Qt::Key_Tab, "\t", {}},       {Qt::Key_Escape, "\x1b", {}},   {Qt::Key_Left, "", {}},
        {Qt::Key_B, "\x02", Qt::ControlModifier}, {Qt::Key_Z, "Z", Qt::ShiftModifier},
    };
    // Shift, Tab, Escape, Left and Ctrl+B send nothing, so these eleven keys give six bytes. Each
    // event is handled before sendEvent() returns, so no wait is needed.
    for (const Key &k : keys) {
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
        QApplication::sendEvent(&terminal, &press);
    }
    EXPECT_EQ(device.written, std::string("a\b\r\r\x7fZ", 6));
    EXPECT_EQ(lines(terminal), QStringList()) << "without local echo nothing shows";

    device.written.clear();
    terminal.setLocalEcho(true);
    // The newline is sent as byte 10, and its echo starts the empty second line.
    terminal.pasteText("hi\n");
    EXPECT_EQ(device.written, "hi\n");
    EXPECT_EQ(lines(terminal), QStringList({"hi", ""}));
    device.refuseWrites = true;
    QTest::keyClick(&terminal, Qt::Key_X);
    EXPECT_EQ(lines(terminal), QStringList({"hi", ""})) << "a refused byte is not echoed";
}
