#pragma once
// The editor of a quick view: a text editor that knows the dialog it sits in.
#include <widget/CodeEdit.h>

class QDialog;

class QuickCodeEdit : public CodeEdit
{
    Q_OBJECT

public:
    QuickCodeEdit(QWidget *parent, QDialog *dialog);

    QDialog *dialog() const { return owner; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QDialog *owner;
};
