#pragma once
// The targets window: the user's list of target interfaces (probes, the simulator, GDB servers),
// kept in the settings as a target definition document. It connects, disconnects and resets them
// through the main window, erases and locks the connected target's memory, and creates, copies,
// renames and deletes targets.
#include <gui/shell/CorvelDockWindow.h>
#include <settings/SessionObject.h>

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CorvelAction;
class CorvelListView;
class CorvelPopupMenu;
class HalvaneWindow;
class PropertyValue;
class PropertyValueFilter;
class PropertyValueList;
class Q3ListViewItem;
class QDomDocument;
class QDomElement;
class SimplePropertiesDialog;
class StandardProjectSystem;
class TargetInterface;
class TargetInterfaceListViewItem;
class TargetJTAGInterface;
class TargetMemoryInterface;

class TargetWindow : public CorvelDockWindow, public SessionObject
{
    Q_OBJECT
    // Read by the targets' own values, which ask for no refresh while the definitions are read.
    Q_PROPERTY(bool loading READ isLoadingDefinitions)

public:
    // The actions in their order; each one's object name is its identifier.
    enum Action {
        TargetProperties, TargetConnectSelected, TargetDisconnectSelected, TargetDisconnectConnected,
        TargetReconnectSelected, TargetReconnectConnected, TargetResetSelected, TargetResetConnected,
        BlankCheckAllConnected, EraseAllConnected, EraseMemoryRangeConnected, LockAllConnected,
        LockMemoryRangeConnected, UnlockAllConnected, UnlockMemoryRangeConnected, ExploreSelectedTarget,
        ProgramConnectedTarget, ActionCount
    };

    TargetWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                 const char *name, Qt::WindowFlags flags = {});
    ~TargetWindow() override;

    QString defaultDockSite(const QString &perspective) override;
    void saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory) override;
    void restoreSession(QDomDocument &document, const QDomElement &element, const QString &sessionDirectory) override;

    // Resets a connected target; nothing for none or a disconnected one.
    virtual void resetTarget(TargetInterface *target);

    void updateActions();
    // The target's values in a list the caller owns, which frees those made for it; null without an item.
    PropertyValueList *propertiesFor(TargetInterfaceListViewItem *item);
    void connectTarget(TargetInterface *target);
    void disconnectTarget(TargetInterface *target);
    // The first target of that exact name in list order, else null.
    TargetInterface *findTarget(const QString &name) const;
    static TargetInterface *selectedTargetInterface();
    // Every target gets the solution's project system (null without a solution); their names are
    // the choices of the project property that names the target to connect.
    void setProjectSystem(StandardProjectSystem *system);
    // Ask for a range and erase, lock or unlock it through the target's own memory interface.
    void eraseRangeOn(QWidget *parent, TargetInterface *target);
    void lockRangeOn(QWidget *parent, TargetInterface *target);
    void unlockRangeOn(QWidget *parent, TargetInterface *target);
    // The target's JTAG access when it reports it available, else null.
    static TargetJTAGInterface *availableJTAG(TargetInterface *target);
    // The definitions file read when the user has none of their own.
    static QString defaultTargetsFile();

    // Makes a target and its row from a target element after `after`; `after` when it makes none.
    Q3ListViewItem *createTargetItem(const QDomElement &element, CorvelListView *listView, Q3ListViewItem *after);
    // Appends the targets of a definition file to the list.
    void importDefinitionsFrom(const QString &path);
    // Writes the list to a definition file.
    void exportDefinitionsTo(const QString &path);
    // The definitions document of the list as it stands, with or without the file's document type.
    QString definitionsText(bool withDocumentType);

    CorvelListView *listView() const { return view; }
    CorvelAction *action(Action which) const { return actions[which]; }
    // The rows in list order.
    QList<TargetInterfaceListViewItem *> items() const;
    // The context menu the window would show for the item (null: the empty part of the list);
    // owned by the caller.
    CorvelPopupMenu *contextMenuFor(TargetInterfaceListViewItem *item);
    bool isLoadingDefinitions() const { return loadingDefinitions; }

