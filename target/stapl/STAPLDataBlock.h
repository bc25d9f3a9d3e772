#pragma once
// A DATA block of a STAPL script: variable declarations shared by the procedures that use it.
#include "STAPLTree.h"
#include "STAPLToken.h"

class STAPLDataBlock : public STAPLTree
{
public:
    explicit STAPLDataBlock(const QString &name) : STAPLTree(STAPLToken::Data, name) {}

    STAPLScope scope;
};
