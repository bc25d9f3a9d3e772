#pragma once
// Lists every command with its menu path, keys and description; "Report" copies them as XML.
#include <gui/dialogs/CorvelDialog.h>

class CorvelListView;

class KeyboardMapDialog : public CorvelDialog
{
    Q_OBJECT

public:
    // The commands are the actions among the parent's children: the parent is the main window,
    // which also holds the action registry.
    explicit KeyboardMapDialog(QWidget *parent);

    CorvelListView *listView() const { return list; }

public slots:
    void generateReport();

private:
    QObject *commandOwner;
    CorvelListView *list;
};
