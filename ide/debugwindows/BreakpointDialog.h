#pragma once
// What both breakpoint dialogs share: the action chosen for a hit and the hardware unit, which
// the current debugger offers per action and which only count with the hardware box checked.
#include <gui/dialogs/CorvelDialog.h>

class CorvelListView;
class CorvelWindow;
class QCheckBox;
class QComboBox;
class QBoxLayout;
class QHBoxLayout;
class QLineEdit;
class Q3ListViewItem;
class SymbolicDebuggerInterface;

class BreakpointDialog : public CorvelDialog
{
    Q_OBJECT

public:
    // Captioned "Debugger" under the header; the action box holds the current debugger's actions.
    BreakpointDialog(CorvelWindow *window, const QString &header, QWidget *parent, const char *name);

    QComboBox *actionCombo;
    QCheckBox *hardwareCheck;
    QComboBox *hardwareCombo;

public slots:
    // The hardware units the current debugger offers for the action; none without a debugger.
    void actionChanged(const QString &action);
    // The chosen row's text goes into the edit; each dialog adds what its choice brings.
    virtual void selectionChanged(Q3ListViewItem *row) = 0;
    // The list anew from the debugger: the entries a wildcard pattern (the trimmed edit text,
    // case-sensitive) matches from their first character; all of them for a blank text.
    void filter();
    void toggled(bool on);

protected:
    // The names the list offers, asked from the current debugger each time; none without one.
    virtual QStringList entries() const = 0;
    SymbolicDebuggerInterface *debugger() const;
    // A row of the dialog's column.
    QHBoxLayout *addRow(int spacing);
    // A label for the widget, its buddy, followed by the widget.
    static void addLabelled(QBoxLayout *row, const QString &label, QWidget *buddy);
    // The labelled edit in the row, the list of names that it filters below the row.
    void addFilteredList(QBoxLayout *row, const QString &label, QLineEdit *&edit, CorvelListView *&names,
                         bool framed);
    // The dialog's own rows go first; the shared ones follow, and the hardware box is filled for
    // the action shown.
    void addSharedRows();
    // The edit takes the row's text without running its filter.
    static void takeChoice(QLineEdit *edit, Q3ListViewItem *row);

    CorvelWindow *mainWindow;
    QBoxLayout *column;
    QLineEdit *filterEdit = nullptr;
    CorvelListView *filterList = nullptr;
};
