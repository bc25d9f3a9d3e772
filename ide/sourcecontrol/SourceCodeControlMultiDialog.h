#pragma once
// The confirmation of a batch of source-control operations: the files it would apply to, each to
// be checked or not, a comment where the operation takes one, and whether to ask next time.
#include <gui/dialogs/CorvelDialog.h>
#include <gui/lists/CorvelTreeWidgetItem.h>

class CorvelLineEdit;
class CorvelTreeWidget;
class ProjectElementItem;
class QCheckBox;

// One file of the batch, from its explorer row: the file's name with the row's icon, its status
// text with the status icon and its path in the repository; checked at first.
class SourceCodeControlMultiDialogCheckBoxItem : public CorvelTreeWidgetItem
{
public:
    SourceCodeControlMultiDialogCheckBoxItem(QTreeWidget *list, ProjectElementItem *item);
    ProjectElementItem *explorerItem() const { return item; }

private:
    ProjectElementItem *item;
};

// Whether the user left the row's file in the batch.
bool isRowChecked(const QTreeWidgetItem *row);

class SourceCodeControlMultiDialog : public CorvelDialog
{
    Q_OBJECT

public:
    SourceCodeControlMultiDialog(QWidget *parent, int operation, bool withImmediateBox);

    CorvelTreeWidget *fileList() const { return files; }
    int rowCount() const;
    SourceCodeControlMultiDialogCheckBoxItem *row(int index) const;
    // White space simplified; empty for an operation without a comment.
    QString comment() const;
    CorvelLineEdit *commentEdit() const { return commentField; }
    QCheckBox *showAgainBox() const { return showAgain; }
    // Not to be asked next time.
    bool immediate() const;

signals:
    // A double-clicked row of an operation whose files can be compared.
    void compareRequested(SourceCodeControlMultiDialogCheckBoxItem *row);

private:
    CorvelLineEdit *commentField = nullptr;
    CorvelTreeWidget *files = nullptr;
    QCheckBox *showAgain = nullptr;
};
