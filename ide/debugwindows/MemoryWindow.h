#pragma once
// A memory window: a range of target memory, given by an address and an optional size expression,
// shown and edited in a dump view; it re-reads the range at every stop (and periodically when
// asked), loads and saves memory files, and keeps its settings per debugged program.
#include "DisplayWindow.h"
#include "MemoryDump.h"
#include "MemoryStateList.h"
#include "MemoryWindowState.h"
#include "MemoryWindowView.h"

#include <settings/SessionObject.h>

#include <QTimer>

class CorvelComboBox;
class CorvelLineEdit;
class CorvelPopupMenu;
class ElfDwarfFrame;
class MemoryRefreshMenu;
class ProjectElement;
class Q3Action;
class Q3ActionGroup;
class QToolButton;
class SymbolicDebuggerInterface;

class MemoryWindow : public DisplayWindow, public MemoryDump, public SessionObject
{
    Q_OBJECT

public:
    // The dock window name ("Memory1Window") is the stem of the window's commands.
    MemoryWindow(const QString &caption, const char *dockWindowName, QWidget *parent);
    ~MemoryWindow() override;

    QString defaultDockSite(const QString &perspective) override;
    MemoryWindowView *view() const { return memoryView; }

    // MemoryDump: the read goes straight to the view.
    void begin(uint64_t start, int addressDigits, int unitSize, uint32_t &count) override;
    void entry(uint64_t address, uint64_t value) override;

    // SessionObject: one "MemoryWindow" element per program's settings.
    void clearSession() override;
    void saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory) override;
    void restoreSession(QDomDocument &document, const QDomElement &element, const QString &sessionDirectory) override;

    // Reads the entered range into the view, or clears it when there is nothing to read.
    void readMemory();
    // The first address and the byte count of the range as displayed.
    void readRange(uint64_t &start, uint32_t &bytes) const;
    bool checkRange(uint64_t address, uint64_t size);
    // 0 for an empty text and for a text that does not evaluate.
    uint64_t evaluateInteger(ElfDwarfFrame *frame, const QString &text);
    void storeCurrentState();
    void applyState(const MemoryWindowState &state);
    void setAddressOrder(int order);
    void setViewMode(int mode);
    // A debug session starts or switches to another program.
    void start(ProjectElement *element, const QString &configuration) override;
    void switched(ProjectElement *element, const QString &configuration) override;

    // The fields and switches.
    QString addressText() const;
    void setAddressText(const QString &text);
    void setAddress(uint64_t address);
    QString sizeText() const;
    void setSizeText(const QString &text);
    QString columnsText() const;
    void setColumnsText(const QString &text);
    QString addressSpaceName() const;
    void selectAddressSpace(const QString &name);
    int dataSize() const { return unitBytes; }
    bool autoEvaluate() const;
    void setAutoEvaluate(bool on);
    bool accessByDisplayWidth() const;
    void setAccessByDisplayWidth(bool on);
    int refreshPeriod() const { return period; }
    uint64_t startAddress() const { return address; }
    uint64_t rangeSize() const { return size; }
    QTimer &refreshTimer() { return timer; }
    CorvelPopupMenu *contextMenu() const { return menu; }
    const MemoryStateList<MemoryWindowState> &states() const { return stateList; }
    void saveRange(const QString &extension);
    void saveSelection(const QString &extension);
    void loadFromFile(const QString &extension);

