#pragma once
// The check of the memory window's column count: 0 to 256, and an empty field, which means "Auto".
#include <QIntValidator>

class ColumnValidator : public QIntValidator
{
public:
    explicit ColumnValidator(QObject *parent) : QIntValidator(0, 256, parent) {}
    ~ColumnValidator() override;

    State validate(QString &input, int &position) const override;
};
