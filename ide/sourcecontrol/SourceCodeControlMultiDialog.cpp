/*
 * Builds the dialog that confirms a source-control operation on several files. The constructor
 * shapes it by the operation and adds no file rows; these are created on fileList() from explorer
 * items and start out checked. Once the dialog is closed, the checked rows, the comment and the
 * wish to skip the dialog next time can be read back from it.
 */
#include "SourceCodeControlMultiDialog.h"

#include "SourceControl.h"
#include "SourceControlPaths.h"

#include <gui/actions/SourceControlOperations.h>

#include <ide/projectexplorer/ProjectElementItem.h>

#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelTreeWidget.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

// The three texts match the dialog's Name, Status and Path columns. The row only points to the
// explorer item, which must outlive any use of explorerItem().
SourceCodeControlMultiDialogCheckBoxItem::SourceCodeControlMultiDialogCheckBoxItem(QTreeWidget *list,
                                                                                   ProjectElementItem *item)
    : CorvelTreeWidgetItem(list, QStringList{QFileInfo(item->sourceControl.remoteName).fileName(),
                                             item->sourceControl.statusText,
                                             relativeDisplacement(item->sourceControl)}),
      item(item)
{
    // The explorer shows the status icon in its fourth column.
    if (const QPixmap *icon = item->pixmap(0))
        setIcon(0, *icon);
    // Columns count from zero, so 3 is the fourth.
    if (const QPixmap *status = item->pixmap(3))
        setIcon(1, *status);
    setFlags(flags() | Qt::ItemIsUserCheckable);
    // Qt draws a check box only once a check state has been set, so this both shows the box and
    // ticks it.
    setCheckState(0, Qt::Checked);
}

bool isRowChecked(const QTreeWidgetItem *row)
{
    return row->checkState(0) == Qt::Checked;
}

SourceCodeControlMultiDialog::SourceCodeControlMultiDialog(QWidget *parent, int operation, bool withImmediateBox)
    : CorvelDialog(parent, "SourceCodeControlMultiDialog", true, "Source Control Multi Dialog", QSize(500, 300))
{
    const QString word = operationName(operation);
    setCaption(QStringLiteral("Source Control"));
    setHeader(QStringLiteral("Source Control ") + word);
    auto *body = new QVBoxLayout(mainFrame());
    body->setContentsMargins(10, 10, 10, 10);
    // The flags are stripped so that variants match their plain operation: Commit | ImmediateFlag
    // gives Commit and still gets the comment field.
    const int base = operation & ~(SourceControl::RecursiveFlag | SourceControl::ImmediateFlag);
    if (base == SourceControl::Commit || base == SourceControl::Lock) {
        // Created for Commit and Lock only; for other operations the pointer stays null, which
        // comment() allows for.
        commentField = new CorvelLineEdit(mainFrame(), "check-in-comment:flat");
        commentField->setHintText(QStringLiteral("Enter an optional comment"));
        auto *label = new QLabel(QStringLiteral("&Comment:"), mainFrame());
        // The buddy makes the label's mnemonic, Alt+C, move the focus to the field.
        label->setBuddy(commentField);
        body->addWidget(label);
        body->addWidget(commentField);
        body->addSpacing(10);
        commentField->setFocus();
    }
    files = new CorvelTreeWidget(mainFrame());
    files->setAllColumnsShowFocus(true);
    files->setEmptyMessage(QStringLiteral("No Changes"), 0, -1);
    files->setOverlayFlag(true);
    files->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Status"), QStringLiteral("Path")});
    files->setSortingEnabled(false);
    files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    files->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *filesLabel = new QLabel(QStringLiteral("Select &files:"), mainFrame());
    filesLabel->setBuddy(files);
    body->addWidget(filesLabel);
    body->addWidget(files, 1);
    // Only these operations offer a comparison; for others a double-click emits nothing. The cast
    // relies on all rows of this list being check box items.
    if (base == SourceControl::Commit || base == SourceControl::Update || base == SourceControl::Revert ||
        base == SourceControl::Get)
        connect(files, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
            emit compareRequested(static_cast<SourceCodeControlMultiDialogCheckBoxItem *>(item));
        });
    addButtons(Ok | DefaultButton, Cancel | EscapeButton);
    if (QPushButton *ok = button(Ok))
        ok->setText(word);
    if (withImmediateBox) {
        showAgain = new QCheckBox(QStringLiteral("&Show this dialog next time"), buttonFrame(true));
        showAgain->setChecked(true);
        // Index 0 puts the box in front of the buttons; this works only if the frame's layout is a
        // box layout.
        if (auto *row = qobject_cast<QBoxLayout *>(buttonFrame(true)->layout()))
            row->insertWidget(0, showAgain);
    }
}

int SourceCodeControlMultiDialog::rowCount() const
{
    return files->topLevelItemCount();
}

SourceCodeControlMultiDialogCheckBoxItem *SourceCodeControlMultiDialog::row(int index) const
{
    // An index out of range gives null, as topLevelItem does.
    return static_cast<SourceCodeControlMultiDialogCheckBoxItem *>(files->topLevelItem(index));
}

QString SourceCodeControlMultiDialog::comment() const
{
    // Besides trimming the ends, simplified() turns inner runs of white space into one space: "
    // fix   typo " gives "fix typo".
    return commentField ? commentField->text().simplified() : QString();
}

bool SourceCodeControlMultiDialog::immediate() const
{
    // The box asks the opposite question, so an unticked box means true. Without a box the answer
    // is false, and the dialog keeps being shown.
    return showAgain && !showAgain->isChecked();
}
