#pragma once
// The dialog for a new source-line breakpoint: a file chosen from the debugger's source files and
// one of its lines that hold code.
#include "BreakpointDialog.h"

class SourceCodeBreakpointDialog : public BreakpointDialog
{
    Q_OBJECT

public:
    SourceCodeBreakpointDialog(CorvelWindow *window, QWidget *parent);

    QLineEdit *fileEdit;
    CorvelListView *fileList;
    QComboBox *lineCombo;

    // The chosen file goes into the edit and its code lines into the line box.
    void selectionChanged(Q3ListViewItem *row) override;

protected:
    QStringList entries() const override;
};
