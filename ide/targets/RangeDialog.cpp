/*
 * Shows a modal form with two text fields and turns what was typed into a start address and a byte
 * count. getRange does the whole job: it builds the dialog on its stack, runs it, and evaluates
 * the texts once OK has closed it. A text that does not evaluate therefore throws to the caller
 * with the dialog no longer open.
 */
#include "RangeDialog.h"
#include "AddressText.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/CorvelFrame.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

RangeDialog::RangeDialog(QWidget *parent, const char *name) : CorvelDialog(parent, nullptr, true, nullptr, QSize())
{
    // Copies the characters, so the name needs to live no longer than the constructor call.
    // getRange relies on this when it passes a temporary byte array.
    const QString caption = QString::fromLatin1(name);
    setCaption(caption);
    auto *header = new QHBoxLayout(headerFrame());
    header->setContentsMargins(8, 8, 8, 8);
    header->setSpacing(6);
    header->addWidget(new QLabel(caption + QStringLiteral(" Target Memory"), headerFrame()));
    header->addStretch();

    auto *main = new QVBoxLayout(mainFrame());
    main->setContentsMargins(20, 20, 20, 20);
    main->setSpacing(6);
    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    main->addLayout(grid);
    startEdit = new CorvelLineEdit(mainFrame(), "start-address:flat");
    lengthEdit = new CorvelLineEdit(mainFrame(), "start-address:flat");
    const struct {
        const char *text;
        CorvelLineEdit *edit;
    } rows[] = {{"Start Address:", startEdit}, {"Number of bytes:", lengthEdit}};
    for (int row = 0; row < 2; ++row) {
        auto *label = new QLabel(QLatin1String(rows[row].text), mainFrame());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(rows[row].edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(rows[row].edit, row, 1);
    }
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked, 0, 200);
    startEdit->setFocus();
}

bool RangeDialog::getRange(QWidget *parent, const QString &caption, uint32_t &start, uint32_t &length)
{
    // The caption travels as Latin-1 in both directions, so characters outside that set do not
    // survive.
    RangeDialog dialog(parent, caption.toLatin1().constData());
    // On cancel neither output is written.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The start is held back until the length has evaluated as well, so an exception from either
    // text leaves both of the caller's variables as they were.
    const uint32_t first = AddressText::evaluate(dialog.startEdit->text(), "invalid start address");
    length = AddressText::evaluate(dialog.lengthEdit->text(), "invalid length");
    start = first;
    return true;
}
