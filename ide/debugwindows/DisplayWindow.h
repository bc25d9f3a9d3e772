#pragma once
// The base of the debugger's list windows: a list view that shows a message while it is empty.
#include <QWidget>

class CorvelListView;

class DisplayWindow : public QWidget
{
    Q_OBJECT

public:
    DisplayWindow(QWidget *parent, const char *name);

    CorvelListView *listView() const { return list; }
    // The text shown in place of the empty list; the base shows nothing.
    virtual void showMessage(const QString &) {}

private:
    CorvelListView *list;
};
