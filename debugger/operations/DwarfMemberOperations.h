#pragma once
// The expression model's callbacks that need the debug information: names looked up in the scope
// of the context, casts to the model's types, members, subscripts, pointers to members, addresses
// and sizes. A bare member name inside a member function stands for that member of "this".
#include "DwarfVariableEvaluator.h"
#include "base/core/Path.h"

class ArrayType;
class PointerType;
class RegisterType;

class DwarfMemberOperations : public DwarfVariableEvaluator
{
public:
    using DwarfVariableEvaluator::DwarfVariableEvaluator;

    // The evaluation context; without one only globals and symbols are found.
    virtual bool hasExecutionContext();
    // How many calls inlined at the context's pc, and entered there, the context is in.
    virtual int inlineEntriesEntered() { return 0; }
    // The scope the context stands in when its pc alone does not name it, or null.
    virtual DwarfDebuggingInformationEntry *contextScope() { return nullptr; }
    virtual uint64_t contextPC();
    virtual Path contextSourcePosition(int32_t &line);

    // Throws ParserException NAME " symbol not found".
    virtual std::shared_ptr<VarInfo> lookupSymbol(const QString &name);
    virtual std::shared_ptr<VarInfo> lookupVariable(const QStringList &nameParts);
    virtual ExpressionValue castValue(BaseType *type, const ExpressionValue &value);
    virtual ExpressionValue memberPath(VarInfo *object, const QStringList &names);
    virtual ExpressionValue sizeOfValue(VarInfo *object);

    // The same member of the object "this" points to; "this symbol not found" outside any object.
    std::shared_ptr<VarInfo> thisMember(VarInfo *member);
    // A data member found by a bare name, not yet an object's member.
    static bool isClassMember(const VarInfo *object);
    static bool isStaticMember(const DwarfDebuggingInformationEntry *member);
    DwarfDebuggingInformationEntry *typeEntry(BaseType *type);
    DwarfDebuggingInformationEntry *arrayTypeEntry(ArrayType *type);
    DwarfDebuggingInformationEntry *pointerTypeEntry(PointerType *type);

    // The expression parser's side: each rewrites a bare member first.
    MarkerReference lookupIdentifier(const QString &name) override;
    MarkerReference lookupScopedIdentifier(const QStringList &parts) override;
    bool isTypeName(const QString &text) override;
    bool isTemplateName(const QString &name) override;
    ExpressionValue cast(BaseType *type, const ExpressionValue &operand) override;
    ExpressionValue index(MarkerType *object, int32_t position) override;
    ExpressionValue member(MarkerType *object, const QString &name) override;
    ExpressionValue scopedMember(MarkerType *object, const QStringList &parts) override;
    ExpressionValue pointerToMember(MarkerType *object, MarkerType *memberPointer) override;
    ExpressionValue addressOf(MarkerType *object) override;
    ExpressionValue sizeOf(MarkerType *object) override;
    ExpressionValue sizeOfType(BaseType *type) override;
    ExpressionValue assign(MarkerType *object, const ExpressionValue &value) override;
    ExpressionValue valueOf(MarkerType *object) override;
    ExpressionValue pointerAdd(MarkerType *object, int32_t count) override;
    ExpressionValue arraySlice(MarkerType *object, uint32_t first, uint32_t last) override;
    ExpressionValue artificialArray(MarkerType *object, uint32_t count) override;
    bool isPointer(MarkerType *object) override;
    bool isArray(MarkerType *object) override;

protected:
    // The scopes around a (file) address, outermost first: the function, or the innermost call
    // inlined there, then its lexical blocks.
    std::vector<DwarfDebuggingInformationEntry *> scopesAt(DwarfDebuggingInformationEntry *function,
                                                           uint64_t address);
    // A scope's parameters and variables: its own, then those of its abstract instance that it
    // leaves out, which the compiler kept nowhere (gdb still has them, their values gone).
    static std::vector<DwarfDebuggingInformationEntry *> scopeVariables(DwarfDebuggingInformationEntry *scope);
    // The variable a parser operand denotes, a bare member taken as the member of "this" or, when
    // static, as its global; null for other markers.
    VarInfo *operand(MarkerType *object);

private:
    DwarfDebuggingInformationEntry *findInScopes(DwarfDebuggingInformationEntry *function, uint64_t address,
                                                 const QString &name);
    std::shared_ptr<VarInfo> classMember(DwarfDebuggingInformationEntry *function, const QString &name);
    std::shared_ptr<VarInfo> symbolVariable(const QString &name);
    // The bits of a number converted to a simple type: an integer, or a float's or double's pattern.
    static uint64_t convertedNumber(SimpleType *type, bool floating, double real, uint64_t integer, bool isSigned);
    DwarfDebuggingInformationEntry *arrayOf(DwarfDebuggingInformationEntry *element, uint64_t count);
};
