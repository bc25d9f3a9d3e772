/*
 * Runs a dockable terminal whose state comes from the environment's settings. A changed setting
 * arrives in settingChanged, and applySettings copies the whole set into the port and the screen,
 * reopening the port if it was connected. Connecting and disconnecting go through the screen,
 * which works on the port object owned here, and updateActions then brings the commands into line
 * with the port's state. The control pad and file sending write to the port directly. Around a
 * target connection, preConnect gives up the port and onDisconnect takes it back.
 */
#include "TerminalEmulatorWindow.h"

#include "TerminalWidget.h"
#include "TextToolButton.h"

#include <base/core/HException.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/dialogs/SimplePropertiesDialog.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3ActionGroup.h>
#include <gui/qtx/QTxSingleWidgetAction.h>
#include <gui/shell/PropertyAction.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/icons/IconCatalogue.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>

#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>

namespace {

// The settings handed to the properties dialog, in this order. The constructor leaves out a key
// the environment does not know.
const char *const settingKeys[] = {
    "Terminal Emulator/Local Echo",
    "Terminal Emulator/Backscroll Buffer Lines",
    "Terminal Emulator/Maximum Input Block Size",
    "Terminal Emulator/Line Feed On Carriage Return",
    "Terminal Emulator/Communications/Port",
    "Terminal Emulator/Communications/Baud Rate",
    "Terminal Emulator/Communications/Stop Bits",
    "Terminal Emulator/Communications/Data Bits",
    "Terminal Emulator/Communications/Parity",
    "Terminal Emulator/Communications/Flow Control",
    "Terminal Emulator/Communications/DTR",
    "Terminal Emulator/Communications/Port Used By Target Interface",
};

// The result can be null, so every user checks it. The three readers below turn a missing setting
// into an empty string, false or the given fallback.
EnvironmentPropertyValue *setting(const char *key)
{
    return environmentSetting(QLatin1String(key));
}

QString settingText(const char *key)
{
    const EnvironmentPropertyValue *value = setting(key);
    return value ? value->effectiveValue() : QString();
}

bool settingOn(const char *key)
{
    const EnvironmentPropertyValue *value = setting(key);
    return value && value->boolValue();
}

int settingNumber(const char *key, int fallback)
{
    const EnvironmentPropertyValue *value = setting(key);
    return value ? value->intValue() : fallback;
}

// The choice's index in the list, or the fallback.
int choice(const QString &text, std::initializer_list<const char *> choices, int fallback)
{
    // The match is exact, including case: "Odd" in {"None", "Even", "Odd"} gives 2, while "odd" or
    // an empty text gives the fallback.
    int index = 0;
    for (const char *each : choices) {
        if (text == QLatin1String(each))
            return index;
        ++index;
    }
    return fallback;
}

// The position is the byte's code, so the order must not change: ESC is entry 3 of the fourth row,
// 3 * 8 + 3 = 27.
const char *const controlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                      "BS",  "TAB", "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                      "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                      "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

} // namespace

