#pragma once
// The IDE's serial terminal: a dock window with a terminal on a serial port, commands to connect,
// disconnect, send the 32 control characters or a file and edit the port settings, which are the
// "Terminal Emulator" environment settings, applied (reconnecting an open port) as they change.
// While the target interface uses the same port the window can give it up and take it back.
#include "SerialTerminalWidgetIOImplementation.h"

#include <gui/shell/CorvelDockWindow.h>
#include <settings/PropertyValueList.h>

#include <memory>

class CorvelPopupMenu;
class TerminalWidget;
class TextToolButton;

class TerminalEmulatorWindow : public CorvelDockWindow
{
    Q_OBJECT
public:
    TerminalEmulatorWindow(const QString &caption, const QIcon &icon, const char *objectName, QWidget *parent,
                           const char *guiName, Qt::WindowFlags flags = {});
    ~TerminalEmulatorWindow() override;

    QString defaultDockSite(const QString &perspective) override;
    TerminalWidget *terminal() const { return screen; }
    SerialTerminalWidgetIOImplementation *device() const { return port.get(); }
    CorvelPopupMenu *sendMenu() const { return controlMenu; }
    CorvelAction *connectAction() const { return connectCommand; }
    CorvelAction *disconnectAction() const { return disconnectCommand; }
    CorvelAction *propertiesAction() const { return propertiesCommand; }
    const PropertyValueList &settingsList() const { return settings; }

    void applySettings();
    void updateActions();
    TextToolButton *createSendButton(QWidget *parent, const QString &abbreviation);
    // The window's context menu, as a right click shows it; the caller owns it.
    CorvelPopupMenu *createContextMenu();

public slots:
    void connectPort();
    void disconnectPort();
    void settingChanged(const QString &key);
    void properties();
    void preConnect();
    void onDisconnect();
    void sendByte();
    void sendFile();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createChoiceActions(QWidget *mainWindow);
    void showConnectFailure(const QString &text);

    TerminalWidget *screen;
    std::unique_ptr<SerialTerminalWidgetIOImplementation> port;
    PropertyValueList settings{0};
    CorvelPopupMenu *controlMenu;
    int nextButtonId = 0;
    CorvelAction *connectCommand;
    CorvelAction *disconnectCommand;
    CorvelAction *propertiesCommand;
    bool reconnectAfterTarget = false;
};