public slots:
    void update(SymbolicDebuggerAddress address);
    void update(SymbolicDebuggerAddress address, uint size);
    void update(const QString &addressText, const QString &sizeText);
    void locate(const QString &expression, const QString &typeText, const QString &valueText);
    void adjustAddress(int bytes);
    void delayedRefresh();
    void evaluate();
    void addressUpdated();
    void sizeUpdated();
    void sizeChanged();
    void columnsUpdated();
    void requestEvaluate() { evaluateRequested = true; }
    void addressSpaceChanged(int) { evaluate(); }
    void setViewType(MemoryWindowView::ViewType type);
    void viewBase2Toggled(bool on);
    void viewBase8Toggled(bool on);
    void viewBase10Toggled(bool on);
    void viewSignedBase10Toggled(bool on);
    void viewBase16Toggled(bool on);
    void viewWidth8Toggled(bool on);
    void viewWidth16Toggled(bool on);
    void viewWidth32Toggled(bool on);
    void viewWidth64Toggled(bool on);
    void viewDataAndTextToggled(bool on);
    void viewDataOnlyToggled(bool on);
    void viewTextOnlyToggled(bool on);
    void viewFromAddressAscendingToggled(bool on);
    void viewFromAddressDescendingToggled(bool on);
    void viewToAddressAscendingToggled(bool on);
    void viewToAddressDescendingToggled(bool on);
    void accessByDisplaySizeToggled(bool);
    void sizeInBytesSelected(int bytes);
    void setRefreshPeriod(int milliseconds);
    void selectAll();
    void copy();
    void exportToBinary();
    void entryChanged(SymbolicDebuggerAddress address, uint64_t &value);
    void displayBaseMenu();
    void displayWidthMenu();
    void displayDataTextMenu();
    void displayAddressOrderMenu();
    // Clears the view: the session ended, or there is nothing to read.
    void reset() override;
    void saveToBinary() { saveRange(QStringLiteral("bin")); }
    void saveToSRecord() { saveRange(QStringLiteral("srec")); }
    void saveToIntelHex() { saveRange(QStringLiteral("hex")); }
    void saveToTIHex() { saveRange(QStringLiteral("txt")); }
    void saveToHex() { saveRange(QStringLiteral("lst")); }
    void saveSelectionToBinary() { saveSelection(QStringLiteral("bin")); }
    void saveSelectionToSRecord() { saveSelection(QStringLiteral("srec")); }
    void saveSelectionToIntelHex() { saveSelection(QStringLiteral("hex")); }
    void saveSelectionToTIHex() { saveSelection(QStringLiteral("txt")); }
    void saveSelectionToHex() { saveSelection(QStringLiteral("lst")); }
    void loadFromBinary() { loadFromFile(QStringLiteral("bin")); }
    void loadFromSRecord() { loadFromFile(QStringLiteral("srec")); }
    void loadFromIntelHex() { loadFromFile(QStringLiteral("hex")); }
    void loadFromTIHex() { loadFromFile(QStringLiteral("txt")); }
    void loadFromHex() { loadFromFile(QStringLiteral("lst")); }

protected:
    void updateDisplay() override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Choice;
    Q3ActionGroup *makeGroup(const std::vector<Choice> &choices, QToolButton *button);
    void syncButton(Q3ActionGroup *group, int value);
    void buildToolbar();
    void buildContextMenu();
    bool targetConnected() const;
    SymbolicDebuggerInterface *debugger() const;

    MemoryWindowView *memoryView = nullptr;
    CorvelLineEdit *addressField = nullptr;
    CorvelLineEdit *sizeField = nullptr;
    CorvelLineEdit *columnsField = nullptr;
    QWidget *addressSpaceContainer = nullptr;
    CorvelComboBox *addressSpaceBox = nullptr;
    Q3Action *autoEvaluateAction = nullptr;
    Q3Action *accessByDisplayWidthAction = nullptr;
    Q3ActionGroup *baseActions = nullptr;
    Q3ActionGroup *widthActions = nullptr;
    Q3ActionGroup *modeActions = nullptr;
    Q3ActionGroup *orderActions = nullptr;
    QToolButton *baseButton = nullptr;
    QToolButton *widthButton = nullptr;
    QToolButton *modeButton = nullptr;
    QToolButton *orderButton = nullptr;
    QToolButton *refreshButton = nullptr;
    MemoryRefreshMenu *refreshMenu = nullptr;
    CorvelPopupMenu *menu = nullptr;
    QList<Q3Action *> targetActions, selectionActions;
    int unitBytes = 1;
    int period = 0;
    QTimer timer;
    uint64_t address = 0;
    uint64_t size = 0;
    bool evaluateRequested = false;
    bool sizeEdited = false;
    MemoryStateList<MemoryWindowState> stateList;
};
