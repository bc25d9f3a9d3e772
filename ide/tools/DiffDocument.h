#pragma once
// A document window that compares two text files line by line: the two files side by side (or one
// above the other), gaps where a line exists on one side only, and the differing rows marked.
#include <QWidget>

class CorvelLineEdit;
class QPlainTextEdit;
class QSplitter;

class DiffDocument : public QWidget
{
    Q_OBJECT

public:
    DiffDocument(QWidget *parent, const char *name, Qt::WindowFlags flags);

    QString leftFileName() const { return fileNames[0]; }
    QString rightFileName() const { return fileNames[1]; }
    QPlainTextEdit *pane(int side) const { return panes[side]; }
    CorvelLineEdit *fileNameEdit(int side) const { return nameEdits[side]; }
    // The rows shown, gaps as empty rows, and the first row of each difference.
    int rowCount() const { return rowTotal; }
    const QList<int> &differences() const { return differenceRows; }
    int currentDifference() const { return current; }
    Qt::Orientation orientation() const;

signals:
    void message(const QString &text);
    void note(const QString &text);

public slots:
    void setLeftFileName(const QString &name);
    void setRightFileName(const QString &name);
    // Reads both files again and compares them.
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
    bool readSide(int side, QStringList &lines);
    void showDifference(int index);

    QString fileNames[2];
    QStringList contents[2];
    CorvelLineEdit *nameEdits[2];
    QPlainTextEdit *panes[2];
    QSplitter *splitter;
    QList<int> differenceRows;
    int rowTotal = 0;
    int current = -1;
};
