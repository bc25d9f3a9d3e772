#pragma once
// The modal list of the host's processes, read from /proc, that the debugger attaches to: a filter
// on the process names, a refresh, and the identifier of the process the user chose.
#include <QDialog>

class QPushButton;
class QTableWidget;
class SearchBox;

class HostProcessesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HostProcessesDialog(QWidget *parent);

    // Re-applies the filter through the line edit's change signal.
    void setFilterText(const QString &text);
    // The chosen identifier; valid after the dialog was accepted.
    QString processId() const { return chosenId; }
    // Lists every process whose status file names it, row 0 selected.
    void refresh();
    QTableWidget *table() const { return processTable; }
    QPushButton *attachButtonWidget() const { return attachButton; }

public slots:
    void refreshClicked();
    void attachClicked();
    void tableDoubleClicked(int row, int column);
    void applyFilter(const QString &text);
    void updateAttachButton();

private:
    // The first selected cell of a row that is shown, or null.
    class QTableWidgetItem *visibleSelection() const;

    QTableWidget *processTable;
    SearchBox *filterBox;
    QPushButton *attachButton;
    QString chosenId;
};
