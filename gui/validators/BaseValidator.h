#pragma once
// Integers typed in a chosen base (2 to 36) within a range. What it accepts, `value` converts:
// only the base's digits, a minus sign only in base 10, no blanks and no prefix.
#include <QIntValidator>

class BaseValidator : public QIntValidator
{
public:
    BaseValidator(QObject *parent, const char *name, int base);
    BaseValidator(int bottom, int top, QObject *parent, const char *name, int base);

    void setBase(int base);
    int base() const { return numberBase; }
    State validate(QString &text, int &pos) const override;
    // The number the text stands for; ok is false for every text that is not Acceptable.
    int value(const QString &text, bool *ok) const;

private:
    bool convert(const QString &text, int &number) const;

    int numberBase = 16;
};
