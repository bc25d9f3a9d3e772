/*
 * Builds one label and one edit per row and keeps the edits in row order, so a row's index in the
 * constructor's list is also the index for edit() and number(). Each change of text checks all
 * edits again and sets the state of "OK".
 */
#include "ElementRowsDialog.h"

#include <gui/frames/CorvelFrame.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ElementRowsDialog::ElementRowsDialog(QWidget *parent, const char *name, const QString &caption, const QString &header,
                                     const QList<Row> &rows)
    : CorvelDialog(parent, name, true, nullptr, QSize(), Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setMinimumSize(200, 100);
    setWindowTitle(caption);
    setFocusPolicy(Qt::StrongFocus);
    setHeader(header);
    auto *box = new QVBoxLayout(mainFrame());
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(6);
    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    box->addLayout(grid);
    for (const Row &row : rows) {
        auto *label = new QLabel(row.label, mainFrame());
        auto *line = new QLineEdit(mainFrame());
        line->setWhatsThis(row.whatsThis);
        label->setBuddy(line);
        // The edit is appended only after both widgets are placed, so the list's size is the
        // current row's number, starting at 0.
        grid->addWidget(label, edits.size(), 0);
        grid->addWidget(line, edits.size(), 1);
        edits << line;
    }
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked, Cancel | EscapeButton | RejectButton | NoButtonClicked);
    // The buttons must exist before the edits are connected, because setText() below already runs
    // textChanged(). With two rows, the first text leaves "OK" disabled, as the second edit is
    // still empty, and the second text enables it.
    button(Ok)->setEnabled(false);
    for (int index = 0; index < rows.size(); ++index) {
        connect(edits[index], &QLineEdit::textChanged, this, &ElementRowsDialog::textChanged);
        edits[index]->setText(QString::number(rows[index].number));
    }
}

unsigned ElementRowsDialog::number(int row) const
{
    bool ok = false;
    // A row outside the list yields a null edit and so 0. Texts such as "12a" or "-1" also give 0,
    // although they are enough to enable "OK".
    const unsigned value = edits.value(row) ? edits[row]->text().toUInt(&ok, 10) : 0;
    return ok ? value : 0;
}

void ElementRowsDialog::textChanged(const QString &)
{
    bool filled = true;
    for (const QLineEdit *line : edits)
        filled = filled && !line->text().isEmpty();
    button(Ok)->setEnabled(filled);
}
