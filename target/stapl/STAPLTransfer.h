#pragma once
// A GOTO on its way to the statement list that holds its label.
#include <QString>

class STAPLTree;

class STAPLTransfer
{
public:
    STAPLTransfer(const QString &label, STAPLTree *origin) : label(label), origin(origin) {}

    QString label;
    // The GOTO itself, so a label that is never found is reported at its line.
    STAPLTree *origin;
};
