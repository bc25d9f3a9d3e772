#include "FakeExpressionTarget.h"

#include "MemoryBlockInterface.h"
#include "VarInfo.h"

// An integer of the entity's size read through a block, as the DWARF evaluator reads base types.
ExpressionValue FakeExpressionTarget::valueOf(MarkerType *marker)
{
    auto *entity = dynamic_cast<VarInfo *>(marker);
    if (!entity)
        throw ParserException("this symbol not found");
    pushBlock(entity, false);
    const uint64_t bits = topBlock()->readNumber(entity->size);
    popBlock();
    return ExpressionValue::makeSigned(static_cast<int64_t>(bits), entity->size);
}
