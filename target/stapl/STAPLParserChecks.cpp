// The name checks of the STAPL player: scopes of procedures and data blocks, and every use
// matched with its declaration before anything runs.
#include "STAPLDataBlock.h"
#include "STAPLParser.h"
#include "STAPLToken.h"

using namespace STAPLToken;

// Files a node in the table for its tag, so a label and a variable may share a name but two labels
// may not. On a duplicate the error is reported and the first node stays. Other tags return
// silently, which lets importUses pass a data block's Assignment nodes along with its
// declarations.
void STAPLParser::declare(STAPLScope &scope, STAPLTree *node)
{
    QMap<QString, STAPLTree *> *names = nullptr;
    const char *duplicate = nullptr;
    switch (node->tag) {
    case Label:
        names = &scope.labels;
        duplicate = "label '%1' already defined";
        break;
    case Boolean:
    case Integer:
        names = &scope.variables;
        duplicate = "variable '%1' already defined";
        break;
    case Data:
        names = &scope.dataBlocks;
        duplicate = "data block '%1' already defined";
        break;
    case Procedure:
        names = &scope.procedures;
        duplicate = "procedure '%1' already defined";
        break;
    default:
        return;
    }
    if (names->contains(node->name))
        reportError(QString::fromLatin1(duplicate).arg(node->name));
    else
        names->insert(node->name, node);
}

// Follows the USES chain through child 0. parseProcedure puts each new name in front, so USES A,
// B; is walked as B, then A. A data block is looked up before a procedure and hides one of the
// same name. The lookups search the whole tree, so the item used may stand later in the script.
void STAPLParser::importUses(STAPLTree *usesHead, STAPLScope &scope)
{
    for (STAPLTree *uses = usesHead; uses && uses->tag == Uses; uses = uses->child(0)) {
        if (STAPLDataBlock *block = findDataBlock(uses->name)) {
            declare(scope, block);
            for (STAPLTree *child : qAsConst(block->children))
                if (child)
                    declare(scope, child);
        } else if (STAPLTree *procedure = findProcedure(uses->name)) {
            declare(scope, procedure);
        } else {
            reportError(QStringLiteral("using undeclared procedure or data block '%1'").arg(uses->name));
        }
    }
}

// Covers the whole body before checkNames runs, so a GOTO can name a label further down. Nested
// blocks have no scope of their own: their names go into the procedure's. A declaration is not
// descended into, since its child is just the array dimension.
void STAPLParser::collectDeclarations(STAPLTree *node, STAPLScope &scope)
{
    if (!node)
        return;
    if (node->tag == Label || node->tag == Boolean || node->tag == Integer) {
        declare(scope, node);
        return;
    }
    for (STAPLTree *child : qAsConst(node->children))
        collectDeclarations(child, scope);
}

void STAPLParser::checkNames(STAPLTree *node, STAPLScope &scope)
{
    if (!node)
        return;
    switch (node->tag) {
    case Identifier:
        if (!scope.variables.contains(node->name)) {
            reportError(QStringLiteral("undeclared variable '%1', assuming 'BOOLEAN %2;'").arg(node->name, node->name));
            // Declaring the assumed variable keeps the same name from being reported again in this
            // scope. The null child is the absent dimension, the shape parseDeclaration gives a
            // scalar.
            STAPLTree *assumed = makeNode(Boolean, node->name);
            assumed->children.append(nullptr);
            declare(scope, assumed);
        }
        return;
    case Call:
        // The scope holds just the procedures imported through USES, so a CALL to one that the
        // script defines but this procedure does not list is reported too.
        if (!scope.procedures.contains(node->name)) {
            reportError(QStringLiteral("undeclared procedure '%1', assuming 'PROCEDURE %2;'").arg(node->name, node->name));
            declare(scope, makeNode(Procedure, node->name));
        }
        return;
    case Goto:
        if (!scope.labels.contains(node->name)) {
            reportError(QStringLiteral("undeclared label '%1', assuming '%2:'").arg(node->name, node->name));
            declare(scope, makeNode(Label, node->name));
        }
        return;
    default:
        for (STAPLTree *child : qAsConst(node->children))
            checkNames(child, scope);
    }
}

STAPLTree *STAPLParser::findProcedure(const QString &name)
{
    if (root)
        for (STAPLTree *item : qAsConst(root->children))
            if (item->tag == Procedure && item->name == name)
                return item;
    return nullptr;
}

STAPLDataBlock *STAPLParser::findDataBlock(const QString &name)
{
    if (root)
        for (STAPLTree *item : qAsConst(root->children))
            if (item->tag == Data && item->name == name)
                return dynamic_cast<STAPLDataBlock *>(item);
    return nullptr;
}
