#pragma once
// What both breakpoint dialogs share: the action chosen for a hit and the hardware unit, which
// the current debugger offers per action and which only count with the hardware box checked.
#include <gui/dialogs/CorvelDialog.h>

class CorvelListView;
class CorvelWindow;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class Q3ListViewItem;

class BreakpointDialog : public CorvelDialog
{
    Q_OBJECT

public:
    BreakpointDialog(CorvelWindow *window, const QString &caption, QWidget *parent, const char *name);

    QComboBox *actionCombo;
    QCheckBox *hardwareCheck;
    QComboBox *hardwareCombo;

public slots:
    // The hardware units the current debugger offers for the action; none without a debugger.
    void actionChanged(const QString &action);
    void toggled(bool on);

protected:
    // A line edit above a list of names that shows only the names holding its text.
    void addFilteredList(const QString &label, QLineEdit *&edit, CorvelListView *&names, const QStringList &entries);
    // The dialog's own rows go first; the shared ones follow.
    void addSharedRows();
    // The edit takes the row's text without running its filter.
    static void takeChoice(QLineEdit *edit, Q3ListViewItem *row);

    CorvelWindow *mainWindow;
    QFormLayout *form;
};
