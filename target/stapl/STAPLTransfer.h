#pragma once
// A GOTO on its way to the statement list that holds its label.
#include <QString>

class STAPLTransfer
{
public:
    explicit STAPLTransfer(const QString &label) : label(label) {}

    QString label;
};
