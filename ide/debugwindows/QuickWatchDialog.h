#pragma once
// The modal quick watch of the code editor: the expression at the caret evaluated as an
// expandable tree in the editor line's scope; further expressions can be typed in.
#include <gui/dialogs/CorvelDialog.h>

class CorvelLineEdit;
class Path;
class QuickWatchVariableView;

class QuickWatchDialog : public CorvelDialog
{
    Q_OBJECT

public:
    QuickWatchDialog(QWidget *parent, const Path &path, int line);

    void setExpression(const QString &text);
    QuickWatchVariableView *valueView() const { return view; }
    CorvelLineEdit *expressionEdit() const { return edit; }

public slots:
    void updateExpression();

private:
    QuickWatchVariableView *view;
    CorvelLineEdit *edit;
};
