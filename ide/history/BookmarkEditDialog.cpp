#include "BookmarkEditDialog.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/labels/MessageBoxTitleLabel.h>

#include <QFormLayout>
#include <QLineEdit>

BookmarkEditDialog::BookmarkEditDialog(const QString &title, const QString &url, QWidget *parent)
    : CorvelDialog(parent, "bookmark-edit-dialog", true, nullptr, QSize())
{
    setWindowTitle(QStringLiteral("Edit Bookmark"));
    setHeader(QString());
    auto *form = new QFormLayout(mainFrame());
    titleLine = new QLineEdit(title, mainFrame());
    urlLine = new QLineEdit(url, mainFrame());
    form->addRow(QStringLiteral("&Title:"), titleLine);
    form->addRow(QStringLiteral("&Address:"), urlLine);
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked);
    connect(titleLine, &QLineEdit::textChanged, this, &BookmarkEditDialog::titleTextChanged);
    titleTextChanged(title);
}

void BookmarkEditDialog::titleTextChanged(const QString &text)
{
    headerLabel()->setText(text.trimmed());
}
