#pragma once
// The names visible while a procedure or data block runs: each maps an upper-case name to the
// node that declares it (for a variable, the node that also holds its value).
#include <QMap>
#include <QString>

class STAPLTree;

class STAPLScope
{
public:
    QMap<QString, STAPLTree *> variables;
    QMap<QString, STAPLTree *> procedures;
    QMap<QString, STAPLTree *> labels;
    QMap<QString, STAPLTree *> dataBlocks;
};
