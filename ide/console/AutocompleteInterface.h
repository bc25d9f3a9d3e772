#pragma once
// Where a console's Tab key finds the candidates for the word being typed.
#include <QStringList>

class AutocompleteInterface
{
public:
    virtual ~AutocompleteInterface() = default;
    virtual QStringList completions(const QString &prefix) = 0;
};
