#pragma once
// A run-time error of a STAPL script: it ends the run and names the node that failed.
#include <QString>

class STAPLTree;

class STAPLException
{
public:
    STAPLException(STAPLTree *node, const QString &message) : node(node), message(message) {}

    STAPLTree *node;
    QString message;
};
