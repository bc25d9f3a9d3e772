#pragma once
// "Execution Trace": one page of the trace the debugger collected (instructions, calls, exceptions,
// data accesses, errors ...), with paging controls, categories, a symbol filter, stepping through
// the page by source line or instruction, and the exception timing of the page.
#include "DisplayWindow.h"

#include <gui/lists/ListViewPrinter.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <settings/SessionObject.h>

class CorvelComboBox;
class CorvelLineEdit;
class Q3ListViewItem;
class QAction;
class QLabel;
class QMenu;
class QSlider;
class QToolButton;
class TListViewItem;
class TraceFilterBox;
class SymbolicDebuggerInterface;
class TraceStatistics;

class CorvelWindow;

class TraceWindow : public DisplayWindow, public SessionObject, public ListViewPrinter
{
    Q_OBJECT

public:
    TraceWindow(const QString &title, const QPixmap &icon, const char *stem, QWidget *parent, const char *name,
                Qt::WindowFlags flags = {});
    ~TraceWindow() override;

    // The entry list, not the printer's record of it.
    using DisplayWindow::listView;

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockBottom"); }
    void showMessage(const QString &text) override;
    // "Enabled" (checked while the target records) and "Reset", before the base's "&Refresh".
    void contextMenuHook(CorvelPopupMenu *menu) override;
    // In place of the main window's debugger.
    void setDebugger(SymbolicDebuggerInterface *debugger) { testDebugger = debugger; }
    // Hands the enabled choice to the debugger and puts the page back at the end of the trace.
    void sessionStarted();
    // The main window's part once a session is set up, after its start-up breakpoints: the
    // session's trace window, when there is one, starts with it.
    static void restartTraceIn(CorvelWindow *main);

    int64_t startIndex() const;
    uint32_t countLimit() const;
    void setStartText(int64_t start);
    void setCountText(uint32_t count);
    int kindMask() const { return mask; }
    bool isTraceEnabled() const { return enabled; }
    uint32_t entryCount() const { return entries; }
    QSlider *slider() const { return position; }
    CorvelLineEdit *startField() const { return startEdit; }
    CorvelLineEdit *lengthField() const { return lengthEdit; }
    TraceFilterBox *filterBox() const { return filter; }
    QMenu *statisticsMenu() const { return statistics; }
    // The ids the context menu's "Enabled" and "Reset" had when it was last built; -1 before.
    int enabledEntryId() const { return enabledId; }
    int resetEntryId() const { return resetId; }
    QLabel *countLabel() const { return count; }

    void saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory) override;
    void restoreSession(QDomDocument &document, const QDomElement &element, const QString &sessionDirectory) override;

public slots:
    void update() { updateDisplay(); }
    void gotoSource(Q3ListViewItem *item);
    // The session ends: the entries go, without a state text.
    void reset() override;
    void activated(int id);
    void traceSourceChanged(int) { updateDisplay(); }
    void startChanged();
    void sliderValueChanged(int value);
    void prevPressed();
    void nextPressed();
    void prevIPressed();
    void nextIPressed();
    void callsActivated() { toggleCategory(0); }
    void exceptionActivated() { toggleCategory(1); }
    void sleepActivated() { toggleCategory(2); }
    void dataTraceActivated() { toggleCategory(3); }
    void executionTraceActivated() { toggleCategory(4); }
    void errorsActivated() { toggleCategory(5); }
    void instrumentationActivated() { toggleCategory(6); }
    void exportAsText();
    void copyToClipboard();

protected:
    void updateDisplay() override;

private:
    // The main window's current debugger: it records the trace and names the rows' addresses.
    SymbolicDebuggerInterface *debugger();
    // The chosen trace source and the symbol filter.
    void applyChoices(SymbolicDebuggerInterface *debugger);
    void toggleCategory(int category);
    void rebuildStatisticsMenu(const TraceStatistics &page);
    void locate(TListViewItem *row);
    TListViewItem *selectedRow() const;
    void locateSourceLine(bool forward);
    void locateInstruction(bool forward);
    QToolButton *addLocateButton(const QString &tip, const char *icon, void (TraceWindow::*slot)());

    CorvelPopupMenu *statistics;
    CorvelComboBox *sources;
    QSlider *position;
    CorvelLineEdit *startEdit, *lengthEdit;
    QLabel *count;
    TraceFilterBox *filter;
    QAction *categoryActions[7] = {};
    bool shown[7] = {true, true, true, true, true, true, true};
    int mask = -1;
    bool enabled = true;
    uint32_t entries = 0;
    int enabledId = -1, resetId = -1;
    SymbolicDebuggerInterface *testDebugger = nullptr;
};