public slots:
    // Reads the user's list from the settings and merges the installation's default targets
    // that it never had; throws HException on unreadable definitions.
    void load();
    void save();
    void refresh();
    CorvelPopupMenu *targetMenu();
    TargetInterfaceListViewItem *listViewItemFor(TargetInterface *target);
    void ensureTargetInterfaceVisible(TargetInterface *target);
    void reconnectConnectedTargetInterface();
    void connectSelectedTargetInterface();
    void disconnectSelectedTargetInterface();
    void disconnectConnectedTargetInterface();
    void reconnectSelectedTargetInterface();
    void resetConnectedTargetInterface();
    void resetSelectedTargetInterface();
    void eraseAllConnectedTargetInterface();
    void eraseRangeConnectedTargetInterface();
    void blankCheckAllConnectedTargetInterface();
    void lockAllConnectedTargetInterface();
    void lockRangeConnectedTargetInterface();
    void unlockAllConnectedTargetInterface();
    void unlockRangeConnectedTargetInterface();
    // Connects the selected target without identifying it, shows its JTAG chain and, on
    // "Connect", connects it normally.
    void exploreSelectedTargetInterface();
    void toggleFavorite();
    // The Program Target Memory dialog over the connected target; its choices are remembered.
    void showProgrammingDialog();
    void targetSelectionChanged();
    void targetMenuAboutToShow();
    void newTarget(int index);
    void restoreDefaultTargets();
    void exportTargetDefinitions();
    void importTargetDefinitions();
    // The selected target's values in a dialog whose edits go to the target and are saved after it.
    void targetProperties();
    void executeTargetInterfaceMenuEntry(int id);
    void contextMenuRequested(Q3ListViewItem *item, const QPoint &point, int column);
    void itemRenamed(Q3ListViewItem *item, int column);
    void copy();
    void paste();
    void rename();
    void del();
    void findTargetConnection();
    void connectTargetInterfaceByIndex(int index);

protected:
    // One step of the presence scan: one row is polled per tick.
    void timerEvent(QTimerEvent *event) override;

private:
    HalvaneWindow *mainWindow() const;
    TargetInterface *connectedTarget() const;
    TargetInterfaceListViewItem *currentTargetItem() const;
    // Hands the selected target's values to the properties window, wrapped so that edits save.
    void showSelectedProperties();
    // The row of a target the window now keeps, after `after`, with the solution's project system.
    TargetInterfaceListViewItem *adoptTarget(std::unique_ptr<TargetInterface> target, const QString &className,
                                             CorvelListView *listView, Q3ListViewItem *after);
    static bool backgroundScanOn();
    // Disconnects whatever is connected; false when a target stays connected (the user declined).
    bool disconnectForLoading();
    void clearList();
    // Resets the connected target for the operation on its memory, whose views then read again.
    void changeConnectedMemory(void (TargetInterface::*operation)());
    // The range dialog with the caption, then the change inside a load bracket after a reset.
    void changeRangeOn(QWidget *parent, TargetInterface *target, const char *caption,
                       const std::function<void(TargetMemoryInterface *, uint32_t, uint32_t)> &change);
    void fillDefinitions(QDomDocument &document);
    // The selected target, when it filters property values, is the one the project system asks.
    void followSelectedTargetFilter();
    void dropRegisteredFilter();

    CorvelListView *view = nullptr;
    CorvelAction *actions[ActionCount] = {};
    CorvelPopupMenu *connectMenu = nullptr;
    QStringList extraEntries;
    QString clipboardClassName, clipboardName;
    // The copied target's own values (not copies: a later change is pasted too).
    std::vector<PropertyValue *> clipboardProperties;
    // Remembered for the programming dialog and kept in the session.
    QString programMemoryInterface, programFileName, programFileType, programLoadAddress, programSize,
        programAction;
    int scanIndex = 0;
    bool loadingDefinitions = false;
    // Targets are never deleted with their rows: the main window may still be connected to one.
    std::vector<std::unique_ptr<TargetInterface>> targets;
    TargetInterface *contextMenuTarget = nullptr;
    // Only while targetProperties() runs its dialog.
    SimplePropertiesDialog *propertiesDialog = nullptr;
    StandardProjectSystem *projectSystem = nullptr;
    PropertyValueFilter *registeredFilter = nullptr;
};

// The one targets window of the target form of the IDE; null in host mode.
extern TargetWindow *targetWindow;
