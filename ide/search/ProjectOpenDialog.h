#pragma once
// Opens a file of the solution: a list of its files beside a side panel; OK opens the selected
// file, so it works only while a file row is selected.
#include <gui/dialogs/CorvelDialog.h>

class CorvelListView;
class QVBoxLayout;

class ProjectOpenDialog : public CorvelDialog
{
    Q_OBJECT

public:
    explicit ProjectOpenDialog(QWidget *parent);

    CorvelListView *listView() const { return list; }
    QWidget *sidePanel() const { return panel; }
    // A horizontal rule at the end of the side panel.
    void addSeparator();

public slots:
    void selectionChanged();

private:
    QWidget *panel;
    QVBoxLayout *panelLayout;
    CorvelListView *list;
};
