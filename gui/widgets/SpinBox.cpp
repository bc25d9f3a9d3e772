/*
 * Turns the spin box's value into digits of the chosen radix and back. The base class puts the
 * prefix in front of what textFromValue() returns, so digits() strips it again before
 * valueFromText() or validate() parses.
 */
#include "SpinBox.h"

SpinBox::SpinBox(int minimum, int maximum, int step, QWidget *parent, const char *name, int radix) : QSpinBox(parent)
{
    setObjectName(QLatin1String(name));
    setRange(minimum, maximum);
    setSingleStep(step);
    setRadix(radix);
}

void SpinBox::setRadix(int radix)
{
    base = radix >= 2 && radix <= 36 ? radix : 16;
    // Goes after base: setPrefix() redraws the text through textFromValue(), which must already
    // use the new radix.
    setPrefix(base == 16 ? QStringLiteral("0x") : QString());
}

QString SpinBox::textFromValue(int value) const
{
    return QString::number(value, base);
}

QString SpinBox::digits(const QString &text) const
{
    const QString clean = text.trimmed();
    return !prefix().isEmpty() && clean.startsWith(prefix(), Qt::CaseInsensitive) ? clean.mid(prefix().size()) : clean;
}

int SpinBox::valueFromText(const QString &text) const
{
    return digits(text).toInt(nullptr, base);
}

// The base class accepts decimal digits only; any digit of the radix is valid here.
QValidator::State SpinBox::validate(QString &text, int &) const
{
    const QString clean = digits(text);
    if (clean.isEmpty() || clean == QLatin1String("-"))
        return QValidator::Intermediate;
    bool ok = false;
    const int value = clean.toInt(&ok, base);
    if (!ok)
        return QValidator::Invalid;
    // Out of range stays Intermediate so that editing can go on.
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}
