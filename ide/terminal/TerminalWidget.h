#pragma once
// The screen and keyboard of a simple character terminal over a byte device: while connected it
// polls the device every 100 ms and shows what arrives (line feed, carriage return and backspace
// as a terminal treats them, escape sequences left to the text log), and sends typed and pasted
// text to the device, showing it at once only with local echo.
#include <gui/textlog/TextLogWidget.h>

#include <QTimer>

class TerminalWidgetIOInterface;

class TerminalWidget : public TextLogWidget
{
    Q_OBJECT
public:
    explicit TerminalWidget(QWidget *parent);

    // Not owned.
    void setIOInterface(TerminalWidgetIOInterface *device) { io = device; }
    // False when already connected; the device's HException passes through.
    bool openPort();
    // Whether it was connected.
    bool closePort();
    bool isConnected() const { return opened; }
    void setLocalEcho(bool on) { localEcho = on; }
    void setLineFeedOnCarriageReturn(bool on) { carriageReturnIsNewline = on; }
    // At least 1.
    void setMaximumInputBlockSize(int size) { charsPerPoll = qMax(1, size); }
    int maximumInputBlockSize() const { return charsPerPoll; }
    QTimer *pollTimer() { return &timer; }

    void pasteText(const QString &text) override;
    virtual void sendChar(int byte);
    // Every byte before the terminating zero; a null string sends nothing.
    virtual void sendString(const char *bytes);
    virtual void displayChar(int byte);

public slots:
    void poll();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTimer timer;
    TerminalWidgetIOInterface *io = nullptr;
    bool localEcho = false;
    bool carriageReturnIsNewline = false;
    int charsPerPoll = 4096;
    bool opened = false;
    int carriageReturnPending = 0;
};
