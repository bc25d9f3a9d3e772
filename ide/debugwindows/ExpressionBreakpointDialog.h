#pragma once
// The dialog for a new function or data breakpoint: an expression, typed or chosen from the
// debugger's symbols, and the access that triggers it.
#include "BreakpointDialog.h"

class ExpressionBreakpointDialog : public BreakpointDialog
{
    Q_OBJECT

public:
    // Functions only for a function breakpoint; every symbol for a data breakpoint.
    ExpressionBreakpointDialog(CorvelWindow *window, bool functions, QWidget *parent);

    QLineEdit *expressionEdit;
    CorvelListView *symbolList;
    // "Default" first, then the debugger's access kinds.
    QComboBox *triggerCombo;

    void selectionChanged(Q3ListViewItem *row) override;

protected:
    QStringList entries() const override;

private:
    bool functionsOnly;
};
