#pragma once
// A PROCEDURE of a STAPL script with the names it sees; running it first initialises the data
// blocks it uses.
#include "STAPLTree.h"

class STAPLProcedure : public STAPLTree
{
public:
    STAPLProcedure(const QString &name, int line);

    void run();

    STAPLScope scope;
};
