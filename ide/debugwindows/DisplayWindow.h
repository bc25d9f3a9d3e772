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
    // What the window shows, one text line per row as copying gives them.
    virtual QStringList contentLines();

public slots:
    // Asks for a file and writes the content lines to it, after the replacement question; a file
    // that cannot be written is reported by nothing but that question.
    void saveToFile();

private:
    CorvelListView *list;
};
