// The serial terminal emulator window on a pseudo-terminal standing in for the serial port: bytes
// to and from the port, the port settings as they are applied, the connect texts, the control pad,
// sending a file, the context menu and giving the port to the target interface.
#include <ide/terminal/SerialTerminalWidgetIOImplementation.h>
#include <ide/terminal/TerminalEmulatorWindow.h>
#include <ide/terminal/TerminalWidget.h>
#include <ide/terminal/TextToolButton.h>

#include <gui/actions/CorvelAction.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/dialogs/PropertyListView.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3PopupMenu.h>
#include <gui/shell/PropertyAction.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/tests/EnvironmentFixture.h>

#include <FileDialogAnswer.h>
#include <ModalSteps.h>
#include <WindowScreenshot.h>

#include <QContextMenuEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Stands for the main window: it announces target connections.
class TargetHost : public QWidget
{
    Q_OBJECT
signals:
    // The window has slots of the same names; the last test relies on these signals of its parent
    // reaching them.
    void preConnect();
    void onDisconnect();
};

// Gives each test a window over its own pseudo-terminal. The window opens the slave end by its
// device name, as it would a serial port, while the test reads and writes the master end as the
// far side of the line.
class TerminalEmulatorWindowTest : public EnvironmentFixture
{
protected:
    void SetUp() override
    {
        EnvironmentFixture::SetUp();
        open();
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        // Without O_NONBLOCK a read of the master would hang the test while no byte is waiting;
        // sent() depends on it returning at once.
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        portName = QString::fromLatin1(ttyname(slave));
        set("Terminal Emulator/Communications/Port", portName);
        // The port setting is already in place here, so the window starts out with the
        // pseudo-terminal as its port.
        host = std::make_unique<TargetHost>();
        window = new TerminalEmulatorWindow("Ter&minal Emulator", QIcon(), "TerminalEmulatorWindow", host.get(),
                                            "$ide_terminal_emulator_window");
        host->resize(600, 300);
        window->resize(600, 300);
    }
    void TearDown() override
    {
        // Destroying the host also destroys the window, its child, so nothing uses the port when
        // both ends are closed and the environment is taken down.
        host.reset();
        close(master);
        close(slave);
        EnvironmentFixture::TearDown();
    }
    // Tests check the effect right after this call, without waiting, so a changed setting has to
    // reach the window before setValue() returns.
    void set(const char *key, const QString &value) { settings->builtinValue(QLatin1String(key))->setValue(value); }
    // What the window sent to the port, waiting until `count` bytes arrived.
    QByteArray sent(int count)
    {
        // The result of the wait is ignored: on a timeout the bytes that did arrive are returned,
        // and the caller's comparison fails and shows them. Bytes beyond the count that come with
        // the same read are returned too.
        QByteArray bytes;
        (void)QTest::qWaitFor([&] {
            char buffer[256];
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0)
                bytes.append(buffer, int(n));
            return bytes.size() >= count;
        });
        return bytes;
    }
    // Named from the window's side: what is written to the master arrives as input of the port. A
    // short write fails the test.
    void receive(const QByteArray &bytes) { ASSERT_EQ(write(master, bytes.constData(), size_t(bytes.size())), bytes.size()); }
    // Reads the attributes through the test's own slave descriptor, which refers to the same
    // terminal device as the port the window opened.
    termios portAttributes()
    {
        termios attributes{};
        tcgetattr(slave, &attributes);
        return attributes;
    }
    // One string an entry: "-" for a separator, and " (off)" after the text of a disabled entry.
    QStringList menuTexts(QMenu *menu)
    {
        QStringList texts;
        for (QAction *action : menu->actions())
            texts.append(action->isSeparator() ? "-" : action->text() + (action->isEnabled() ? "" : " (off)"));
        return texts;
    }

    // The slave stays open for the whole test, because on Linux reading the master fails once no
    // slave descriptor is left, as when the window disconnects.
    int master = -1, slave = -1;
    QString portName;
    std::unique_ptr<TargetHost> host;
    // Owned by the host.
    TerminalEmulatorWindow *window = nullptr;
};

} // namespace

