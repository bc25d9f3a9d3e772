#pragma once
// Hexadecimal byte strings that may carry a "0x" prefix, of at most a number of bytes.
#include <QValidator>

class PrefixedHexValidator : public QValidator
{
public:
    PrefixedHexValidator(QObject *parent, int maxBytes);

    State validate(QString &text, int &pos) const override;
    void fixup(QString &text) const override;

private:
    int maximum;
};
