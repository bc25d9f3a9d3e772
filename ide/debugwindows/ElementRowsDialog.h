#pragma once
// The common form of the array-slice and pointer-size dialogs: rows of a label and a number edit,
// and "OK" enabled only while every edit holds a text.
#include <gui/dialogs/CorvelDialog.h>

#include <QList>

class QLineEdit;

class ElementRowsDialog : public CorvelDialog
{
    Q_OBJECT

public:
    struct Row
    {
        QString label, whatsThis;
        unsigned number;
    };
    ElementRowsDialog(QWidget *parent, const char *name, const QString &caption, const QString &header,
                      const QList<Row> &rows);
    // The edit's text as an unsigned decimal number; 0 when it does not read as one.
    unsigned number(int row) const;
    QLineEdit *edit(int row) const { return edits.value(row); }

public slots:
    void textChanged(const QString &text);

private:
    QList<QLineEdit *> edits;
};
