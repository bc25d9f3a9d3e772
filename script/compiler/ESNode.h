#pragma once
// One node of the syntax tree; the compiler that builds it owns every node.
#include <cstdint>

class ESCodeUnit;
struct ESName;

struct ESNode
{
    enum { EmptyChain = 0xFFFF };

    uint32_t breakChain = EmptyChain;
    uint32_t continueChain = EmptyChain;
    int32_t kind = 0;
    double numberIndex = 0;
    ESName *name = nullptr;
    int32_t functionIndex = -1;
    ESNode *c0 = nullptr;
    ESNode *c1 = nullptr;
    ESNode *c2 = nullptr;
    ESNode *c3 = nullptr;
    ESNode *enclosing = nullptr;
    ESCodeUnit *unit = nullptr;
    int32_t line = 0;
    // Nesting below this node, not counting the links of lists, which are walked without recursion.
    int32_t depth = 1;
};
