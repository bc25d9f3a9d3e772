#include "STAPLProcedure.h"
#include "STAPLDataBlock.h"
#include "STAPLException.h"
#include "STAPLRunState.h"
#include "STAPLToken.h"
#include "STAPLTransfer.h"

STAPLProcedure::STAPLProcedure(const QString &name) : STAPLTree(STAPLToken::Procedure, name) {}

void STAPLProcedure::run()
{
    STAPLRunState &state = STAPLRunState::instance();
    for (STAPLTree *uses = child(0); uses && uses->tag == STAPLToken::Uses; uses = uses->child(0)) {
        auto *block = dynamic_cast<STAPLDataBlock *>(scope.dataBlocks.value(uses->name));
        if (!block || state.initialisedBlocks.contains(block))
            continue;
        state.initialisedBlocks.append(block);
        for (STAPLTree *child : qAsConst(block->children))
            if (child)
                child->execute(block->scope);
    }
    try {
        if (child(1))
            child(1)->execute(scope);
    } catch (const STAPLTransfer &transfer) {
        throw STAPLException(this, QStringLiteral("Compiler error: can't find label '%1'").arg(transfer.label));
    }
}