TEST_F(TerminalEmulatorWindowTest, BytesFromThePortAppearAndTypedKeysReachIt)
{
    window->connectPort();
    ASSERT_TRUE(window->terminal()->isConnected());
    window->show();
    receive("hello\r\n\x1b[32mgreen\x1b[0m world");
    TerminalWidget *screen = window->terminal();
    // The bytes show only after a timed poll, so the test waits for the end of the last line
    // before it compares the lines.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->lineText(1).endsWith("world"); }));
    EXPECT_EQ(screen->lineText(0), "hello");
    // The escape sequences are part of the line's text.
    EXPECT_EQ(screen->lineText(1), "\x1b[32mgreen\x1b[0m world");
    saveWindowScreenshot(window);

    QTest::keyClicks(screen, "ls");
    QTest::keyClick(screen, Qt::Key_Return);
    // Return sends the carriage return alone, so three bytes are expected.
    EXPECT_EQ(sent(3), "ls\r");
    EXPECT_EQ(screen->lineCount(), 2) << "no local echo by default";

    set("Terminal Emulator/Local Echo", "Yes");
    EXPECT_TRUE(window->terminal()->isConnected()) << "reconnected after the change";
    QTest::keyClick(screen, Qt::Key_Q);
    EXPECT_EQ(sent(1), "q");
    // The echo is shown while the key press is handled, so it needs no wait, unlike text that
    // comes from the port.
    EXPECT_TRUE(screen->lineText(1).endsWith("worldq"));

    window->disconnectPort();
    EXPECT_FALSE(window->device()->isOpen());
    EXPECT_EQ(screen->lineCount(), 2) << "the content survives disconnecting";
}

TEST_F(TerminalEmulatorWindowTest, ThePortSettingsAreAppliedAndShownInTheConnectCommand)
{
    set("Terminal Emulator/Communications/Port", "/dev/ttyS0");
    // The port stays closed here, so the device named need not exist. The menu text has the
    // mnemonic mark, the tool tip does not.
    EXPECT_EQ(window->connectAction()->menuText(), "&Connect /dev/ttyS0 (9600,N,8,1)");
    EXPECT_EQ(window->connectAction()->toolTip(), "Connect /dev/ttyS0 (9600,N,8,1)");
    EXPECT_EQ(window->disconnectAction()->toolTip(), "Disconnect /dev/ttyS0");
    EXPECT_TRUE(window->connectAction()->isEnabled());
    EXPECT_FALSE(window->disconnectAction()->isEnabled());
    EXPECT_FALSE(window->sendMenu()->isEnabled());

    // The device can hold other values than the text shows: 14400 baud reaches it as 9600 while
    // the command still says 14400, and 1.5 stop bits are stored as 1. Parity is 2 for odd and 1
    // for even.
    struct Case {
        const char *baud, *parity, *dataBits, *stopBits;
        unsigned deviceBaud;
        int deviceParity, deviceDataBits, deviceStopBits;
        const char *connectText;
    } cases[] = {
        {"14400", "Odd", "7", "2", 9600, 2, 7, 2, "(14400,O,7,2)"},
        {"115200", "Even", "5", "1.5", 115200, 1, 5, 1, "(115200,E,5,1.5)"},
    };
    for (const Case &c : cases) {
        set("Terminal Emulator/Communications/Baud Rate", c.baud);
        set("Terminal Emulator/Communications/Parity", c.parity);
        set("Terminal Emulator/Communications/Data Bits", c.dataBits);
        set("Terminal Emulator/Communications/Stop Bits", c.stopBits);
        SerialTerminalWidgetIOImplementation *device = window->device();
        EXPECT_EQ(device->baudRate, c.deviceBaud) << c.baud;
        EXPECT_EQ(device->parity, c.deviceParity) << c.parity;
        EXPECT_EQ(device->dataBits, c.deviceDataBits);
        EXPECT_EQ(device->stopBits, c.deviceStopBits);
        EXPECT_TRUE(window->connectAction()->menuText().endsWith(c.connectText))
            << window->connectAction()->menuText().toStdString();
    }

    // The choices of the Tools menu are check entries: choosing one writes its setting, and the
    // entry of the value a setting holds is the checked one of its submenu.
    auto *slow = host->findChild<PropertyValueAction *>("TerminalEmulator19200Baud");
    auto *fast = host->findChild<PropertyValueAction *>("TerminalEmulator115200Baud");
    ASSERT_NE(slow, nullptr);
    ASSERT_NE(fast, nullptr);
    EXPECT_TRUE(slow->menuAction()->isCheckable());
    // The last case above left this value.
    EXPECT_TRUE(fast->isOn()) << "the setting holds 115200";
    slow->menuAction()->trigger();
    EXPECT_EQ(environmentSetting("Terminal Emulator/Communications/Baud Rate")->effectiveValue(), "19200");
    // The new rate reaches the device object even while the port is closed.
    EXPECT_EQ(window->device()->baudRate, 19200u);
    EXPECT_TRUE(slow->isOn());
    EXPECT_FALSE(fast->isOn());

    set("Terminal Emulator/Communications/Port", portName);
    set("Terminal Emulator/Communications/Baud Rate", "19200");
    set("Terminal Emulator/Communications/Parity", "Odd");
    set("Terminal Emulator/Communications/Data Bits", "7");
    window->connectPort();
    ASSERT_TRUE(window->device()->isOpen());
    // A pseudo-terminal keeps the speed and the stop bits the port was given (it always reports
    // 8 data bits without parity).
    const termios port = portAttributes();
    EXPECT_EQ(cfgetospeed(&port), speed_t(B19200));
    // The stop bits were not set again, so they are still the 1.5 of the last case, which the port
    // turns into CSTOPB.
    EXPECT_TRUE(port.c_cflag & CSTOPB);
    // Opening the port turns round the three enabled states checked at the start of the test.
    EXPECT_FALSE(window->connectAction()->isEnabled());
    EXPECT_TRUE(window->disconnectAction()->isEnabled());
    EXPECT_TRUE(window->sendMenu()->isEnabled());
}

