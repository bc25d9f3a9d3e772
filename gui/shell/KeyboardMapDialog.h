#pragma once
// Lists every command with its menu path, keys and description; "Report" copies them as XML.
#include <gui/dialogs/CorvelDialog.h>

class Actions;
class CorvelListView;

class KeyboardMapDialog : public CorvelDialog
{
    Q_OBJECT

public:
    KeyboardMapDialog(QWidget *parent, Actions *registry);

    CorvelListView *listView() const { return list; }

public slots:
    void generateReport();

private:
    Actions *registry;
    CorvelListView *list;
};
