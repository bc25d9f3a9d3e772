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

private:
    QDialog *owner;
};
