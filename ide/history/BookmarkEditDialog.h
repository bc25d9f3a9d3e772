#pragma once
// Edits a bookmark's title and address; the header shows the title as it is typed.
#include <gui/dialogs/CorvelDialog.h>

class QLineEdit;

class BookmarkEditDialog : public CorvelDialog
{
    Q_OBJECT

public:
    BookmarkEditDialog(const QString &title, const QString &url, QWidget *parent);

    QLineEdit *titleEdit() const { return titleLine; }
    QLineEdit *urlEdit() const { return urlLine; }

public slots:
    void titleTextChanged(const QString &text);

private:
    QLineEdit *titleLine;
    QLineEdit *urlLine;
};
