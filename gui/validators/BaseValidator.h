#pragma once
// Integers typed in a chosen base (2 to 36) within a range, as QString::toInt reads them in that base.
#include <QIntValidator>

class BaseValidator : public QIntValidator
{
public:
    BaseValidator(QObject *parent, const char *name, int base);
    BaseValidator(int bottom, int top, QObject *parent, const char *name, int base);

    void setBase(int base);
    int base() const { return numberBase; }
    State validate(QString &text, int &pos) const override;

private:
    int numberBase = 16;
};
