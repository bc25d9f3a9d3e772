#pragma once
// The evaluator's variables: VarInfo objects made from DWARF entries, moved to members, advanced
// and sliced, and their values read and written through the parser's memory sources.
#include "DebugExpressionParser.h"
#include "DwarfGlobalLookup.h"
#include "DwarfTypeQueries.h"
#include "VarInfo.h"

#include <map>
#include <memory>
#include <vector>

class Expression;

class DwarfVariableEvaluator : public DwarfTypeQueries, public DebugExpressionParser
{
public:
    DwarfVariableEvaluator(DwarfExpressionEvaluator *types, Lexer *lexer, int addressSize);
    ~DwarfVariableEvaluator() override;

    // Every variable made lives until the next clearTemporaries (and as long as a value holds it).
    std::shared_ptr<VarInfo> variableInfo(DwarfDebuggingInformationEntry *entry);
    // The type a variable or parameter entry declares, by itself or through its origin; null without one.
    DwarfDebuggingInformationEntry *declaredType(DwarfDebuggingInformationEntry *entry);
    // Also forgets the parsed expressions.
    void clearTemporaries();
    // A register pseudo-variable typed "unsigned int"; "unknown register" for other names.
    MarkerReference lookupRegister(const QString &name) override;
    // The parsed expression of a text, parsed once per key; null for an empty text or one that
    // does not parse (reported through outputMessage unless quiet, and parsed again next time).
    Expression *parseCached(const QString &text, const void *context, bool quiet);
    virtual QString expressionCacheKey(const QString &text, const void *context);
    virtual void outputMessage(const QString &text);
    virtual void noteLocationKind(int kind);
    virtual int defaultLocationKind();

    bool locateMember(VarInfo *object, DwarfDebuggingInformationEntry *children, const QString &name,
                      DwarfDebuggingInformationEntry *target, int32_t baseOffset);
    void memberLocation(uint32_t objectOffset, DwarfDebuggingInformationEntry *member);
    uint64_t artificialMemberValue(uint32_t objectOffset, DwarfDebuggingInformationEntry *structType);

    ExpressionValue valueOf(MarkerType *object) override;
    ExpressionValue assign(MarkerType *object, const ExpressionValue &value) override;
    void assignToVariable(VarInfo *object, const ExpressionValue &value);
    void storeByType(DwarfDebuggingInformationEntry *type, const ExpressionValue &value);
    ExpressionValue pointerAdd(MarkerType *object, int32_t count) override;
    ExpressionValue arraySlice(MarkerType *object, uint32_t first, uint32_t last) override;
    // An array of count elements of the object's own type, from the object's address on.
    ExpressionValue artificialArray(MarkerType *object, uint32_t count) override;
    // The function containing the address the pointer holds, as a value that shows as that function.
    ExpressionValue symbolAt(MarkerType *object) override;
    // The member of the variable's structure by name, or the given member entry when the name is
    // empty; pointers and references are followed, so "." and "->" behave alike.
    ExpressionValue memberOf(VarInfo *variable, const QString &name, DwarfDebuggingInformationEntry *memberEntry);
    // The element of an array, or of what a pointer points to; "not an array type".
    virtual ExpressionValue indexValue(VarInfo *object, int32_t index);
    ExpressionValue addressOf(MarkerType *object) override;
    bool isPointer(MarkerType *object) override;
    bool isArray(MarkerType *object) override;

    // Reads and stores at the current memory source's cursor.
    ExpressionValue readBaseValue(DwarfDebuggingInformationEntry *type);
    void writeBaseValue(DwarfDebuggingInformationEntry *type, const ExpressionValue &value);
    ExpressionValue readEnumerationValue(DwarfDebuggingInformationEntry *type);
    void writeEnumerationValue(DwarfDebuggingInformationEntry *type, const ExpressionValue &value);
    // The value of the object's bytes by its type; the none value for aggregates.
    ExpressionValue defaultValueByType(DwarfDebuggingInformationEntry *type, uint32_t depth = 0);
    void pushVariableMemory(VarInfo *object);
    // The variable's own text for the format (its location text, the format being the byte offset).
    QString variableText(VarInfo *object, uint32_t format);
    // The bits of a bit-field as a value of its storage size, sign-extended for signed types.
    ExpressionValue bitFieldValue(uint64_t bits, int32_t bitSize, DwarfDebuggingInformationEntry *type, int32_t size);

    // The global a static member is, found by the names of its enclosing classes and namespaces
    // followed by the name, which `parts` receives.
    DwarfDebuggingInformationEntry *staticMemberGlobal(DwarfDebuggingInformationEntry *member, const QString &name,
                                                       QStringList &parts);
    // Globals of the current debug information; null without one.
    DwarfGlobalLookup *globalLookup();

    // When on, a value assigned to a structure is stored as an integer of the structure's size.
    bool wholeStructureStore = false;

protected:
    // The number an attribute of the entry itself holds, or `otherwise` without the attribute.
    static uint64_t ownNumber(const DwarfDebuggingInformationEntry *entry, uint32_t attribute, uint64_t otherwise);
    std::shared_ptr<VarInfo> makeVariable(int kind, uint64_t location, DwarfDebuggingInformationEntry *type,
                                          int32_t offset, int32_t size);
    uint32_t memberOffset(DwarfDebuggingInformationEntry *member);
    // The address-sized word at the variable's location.
    uint64_t readPointer(VarInfo *variable);
    // The shared reference the evaluator holds for one of its objects.
    std::shared_ptr<VarInfo> temporaryReference(VarInfo *object);
    // The first artificial member (the table pointer) of a structure, its bases searched in order.
    DwarfDebuggingInformationEntry *artificialMember(DwarfDebuggingInformationEntry *structType, uint32_t depth);
    bool locateMember(VarInfo *object, DwarfDebuggingInformationEntry *children, const QString &name,
                      DwarfDebuggingInformationEntry *target, int32_t baseOffset, uint32_t depth);

    std::vector<std::shared_ptr<VarInfo>> temporaries;

private:
    std::unique_ptr<DwarfGlobalLookup> globals;
    std::map<QString, std::unique_ptr<Expression>> expressionCache;
};

// Pushes a variable as the current memory source and pops it again, also when a read fails.
class PushedVariable
{
public:
    // `lazy` reads the target only as far as it is used, whatever the variable's size.
    PushedVariable(DwarfVariableEvaluator *evaluator, VarInfo *object, bool lazy = false);
    ~PushedVariable();
    PushedVariable(const PushedVariable &) = delete;
    PushedVariable &operator=(const PushedVariable &) = delete;

private:
    DwarfVariableEvaluator *evaluator;
};
