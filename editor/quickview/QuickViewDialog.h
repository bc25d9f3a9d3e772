#pragma once
// A read-only look at a file in a small dialog: the file in a locked editor and a close button.
#include <gui/dialogs/CorvelDialog.h>

class Path;
class QuickCodeEdit;

class QuickViewDialog : public CorvelDialog
{
    Q_OBJECT

public:
    QuickViewDialog(QWidget *parent, const Path &path);

    QuickCodeEdit *editor() const { return edit; }

private:
    QuickCodeEdit *edit;
};