TerminalEmulatorWindow::TerminalEmulatorWindow(const QString &caption, const QIcon &icon, const char *objectName,
                                               QWidget *parent, const char *guiName, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, objectName, parent, guiName, flags),
      port(std::make_unique<SerialTerminalWidgetIOImplementation>())
{
    for (const char *key : settingKeys)
        if (EnvironmentPropertyValue *value = setting(key))
            settings.append(value);
    if (EnvironmentSettings *environment = EnvironmentSettings::current())
        connect(environment, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key) { settingChanged(key); });
    // Only the main window announces target connections.
    if (parent && parent->metaObject()->indexOfSignal("preConnect()") >= 0) {
        // Connecting by name lets the parent be any QObject type that has these signals, without
        // its header. The names are resolved at run time, so renaming either slot here would still
        // compile but break the connection.
        connect(parent, SIGNAL(preConnect()), this, SLOT(preConnect()));
        connect(parent, SIGNAL(onDisconnect()), this, SLOT(onDisconnect()));
    }

    // The commands belong to the parent window when there is one, otherwise to this window.
    QObject *owner = parent ? static_cast<QObject *>(parent) : this;
    // The menu text with %1 is provisional: updateActions, called at the end of this constructor,
    // replaces it with the port name and line settings.
    connectCommand = new CorvelAction(QStringLiteral("Connect Port"), catalogueIcon("TargetConnect"),
                                      QStringLiteral("&Connect%1"), QKeySequence(), owner, "TerminalEmulatorConnect");
    connectCommand->setStatusTip(QStringLiteral("Connects the terminal emulator to the communication port."));
    connect(connectCommand, &Q3Action::activated, this, &TerminalEmulatorWindow::connectPort);
    disconnectCommand = new CorvelAction(QStringLiteral("Disconnect Port"),
                                         catalogueIcon("TargetDisconnect"),
                                         QStringLiteral("&Disconnect"), QKeySequence(), owner,
                                         "TerminalEmulatorDisconnect");
    disconnectCommand->setStatusTip(QStringLiteral("Disconnects the terminal emulator from the communication port."));
    connect(disconnectCommand, &Q3Action::activated, this, &TerminalEmulatorWindow::disconnectPort);
    propertiesCommand = new CorvelAction(QStringLiteral("Properties"), catalogueIcon("Properties"),
                                         QStringLiteral("Pr&operties"), QKeySequence(), owner,
                                         "TerminalEmulatorProperties");
    propertiesCommand->setStatusTip(QStringLiteral("Displays the terminal emulator properties"));
    connect(propertiesCommand, &Q3Action::activated, this, &TerminalEmulatorWindow::properties);
    createChoiceActions(qobject_cast<QWidget *>(owner));

    connectCommand->addTo(dockToolbar());
    disconnectCommand->addTo(dockToolbar());
    dockToolbar()->addSeparator();
    propertiesCommand->addTo(dockToolbar());

    screen = new TerminalWidget(this);
    contentLayout()->addWidget(screen, 100);
    setFocusProxy(screen);
    dockToolbar()->setFocusProxy(screen);

    controlMenu = new CorvelPopupMenu(this, "TerminalEmulatorSendMenu");
    GUIBuilder::registerObject(controlMenu);
    auto *pad = new QWidget;
    auto *grid = new QGridLayout(pad);
    grid->setContentsMargins(0, 0, 0, 0);
    // Eight codes fill a column from top to bottom. Code 27 has column 3 and row 3, and lands in
    // grid column 4 because of the gap. The buttons must be created in ascending code order, since
    // each takes the next id and sendByte sends that id.
    for (int code = 0; code < 32; ++code) {
        const int column = code / 8;
        // Column 2 of the pad stays empty between the two halves.
        grid->addWidget(createSendButton(pad, QLatin1String(controlNames[code])), code % 8,
                        column < 2 ? column : column + 1);
    }
    controlMenu->addAction(new QTx::SingleWidgetAction(pad, controlMenu));

    // The screen, the three commands and controlMenu must all exist by now, because applySettings
    // and the updateActions it calls use them. The port already holds its line settings when the
    // screen receives it.
    applySettings();
    screen->setIOInterface(port.get());
    updateActions();
}

TerminalEmulatorWindow::~TerminalEmulatorWindow()
{
    // Closes while both the screen and the port exist. The port is a member and is destroyed right
    // after this body, whereas the screen, a child widget holding only a plain pointer to it, goes
    // later with the base class.
    screen->closePort();
}

// Builds one exclusive group of check actions for each line setting listed below. A null
// mainWindow makes this window the owner of the groups.
void TerminalEmulatorWindow::createChoiceActions(QWidget *mainWindow)
{
    struct Choices {
        const char *key;
        const char *objectName;
        const char *statusTip;
    };
    static const Choices all[] = {
        {"Terminal Emulator/Communications/Baud Rate", "TerminalEmulator%1Baud", "Sets the terminal emulator to %1 baud"},
        {"Terminal Emulator/Communications/Parity", "TerminalEmulator%1Parity",
         "Sets the terminal emulator to %1 parity"},
        {"Terminal Emulator/Communications/Data Bits", "TerminalEmulator%1DataBits",
         "Sets the terminal emulator to %1 data bits"},
        {"Terminal Emulator/Communications/Stop Bits", "TerminalEmulator%1StopBits",
         "Sets the terminal emulator to %1 stop bits"},
    };
    for (const Choices &each : all) {
        EnvironmentPropertyValue *value = setting(each.key);
        // A setting that is unknown or has no property class offers no list of choices, so it gets
        // no group.
        if (!value || !value->propertyClass())
            continue;
        // Each setting's choices exclude each other, so every submenu shows its check mark.
        auto *group = new Q3ActionGroup(mainWindow ? static_cast<QObject *>(mainWindow) : this, nullptr, true);
        for (const QString &text : value->propertyClass()->enumeration()) {
            // Only the names and the status tip use the changed word; the action still carries the
            // original text as its value. Parity "None" becomes "TerminalEmulatorNoParity" with
            // the tip "Sets the terminal emulator to no parity".
            const QString word = text == QLatin1String("None") ? QStringLiteral("No") : text;
            const QByteArray name = QString::fromLatin1(each.objectName).arg(word).toLatin1();
            auto *action = new PropertyValueAction(value, text, text, QKeySequence(), group, name.constData());
            // A check entry: choosing it writes the setting, and the group unchecks the others.
            action->setToggleAction(true);
            group->add(action);
            action->setStatusTip(QString::fromLatin1(each.statusTip).arg(word.toLower()));
        }
    }
}

