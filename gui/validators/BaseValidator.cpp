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
    numberBase = base >= 2 && base <= 36 ? base : 16;
}

// QString::toInt would also take blanks, a "+" and, in base 16, a sign or "0x"; a text the
// callers' own conversion then reads differently must not count as a number.
bool BaseValidator::convert(const QString &text, int &number) const
{
    const int start = numberBase == 10 && text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() == start)
        return false;
    for (int i = start; i < text.size(); ++i) {
        const QChar c = text.at(i).toLower();
        const int digit = c.isDigit() ? c.digitValue() : (c >= 'a' && c <= 'z' ? c.unicode() - 'a' + 10 : 99);
        if (digit >= numberBase)
            return false;
    }
    bool ok = false;
    number = text.toInt(&ok, numberBase);
    return ok;
}

QValidator::State BaseValidator::validate(QString &text, int &) const
{
    if (text.isEmpty())
        return Intermediate;
    int number = 0;
    if (!convert(text, number))
        return text == QLatin1String("-") && numberBase == 10 && bottom() < 0 ? Intermediate : Invalid;
    return number < bottom() || number > top() ? Intermediate : Acceptable;
}

int BaseValidator::value(const QString &text, bool *ok) const
{
    int number = 0;
    const bool good = convert(text, number) && number >= bottom() && number <= top();
    if (ok)
        *ok = good;
    return good ? number : 0;
}
