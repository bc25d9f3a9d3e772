/*
 * Translates between a printf directive and two boxes, one for the conversion and one for the
 * precision. setFormatText splits the text into box indexes and valueText builds the directive
 * again from those indexes, so both depend on the order in which the constructor adds the entries.
 */
#include "FloatingPointFormatEditor.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelComboBox.h>
#include <settings/PropertyValue.h>

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace {
// Indexed by the row of the format box, so the letters must stay in the order of its entries:
// general, fixed, exponential.
const char kLetters[] = "gfe";
}

FloatingPointFormatEditor::FloatingPointFormatEditor(PropertyValue *value, QWidget *parent)
    : PropertyEditor(value, parent, nullptr),
      format(new CorvelComboBox(mainFrame(), "format-combo")),
      precision(new CorvelComboBox(mainFrame(), "precision-combo"))
{
    setCaption(tr("Floating Point Format"));
    mainFrame()->setBackgroundRole(QPalette::Base);
    mainFrame()->setAutoFillBackground(true);
    auto *grid = new QGridLayout(mainFrame());
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(10);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 100);
    format->addItems({tr("General (%g)"), tr("Fixed (%f)"), tr("Exponential (%e)")});
    for (int n = 1; n <= 12; ++n)
        precision->addItem(QString::number(n));
    grid->addWidget(new QLabel(tr("Display format:"), mainFrame()), 0, 0);
    grid->addWidget(format, 0, 1);
    grid->addWidget(new QLabel(tr("Precision:"), mainFrame()), 1, 0);
    grid->addWidget(precision, 1, 1);
    addButtons(Ok | DefaultButton | AcceptButton, Cancel | EscapeButton | RejectButton);
}

void FloatingPointFormatEditor::setPropertyValue(PropertyValue *value)
{
    PropertyEditor::setPropertyValue(value);
    // A null value leaves both boxes as they are.
    if (value)
        setFormatText(value->value());
}

void FloatingPointFormatEditor::setFormatText(const QString &text)
{
    format->setCurrentIndex(text.endsWith(QLatin1Char('f')) ? 1 : text.endsWith(QLatin1Char('e')) ? 2 : 0);
    // Drops the leading percent sign and the final letter: "%.6f" leaves ".6", then "6" once the
    // point is removed, while "%g" leaves nothing.
    QString digits = text.mid(1, text.size() - 2);
    if (digits.startsWith(QLatin1Char('.')))
        digits.remove(0, 1);
    const bool number = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    // Precisions beyond the box's last entry show as its last entry.
    const uint n = digits.toUInt();
    // Row 0 stands for precision 1, so 6 selects row 5, 15 is cut to 12 and selects row 11, and 0
    // is raised to 1. Row 8, precision 9, is used when there are no plain digits.
    precision->setCurrentIndex(number ? int(std::min(std::max(n, 1u), 12u)) - 1 : 8);
}

QString FloatingPointFormatEditor::valueText() const
{
    // A directive without a precision gains one on the way back: "%g" returns as "%.9g". With no
    // format selected, the index of -1 is raised to 0 and gives "g".
    return QStringLiteral("%.") + QString::number(precision->currentIndex() + 1) +
           QLatin1Char(kLetters[std::max(format->currentIndex(), 0)]);
}