QString TerminalEmulatorWindow::defaultDockSite(const QString &)
{
    return QStringLiteral("DockBottom");
}

TextToolButton *TerminalEmulatorWindow::createSendButton(QWidget *parent, const QString &abbreviation)
{
    auto *button = new TextToolButton(nextButtonId++, parent);
    button->setFixedSize(40, 20);
    button->setToolTip(QStringLiteral("Send ") + abbreviation);
    button->setText(abbreviation);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setBackgroundRole(QPalette::Base);
    button->setAutoRaise(true);
    // All pad buttons share one slot, which finds the pressed button through sender().
    connect(button, &QToolButton::clicked, this, &TerminalEmulatorWindow::sendByte);
    return button;
}

void TerminalEmulatorWindow::applySettings()
{
    // Must be read before disconnectPort, because it decides whether the port is opened again
    // below. The line settings take effect only when a link is built, so a connected port has to
    // be closed and reopened to pick them up.
    const bool wasConnected = screen->isConnected();
    const QString baud = settingText("Terminal Emulator/Communications/Baud Rate");
    static const unsigned rates[] = {110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    unsigned baudRate = 9600;
    // Only a text equal to one of these rates is accepted; anything else, including a missing
    // setting, leaves 9600.
    for (unsigned rate : rates)
        if (baud == QString::number(rate))
            baudRate = rate;
    if (wasConnected)
        disconnectPort();
    port->baudRate = baudRate;
    port->parity = choice(settingText("Terminal Emulator/Communications/Parity"), {"None", "Even", "Odd"}, 0);
    port->stopBits = choice(settingText("Terminal Emulator/Communications/Stop Bits"), {"1", "1.5", "2"}, 0);
    // The list starts at 5, so the index plus 5 is the bit count: "7" has index 2 and gives 7. The
    // text "8" is not listed and, like any unknown text, gives -1 and therefore 8.
    const int dataBits = choice(settingText("Terminal Emulator/Communications/Data Bits"), {"5", "6", "7"}, -1);
    port->dataBits = dataBits < 0 ? 8 : dataBits + 5;
    port->flowControl =
        choice(settingText("Terminal Emulator/Communications/Flow Control"), {"None", "Xon/Xoff", "Hardware"}, 0);
    port->dtr = settingOn("Terminal Emulator/Communications/DTR");
    if (wasConnected)
        connectPort();
    // The remaining settings concern the screen alone and do not depend on the port being
    // reopened.
    screen->setMaximumLines(settingNumber("Terminal Emulator/Backscroll Buffer Lines", 500));
    screen->setMaximumInputBlockSize(settingNumber("Terminal Emulator/Maximum Input Block Size", 4096));
    screen->setLocalEcho(settingOn("Terminal Emulator/Local Echo"));
    screen->setLineFeedOnCarriageReturn(settingOn("Terminal Emulator/Line Feed On Carriage Return"));
    screen->setHighlightLinks(settingOn("Terminal Emulator/Highlight Links"));
    updateActions();
}

// Has to run after every change of the connection or the settings, as the commands do not follow
// the port by themselves.
void TerminalEmulatorWindow::updateActions()
{
    const bool open = port->isOpen();
    connectCommand->setEnabled(!open);
    disconnectCommand->setEnabled(open);
    controlMenu->setEnabled(open);
    const QString name = settingText("Terminal Emulator/Communications/Port");
    // With port COM3, 9600 baud, parity None, 8 data bits and 1 stop bit this reads "COM3
    // (9600,N,8,1)"; only the first letter of the parity is used.
    const QString line = name + QStringLiteral(" (") + settingText("Terminal Emulator/Communications/Baud Rate")
                         + QLatin1Char(',') + settingText("Terminal Emulator/Communications/Parity").left(1)
                         + QLatin1Char(',') + settingText("Terminal Emulator/Communications/Data Bits")
                         + QLatin1Char(',') + settingText("Terminal Emulator/Communications/Stop Bits")
                         + QLatin1Char(')');
    connectCommand->setMenuText(QStringLiteral("&Connect ") + line);
    connectCommand->setToolTip(QStringLiteral("Connect ") + line);
    disconnectCommand->setToolTip(QStringLiteral("Disconnect ") + name);
}

void TerminalEmulatorWindow::showConnectFailure(const QString &text)
{
    CorvelMessageBox::ask(CorvelMessageBox::Critical, QStringLiteral("Terminal Emulator"),
                          QStringLiteral("Connect failed"), text, 1);
}

// The port name is fetched here and not in applySettings, so each attempt uses the current one.
// Failure can show up as a false result or as an HException, and both end in a message box rather
// than leaving this method.
void TerminalEmulatorWindow::connectPort()
{
    const QString name = settingText("Terminal Emulator/Communications/Port");
    port->portName = name;
    try {
        if (!screen->openPort())
            showConnectFailure(QStringLiteral("Cannot connect to port '") + name + QStringLiteral("'."));
    } catch (const HException &error) {
        showConnectFailure(QString::fromStdString(error.message) + QLatin1Char('.'));
    }
    // Reached after a failure too, so the commands show whether the port really is open.
    updateActions();
}

void TerminalEmulatorWindow::disconnectPort()
{
    screen->closePort();
    updateActions();
}

// Any key with this prefix applies the whole set again, which also reopens a connected port.
void TerminalEmulatorWindow::settingChanged(const QString &key)
{
    if (key.startsWith(QLatin1String("Terminal Emulator")))
        applySettings();
}

void TerminalEmulatorWindow::preConnect()
{
    // Must be evaluated before disconnecting, since the screen would no longer report a connection
    // afterwards. Each target connection sets the flag anew, so an earlier result does not carry
    // over.
    reconnectAfterTarget =
        settingOn("Terminal Emulator/Communications/Port Used By Target Interface") && screen->isConnected();
    if (reconnectAfterTarget)
        disconnectPort();
}

void TerminalEmulatorWindow::onDisconnect()
{
    // A port that the user had left closed, or that the target does not share, is not touched.
    if (reconnectAfterTarget)
        connectPort();
}

void TerminalEmulatorWindow::sendByte()
{
    // sender() is null when this is called directly instead of through a signal; nothing is sent
    // then.
    if (auto *button = qobject_cast<TextToolButton *>(sender()))
        port->writeByte(button->id);
}

void TerminalEmulatorWindow::sendFile()
{
    const QString name = QFileDialog::getOpenFileName(this);
    // The name is empty when the user cancels the dialog.
    if (name.isEmpty())
        return;
    try {
        QFile file(name);
        // Thrown to reach the handler below, which reports it in the message box.
        if (!file.open(QIODevice::ReadOnly))
            throw HException((QStringLiteral("cannot open ") + name).toStdString());
        // The whole file is read into memory and written before this method returns. The cast
        // keeps bytes above 127 positive where char is signed: 0xFF is passed as 255, not -1.
        for (const char byte : file.readAll())
            port->writeByte(static_cast<unsigned char>(byte));
    } catch (const HException &error) {
        CorvelMessageBox::ask(CorvelMessageBox::Critical, QStringLiteral("Terminal Emulator"),
                              QStringLiteral("Send file failed"), QString::fromStdString(error.message), 1);
    }
}

void TerminalEmulatorWindow::properties()
{
    // The dialog works on the list of settings itself. Nothing is applied after it closes, because
    // changes come back through settingChanged.
    auto *dialog = new SimplePropertiesDialog(QStringLiteral("Set terminal emulator properties"), parentWidget(),
                                              &settings);
    dialog->setWindowTitle(QStringLiteral("Terminal Emulator Properties"));
    dialog->exec();
    delete dialog;
}

// Builds a new menu on each call, and the caller must delete it, which also restores the pad's
// caption.
CorvelPopupMenu *TerminalEmulatorWindow::createContextMenu()
{
    auto *menu = new CorvelPopupMenu(this, "terminal-emulator-context-menu");
    connectCommand->addTo(menu);
    disconnectCommand->addTo(menu);
    menu->addSeparator();
    screen->populateContextMenu(menu);
    menu->addSeparator();
    // The pad's entry is the one the Tools menu shows too: it takes this menu's caption only while
    // this menu lives.
    QAction *control = menu->addMenu(controlMenu);
    const QString sharedText = control->text();
    control->setText(QStringLiteral("Send &Control"));
    // The control action is the context object, so if it is destroyed before the menu, the handler
    // is dropped and does not touch a dead action.
    connect(menu, &QObject::destroyed, control, [control, sharedText] { control->setText(sharedText); });
    control->setEnabled(port->isOpen());
    menu->addAction(QStringLiteral("Send &File"), this, &TerminalEmulatorWindow::sendFile);
    menu->addSeparator();
    propertiesCommand->addTo(menu);
    clearShortcuts(menu);
    return menu;
}

void TerminalEmulatorWindow::contextMenuEvent(QContextMenuEvent *event)
{
    CorvelPopupMenu *menu = createContextMenu();
    // Preselects the first entry, so that the keyboard has a starting point.
    if (!menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().first());
    // exec returns only once the menu has closed, so it can be deleted right after.
    menu->exec(event->globalPos());
    delete menu;
}
