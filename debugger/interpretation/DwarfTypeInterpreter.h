#pragma once
// Values shown as the project's type interpretation document describes them: as another type, a
// C string through a data pointer, another expression's value, a linked list, a red-black tree, a
// chunked double-ended queue or a tuple of named fields. Walks are bounded and stop at cycles.
#include "DwarfDisplayEvaluator.h"
#include "base/core/MacroMaps.h"

#include <set>

class Expression;
class XMLElement;

class DwarfTypeInterpreter : public DwarfDisplayEvaluator
{
public:
    using DwarfDisplayEvaluator::DwarfDisplayEvaluator;

    bool interpretType(const QString &name, const QString &expression, DwarfDebuggingInformationEntry *type,
                       VarInfo *variable, uint32_t depth) override;
    void showString(const QString &name, const QString &expression, VarInfo *variable, Expression *data,
                    Expression *length, Expression *condition, Expression *otherwise);
    void showList(const QString &name, const QString &expression, const QString &typeName, VarInfo *variable,
                  Expression *condition, Expression *head, Expression *data, Expression *length, Expression *next,
                  uint32_t depth);
    void showTree(const QString &name, const QString &expression, const QString &typeName, VarInfo *variable,
                  Expression *condition, Expression *head, Expression *data, Expression *left, Expression *length,
                  Expression *right, Expression *parent, uint32_t depth);
    void showDeque(const QString &name, const QString &expression, const QString &typeName, VarInfo *variable,
                   Expression *length, Expression *condition, Expression *head, Expression *data, Expression *next,
                   Expression *chunkSize, Expression *chunkMap, Expression *chunkData, Expression *chunkNext,
                   uint32_t depth);

    // The value with HEAD and CURRENT bound; none for an absent expression.
    ExpressionValue evaluateWithListBindings(Expression *expression, uint64_t head, uint64_t current);
    // A variable result is read first; 0 for an absent expression.
    uint64_t evaluateToUnsigned(Expression *expression, uint64_t head, uint64_t current);

    // HEAD and CURRENT while an interpretation expression is evaluated, 0 included.
    MarkerReference lookupIdentifier(const QString &name) override;
    // Displays only read: an interpretation expression neither stores nor calls on the target.
    ExpressionValue assign(MarkerType *object, const ExpressionValue &value) override;
    ExpressionValue call(MarkerType *function, const QList<ExpressionValue> &arguments) override;

    // Nodes a container walk lists when no length is given.
    static const int defaultWalkLimit = 256;

private:
    bool interpretElement(XMLElement *element, const QString &name, const QString &expression,
                          DwarfDebuggingInformationEntry *type, VarInfo *variable, uint32_t depth);
    bool showTuple(XMLElement *element, const QString &name, const QString &expression,
                   DwarfDebuggingInformationEntry *type, VarInfo *variable, uint32_t depth);
    // One element of a container under its index: a variable by its type, anything else as a value.
    void showItem(const QString &name, Expression *data, const ExpressionValue &value, uint32_t depth);
    // Lists one node of a walk; false when the walk ends before it.
    bool listNode(uint64_t index, uint64_t node, uint64_t limit, std::set<uint64_t> &visited, Expression *condition,
                  Expression *data, uint64_t object, uint32_t depth);
    // The attribute's text with the interpretation's macros expanded, parsed once per text.
    Expression *attributeExpression(XMLElement *element, const char *attribute, bool quiet = false);
    uint64_t objectAddress(VarInfo *variable);

    MacroMap macros;
    bool bound = false;
    uint64_t boundHead = 0, boundCurrent = 0;
};
