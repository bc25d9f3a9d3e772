/*
 * Reads the text as an integer in the stored base and grades it against the range; both
 * constructors pass their base through setBase, so conversion uses one from 2 to 36.
 */
#include "BaseValidator.h"

BaseValidator::BaseValidator(QObject *parent, const char *name, int base) : QIntValidator(parent)
{
    setObjectName(QString::fromLatin1(name));
    setBase(base);
}

BaseValidator::BaseValidator(int bottom, int top, QObject *parent, const char *name, int base)
    : QIntValidator(bottom, top, parent)
{
    setObjectName(QString::fromLatin1(name));
    setBase(base);
}

void BaseValidator::setBase(int base)
{
    // Other bases, such as 0 or 40, become 16.
    numberBase = base >= 2 && base <= 36 ? base : 16;
}

QValidator::State BaseValidator::validate(QString &text, int &) const
{
    if (text.isEmpty())
        return Intermediate;
    bool ok = false;
    const int number = text.toInt(&ok, numberBase);
    if (!ok)
        // A negative number is typed from its sign on: the sign alone must be let through.
        return text == QLatin1String("-") && bottom() < 0 ? Intermediate : Invalid;
    // In base 16 with a range from 16, "f" is 15, too low until another digit follows.
    return number < bottom() || number > top() ? Intermediate : Acceptable;
}
