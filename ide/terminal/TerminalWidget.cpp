/*
 * Moves bytes both ways between a device and the text log. Received bytes go from the timer
 * through poll() to displayChar(), which turns them into edits of the text; typed and pasted text
 * goes through sendChar(), which echoes through the same displayChar(). The device must be set
 * before openPort(), and bytes are sent only while the port is open.
 */
#include "TerminalWidget.h"

#include "TerminalWidgetIOInterface.h"

#include <gui/textlog/ModifierKey.h>

#include <QKeyEvent>

TerminalWidget::TerminalWidget(QWidget *parent) : TextLogWidget(parent), timer(this)
{
    timer.setObjectName(QStringLiteral("terminal-sense-timer"));
    connect(&timer, &QTimer::timeout, this, &TerminalWidget::poll);
    setCanPaste(true);
    // The window around the terminal builds the menu.
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool TerminalWidget::openPort()
{
    if (opened || !io)
        return false;
    opened = io->open();
    if (opened)
        timer.start(100);
    return opened;
}

bool TerminalWidget::closePort()
{
    if (!opened)
        return false;
    // The timer stops before the device closes, so no timed poll reads a closed device.
    timer.stop();
    io->close();
    opened = false;
    return true;
}

void TerminalWidget::poll()
{
    if (!io)
        return;
    for (int taken = 0; taken < charsPerPoll; ++taken) {
        const int byte = io->readByte();
        if (byte < 0)
            break;
        displayChar(byte);
    }
}

void TerminalWidget::sendChar(int byte)
{
    // The echo comes last, so a byte the device refused does not show.
    if (io && opened && io->writeByte(byte) != -1 && localEcho)
        displayChar(byte);
}

void TerminalWidget::sendString(const char *bytes)
{
    for (; bytes && *bytes; ++bytes)
        sendChar(static_cast<unsigned char>(*bytes));
}

void TerminalWidget::pasteText(const QString &text)
{
    sendString(text.toLatin1().constData());
}

void TerminalWidget::displayChar(int byte)
{
    const int c = byte & 0xff;
    if (c == 10 || (c == 13 && carriageReturnIsNewline)) {
        appendText(QStringLiteral("\n"));
        carriageReturnPending = 0;
    } else if (c == 8) {
        removeTrailingCharacters(1, true);
        carriageReturnPending = 0;
    } else if (c == 13) {
        // The line stays until the next byte decides: "ab", 13, 10 keeps "ab" and starts a new
        // line, while "ab", 13, "c" leaves only "c".
        carriageReturnPending = 1;
    } else if (carriageReturnPending) {
        // The carriage return took the line back to its start: what follows overwrites it.
        clearCurrentLine();
        // A tab or an escape here still clears the line but is itself dropped.
        if (c >= 32 && c <= 127)
            appendText(QString(QChar(c)));
        carriageReturnPending = 0;
    } else if ((c >= 32 && c <= 127) || c == 27 || c == 9) {
        appendText(QString(QChar(c)));
    }
}

void TerminalWidget::keyPressEvent(QKeyEvent *event)
{
    TextLogWidget::keyPressEvent(event);
    event->accept();
    if (isModifierKey(event->key()))
        return;
    switch (event->key()) {
    case Qt::Key_Backspace:
        sendChar(8);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        sendChar(13);
        return;
    case Qt::Key_Delete:
        sendChar(127);
        return;
    default:
        break;
    }
    // Text below 32, such as that of Tab or Escape, is not sent.
    const QString text = event->text();
    if (!text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() <= 126)
        sendChar(text[0].unicode());
}
