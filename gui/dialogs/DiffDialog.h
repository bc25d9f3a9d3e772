#pragma once
// Two texts side by side under a heading, each pane under its title, with the rows that differ
// marked, for comparing an editor's copy of a file with the file.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

class DiffDialog : public QDialog
{
    Q_OBJECT

public:
    DiffDialog(QWidget *parent, const QString &heading, const QString &leftTitle, const QStringList &leftLines,
               const QString &rightTitle, const QStringList &rightLines);

    QPlainTextEdit *pane(int side) const { return panes[side]; }
    // The rows (from 0) where the two sides differ, a row missing on one side included.
    const QList<int> &differentRows() const { return differences; }

private:
    QPlainTextEdit *panes[2];
    QList<int> differences;
};