TEST_F(TerminalEmulatorWindowTest, APortThatCannotBeOpenedIsReportedAndStaysClosed)
{
    window->connectPort();
    ASSERT_TRUE(window->device()->isOpen());
    QString reported;
    // The message box is modal and appears while the setting is being changed, so the step that
    // answers it has to be in place beforehand.
    ModalSteps steps({[&](QWidget *box) {
        if (auto *message = qobject_cast<CorvelMessageBox *>(box))
            reported = message->text();
        // Closed whatever it is, so an unexpected dialog fails the checks below instead of holding
        // up the test.
        box->close();
    }});
    // Moving an open port to a device that does not exist reconnects and fails.
    set("Terminal Emulator/Communications/Port", "/nonexistent/tty");
    EXPECT_EQ(steps.done, 1);
    EXPECT_TRUE(reported.startsWith("open error")) << reported.toStdString();
    EXPECT_TRUE(reported.endsWith(".")) << reported.toStdString();
    EXPECT_FALSE(window->terminal()->isConnected());
    // A failed reconnection leaves the window as if disconnected, ready for another try.
    EXPECT_TRUE(window->connectAction()->isEnabled());
}

TEST_F(TerminalEmulatorWindowTest, TheControlPadAndSendFileWriteTheirBytes)
{
    window->connectPort();
    QList<TextToolButton *> pad = window->sendMenu()->findChildren<TextToolButton *>();
    ASSERT_EQ(pad.size(), 32);
    TextToolButton *escape = nullptr;
    // The button is found by its text, so that its id, the code it sends, can be checked
    // independently.
    for (TextToolButton *button : pad)
        if (button->text() == "ESC")
            escape = button;
    ASSERT_NE(escape, nullptr);
    EXPECT_EQ(escape->id, 27);
    EXPECT_EQ(escape->toolTip(), "Send ESC");
    EXPECT_EQ(escape->size(), QSize(40, 20));
    escape->click();
    EXPECT_EQ(sent(1), "\x1b");

    QTemporaryDir folder;
    const QString name = folder.filePath("payload.bin");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the data starts with a zero byte; taken as a plain C string it
    // would be empty.
    file.write(QByteArray("\x00\x01line\n", 7));
    // Closing flushes the bytes to disk before the window reads the file.
    file.close();
    ModalSteps steps({[&](QWidget *dialog) {
        auto *chooser = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(chooser, nullptr);
        enterFileName(chooser, name);
        // accept() is protected in QFileDialog, so it is invoked by name through the meta-object.
        QMetaObject::invokeMethod(chooser, "accept");
    }});
    window->sendFile();
    // The leading zero has to arrive as well; TerminalWidget::sendString() would stop at it and
    // send nothing.
    EXPECT_EQ(sent(7), QByteArray("\x00\x01line\n", 7));
    EXPECT_TRUE(window->terminal()->lineText(0).isEmpty()) << "nothing is echoed";
}

