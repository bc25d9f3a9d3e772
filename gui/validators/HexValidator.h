#pragma once
// Hexadecimal byte strings ("AB CD"), upper-cased as typed, of at most a number of bytes.
#include <QValidator>

class HexValidator : public QValidator
{
public:
    HexValidator(QObject *parent, int maxBytes);

    State validate(QString &text, int &pos) const override;
    // Groups the digits into bytes separated by single blanks; a lone last digit gets a "0".
    void fixup(QString &text) const override;

    // The shared check of bare hex text, upper case already: its digits and its byte count.
    static State checkBytes(const QString &text, int maxBytes);

private:
    int maximum;
};
