#pragma once
// A PROCEDURE of a STAPL script with the names it sees; running it first initialises the data
// blocks it uses.
#include "STAPLTree.h"

class STAPLProcedure : public STAPLTree
{
public:
    explicit STAPLProcedure(const QString &name);

    void run();

    STAPLScope scope;
};