TEST_F(TerminalEmulatorWindowTest, TheContextMenuOffersTheControlPadOnlyWhileConnected)
{
    // The Tools menu holds the pad under its own caption, as the GUI definition places it.
    Q3PopupMenu tools;
    // The one pad menu serves two menus under different captions, "Se&nd Control" here and "Send
    // &Control" in the context menu. The checks on this entry make sure that building the context
    // menu does not change it.
    tools.insertItem("Se&nd Control", window->sendMenu());
    QAction *toolsEntry = tools.actions().value(0);

    // A right click on the terminal opens the window's menu.
    host->show();
    QStringList texts;
    // The menu is expected to hold up sendEvent() below until it closes, so its texts are read by
    // a timer queued beforehand, which runs in the menu's own event loop and waits for the popup
    // to appear.
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; });
        if (auto *shown = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            texts = menuTexts(shown);
            // Closing the menu lets the right click below return.
            shown->close();
        }
    });
    QWidget *screen = window->terminal();
    // The event goes to the innermost widget at the point, as a real click would. The terminal's
    // NoContextMenu policy leaves it to the parent, and so it gets to the window.
    QWidget *under = screen->childAt(10, 10) ? screen->childAt(10, 10) : screen;
    // The first position is in the coordinates of the widget that receives the event, the second
    // in those of the screen.
    QContextMenuEvent click(QContextMenuEvent::Mouse, under->mapFrom(screen, QPoint(10, 10)),
                            screen->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(under, &click);
    EXPECT_TRUE(texts.contains("Send &Control (off)")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Send &File"));
    for (CorvelAction *command : {window->connectAction(), window->disconnectAction(), window->propertiesAction()})
        EXPECT_FALSE(command->iconSet().isNull()) << command->objectName().toStdString();
    EXPECT_EQ(toolsEntry->text(), "Se&nd Control") << "the Tools menu keeps its caption";
    EXPECT_FALSE(toolsEntry->isEnabled()) << "and follows the port";

    window->connectPort();
    // Built without being shown, so no timer is needed; the test owns the menu.
    std::unique_ptr<CorvelPopupMenu> menu(window->createContextMenu());
    texts = menuTexts(menu.get());
    EXPECT_TRUE(texts.contains("Send &Control"));
    // Deleted before the checks, which show that the pad and its Tools entry outlive a context
    // menu that held them.
    menu.reset();
    EXPECT_EQ(toolsEntry->text(), "Se&nd Control");
    EXPECT_TRUE(toolsEntry->isEnabled());
}

TEST_F(TerminalEmulatorWindowTest, ThePropertiesDialogListsThePortSettings)
{
    // The dialog below is expected to show one row for each of these settings.
    EXPECT_EQ(window->settingsList().size(), 12);
    QString title;
    int rows = 0;
    ModalSteps steps({[&](QWidget *dialog) {
        title = dialog->windowTitle();
        if (auto *list = dialog->findChild<PropertyListView *>())
            rows = list->classRows().size();
        dialog->close();
    }});
    // Returns once the step above has closed the dialog, so the title and the row count are filled
    // in by then.
    window->properties();
    EXPECT_EQ(steps.done, 1);
    EXPECT_EQ(title, "Terminal Emulator Properties");
    EXPECT_EQ(rows, 12);
}

TEST_F(TerminalEmulatorWindowTest, ThePortIsLentToTheTargetInterfaceWhenTheyServeOnePort)
{
    // A target connection while the terminal is closed must not be remembered as one to undo, or
    // the second signal would open the port.
    emit host->preConnect();
    emit host->onDisconnect();
    EXPECT_FALSE(window->terminal()->isConnected()) << "not connected before: nothing to reopen";

    window->connectPort();
    emit host->preConnect();
    EXPECT_TRUE(window->terminal()->isConnected()) << "the setting is off";

    set("Terminal Emulator/Communications/Port Used By Target Interface", "Yes");
    // With the setting on, the first signal closes the port and the second opens it again, since
    // it was open before.
    emit host->preConnect();
    EXPECT_FALSE(window->terminal()->isConnected());
    emit host->onDisconnect();
    EXPECT_TRUE(window->terminal()->isConnected());
}

#include "TerminalEmulatorWindowTest.moc"
