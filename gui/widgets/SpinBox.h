#pragma once
// A spin box that shows and reads its numbers in a chosen radix; hexadecimal ones carry "0x".
#include <QSpinBox>

class SpinBox : public QSpinBox
{
    Q_OBJECT

public:
    SpinBox(int minimum, int maximum, int step, QWidget *parent, const char *name, int radix);

    // 2 to 36; anything else becomes 16.
    void setRadix(int radix);
    int radix() const { return base; }

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &position) const override;

private:
    // The text without spaces and prefix.
    QString digits(const QString &text) const;

    int base = 16;
};
