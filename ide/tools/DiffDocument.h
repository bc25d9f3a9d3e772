#pragma once
// The File Comparison document: two file names side by side above a difference view of the two
// files; confirming either name moves to the other and compares the files as they are on disk.
#include <QWidget>

class DiffDisplayWidget;
class FileSelectorComboBox;

class DiffDocument : public QWidget
{
    Q_OBJECT

public:
    DiffDocument(QWidget *parent, const char *name, Qt::WindowFlags flags);

    DiffDisplayWidget *displayWidget() const { return display; }
    FileSelectorComboBox *fileSelector(int side) const { return side == 0 ? first : second; }

signals:
    void message(const QString &text);
    void note(const QString &text);

public slots:
    void setLeftFileName(const QString &name);
    void setRightFileName(const QString &name);
    void refresh();
    void recompare();
    void nextDifference();
    void prevDifference();
    void viewSideBySide();
    void viewAboveAndBelow();
    void swapFiles();
    void focusLeftEdit();
    void focusRightEdit();

private:
    DiffDisplayWidget *display;
    FileSelectorComboBox *first;
    FileSelectorComboBox *second;
};
