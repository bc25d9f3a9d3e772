#pragma once
// One of the four registers windows: a tree of register groups, their registers and the registers'
// bit fields, read from the debugger of the session. It remembers per debugged project which
// registers it shows, which rows are open and which formats they use, and keeps that in the session.
#include "DisplayWindow.h"
#include "RegisterWindowState.h"
#include "RegistersWindowListView.h"

#include <gui/lists/ListViewPrinter.h>
#include <settings/SessionObject.h>

#include <QList>
#include <memory>

class CorvelAction;
class CorvelWindow;
class CorvelTreeWidget;
class EnvironmentPropertyValue;
class PropertyValue;
class ProjectElement;
class QAction;
class QTreeWidget;
class QTreeWidgetItem;
class RegisterAccess;
class RegistersChooserDialog;
class RegistersWindowListViewItem;
class QMenu;
class QPoint;
class DebuggerRegister;

class RegistersWindow : public DisplayWindow, public ListViewPrinter, public SessionObject
{
    Q_OBJECT

public:
    // The window name ("Registers1Window" to "Registers4Window") picks the window's two settings;
    // the main window is the one the window follows and shows in.
    RegistersWindow(const QString &title, const QIcon &icon, const char *windowName, CorvelWindow *mainWindow,
                    const char *name, Qt::WindowFlags flags);
    ~RegistersWindow() override;

    QString defaultDockSite(const QString &perspective) override;
    RegistersWindowListView *tree() const { return registerTree; }
    QStringList exportLines() override;
    // The state text stands in the empty tree.
    void showMessage(const QString &text) override;

    // The debugger access of the session; null without a debug session. Tests hand in their own.
    RegisterAccess *registerAccess();
    void setRegisterAccess(RegisterAccess *access) { testAccess = access; }
    bool digitSeparatorShown() const;
    // -1 while the window has no setting.
    int digitSeparatorChoice() const;
    // The Show Digit Separator setting the register rows share; null before the settings exist.
    PropertyValue *digitSeparatorValue() const;
    bool addressColumnShown() const;

    QTreeWidgetItem *findGroupItem(const QString &name) const;
    RegistersWindowListViewItem *findRegisterItem(const QString &group, const QString &name) const;
    // The group's row, appended when missing, expanded.
    QTreeWidgetItem *groupItem(const QString &name);
    RegistersWindowListViewItem *addRegisterItem(QTreeWidgetItem *group, const DebuggerRegister &description);
    void addRegisterByPath(const QString &group, const QString &name);
    // The rows that "group/register" paths name: added, or expanded (a lone group name expands the group).
    void addRegistersByPath(const QStringList &paths);
    void expandRows(const QStringList &paths);
    void removeGroup(QTreeWidgetItem *group);
    void applyFormat(const QStringList &paths, int format);
    // Appends the tree's open rows, formats and register paths to the current view state.
    void captureState();
    // Drops the columns, then labels "Name", "Value" and, when asked, "Address".
    static void setRegisterColumns(QTreeWidget *tree, bool withAddress);
    void setCPUGroupActionsEnabled(bool on);
    void showAs(int format);
    // The entries of the current row's context menu: formats and reads for a register, formats for
    // a numeric bit field, "Hide Register Group" for a group, nothing for other rows.
    void fillContextMenu(QMenu *menu);
    RegistersChooserDialog *chooser() const { return chooserDialog.get(); }

    const QList<RegisterWindowState> &viewStates() const { return states; }
    RegisterWindowState *currentViewState() { return current < 0 ? nullptr : &states[current]; }
    const QStringList &cpuGroupNames() const { return cpuGroups; }
    // "CPU", "CPU ...", "CPU, ...", "ABI, ...", "... CPU ..." and "... CPU" name processor groups.
    static bool isCPUGroupName(const QString &name);
    CorvelAction *showCPUAction() const { return showCPU; }
    CorvelAction *hideCPUAction() const { return hideCPU; }
    CorvelAction *forceReadAction() const { return forceReadCommand; }
    CorvelAction *refreshAction() const { return refreshCommand; }
    CorvelAction *propertiesAction() const { return propertiesCommand; }
    CorvelAction *locateMemoryAction() const { return locateMemoryCommand; }
    CorvelAction *addToWatchAction() const { return addToWatchCommand; }

    void clearSession() override;
    void saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory) override;
    void restoreSession(QDomDocument &document, const QDomElement &element, const QString &sessionDirectory) override;

    void start(ProjectElement *project, const QString &configuration) override;
    void switched(ProjectElement *project, const QString &configuration) override;
    void reset() override;

public slots:
    void itemClicked(QTreeWidgetItem *item, int column);
    void itemDoubleClicked(QTreeWidgetItem *item, int column);
    void itemChanged(QTreeWidgetItem *item, int column);
    void itemSelectionChanged();
    void customContextMenuRequested(const QPoint &position);
    void showAsBinary() { showAs(2); }
    void showAsOctal() { showAs(8); }
    void showAsDecimal() { showAs(10); }
    void showAsUnsigned() { showAs(11); }
    void showAsHexadecimal() { showAs(16); }
    void showAsAscii() { showAs(1); }
    void forceRead();
    void refresh();
    // The current memory window shows the memory-mapped register of the current row.
    void locateMemory();
    // The active watch window watches the memory-mapped register of the current row, under its name.
    void addToWatch();
    // The properties of the current row in the "Register Properties" dialog; nothing is written back.
    void properties();
    void showCPURegistersGroup();
    void hideCPURegistersGroup();
    void exportAsText();
    void copyToClipboard();
    void showAddress();
    void showDigitSeparator();
    // The value at the index is written into the current row when it is an enumerated field.
    void activated(int index);
    void chooseRegisters();
    void hideRegisterGroup();

protected:
    void updateDisplay() override;

private:
    QString projectKey(ProjectElement *project, const QString &configuration) const;
    CorvelAction *makeAction(const char *text, const char *menuText, const char *tip, void (RegistersWindow::*slot)(),
                             bool enabled, QObject *owner, const char *name);
    CorvelAction *addTool(const char *text, const char *menuText, const char *tip, void (RegistersWindow::*slot)(),
                          bool enabled);
    void rebuildTree(ProjectElement *project);

    RegistersWindowListView *registerTree;
    CorvelAction *showCPU, *hideCPU, *forceReadCommand, *refreshCommand, *locateMemoryCommand, *addToWatchCommand,
        *propertiesCommand;
    QAction *showAddressEntry, *showSeparatorEntry;
    EnvironmentPropertyValue *showAddressSetting = nullptr, *digitSeparatorSetting = nullptr;
    QList<RegisterWindowState> states;
    int current = -1;
    bool newState = true;
    QStringList cpuGroups;
    RegisterAccess *testAccess = nullptr;
    std::unique_ptr<RegisterAccess> sessionAccess;
    std::unique_ptr<RegistersChooserDialog> chooserDialog;
};

// Reads every register of every group that may be read, clears the current row and fits the columns.
void refreshRegisterTree(CorvelTreeWidget *tree);
// Reads the group's registers, passing over those that are write-only or have no access.
void refreshRegisterGroup(QTreeWidgetItem *group);
// A register row with its bit-field rows under the group row, from the debugger's description.
RegistersWindowListViewItem *createRegisterItem(RegistersWindow *window, QTreeWidgetItem *group,
                                                const DebuggerRegister &description);
