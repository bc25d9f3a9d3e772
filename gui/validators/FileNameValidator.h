#pragma once
// Plain file names: letters, digits, "_", " ", "." and "-"; anything else is dropped as typed.
#include <QValidator>

class FileNameValidator : public QValidator
{
public:
    FileNameValidator(QObject *parent, const char *name);
    State validate(QString &text, int &pos) const override;
};
