#pragma once
// The device-tree overlay editor's node tree, which can show just the nodes the overlay changes
// (the rows shown bold).
#include <gui/dialogs/CorvelDialog.h>

class CorvelListView;

class DTSEditDialog : public CorvelDialog
{
    Q_OBJECT

public:
    explicit DTSEditDialog(QWidget *parent);

    CorvelListView *listView() const { return list; }

public slots:
    void showOverlayedChanged(int on);

private:
    CorvelListView *list;
};
