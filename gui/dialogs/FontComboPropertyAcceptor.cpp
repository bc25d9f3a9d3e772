/*
 * Shows the family and point size of a font setting side by side, and on acceptance writes both
 * into a freshly read copy of that font.
 */
#include "FontComboPropertyAcceptor.h"
#include "FontCombo.h"

#include <settings/PropertyValue.h>

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QSpinBox>

namespace {

QFont shownFont(const PropertyValue *value)
{
    // Used both when there is no setting and as the fallback for reading one.
    const QFont fallback(QStringLiteral("Courier New,courier"));
    return value ? fontFromPropertyValue(value, fallback) : fallback;
}

} // namespace

FontComboPropertyAcceptor::FontComboPropertyAcceptor(QWidget *parent, PropertyValue *value)
    : QFrame(parent), PropertyAcceptorInterface(value)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    families = new FontCombo(QFontDatabase().families(), this, nullptr);
    layout->addWidget(families, 100);
    size = new QSpinBox(this);
    size->setRange(6, 36);
    size->setSuffix(QStringLiteral(" pt"));
    layout->addWidget(size);
    const QFont font = shownFont(value);
    families->setEditText(font.family());
    // The spin box clamps to its range, so a 48 pt font shows as 36.
    size->setValue(font.pointSize());
}

void FontComboPropertyAcceptor::acceptProperty()
{
    // With no setting the widgets still work, but there is nothing to store into.
    if (!settingValue)
        return;
    // Weight and slant stay as they were; only family and size are chosen here.
    QFont font = shownFont(settingValue);
    font.setFamily(families->currentText());
    font.setPointSize(size->value());
    settingValue->setFontValue(font);
}
