#pragma once
// The debugger's DWARF expression evaluator over one program's debug information: DWARF types
// (C text, byte size, qualifiers and typedefs looked through, types and members found by name),
// variables made from DWARF entries with their values read and written through the parser's
// memory sources, the expression model's callbacks (names in the scope of the context, casts,
// members, subscripts, addresses and sizes), the variable displays, and values shown as the
// project's type interpretation document describes them. Its owner gives the target behind it.
#include "DebugExpressionParser.h"
#include "DwarfGlobalLookup.h"
#include "DwarfLocationExpressionEvaluator.h"
#include "VarInfo.h"
#include "base/core/MacroMaps.h"
#include "base/core/Path.h"

#include <QString>

#include <map>
#include <memory>
#include <set>
#include <vector>

class ArrayType;
class Expression;
class PointerType;
class RegisterType;
class VariableListBuilder;
class XMLElement;

class DwarfExpressionEvaluator : public DwarfLocationExpressionEvaluator, public DebugExpressionParser
{
public:
    DwarfExpressionEvaluator(DwarfTypedValues *types, Lexer *lexer, int addressSize);
    ~DwarfExpressionEvaluator() override;

    enum ListKind { Arguments = 0, Locals = 1, Globals = 2 };

    // Types.
    // The entry a DW_AT_type value designates; the "void" base type when it designates nothing.
    DwarfDebuggingInformationEntry *resolveType(const DwarfAttributeValue &typeReference);
    // Null when the entry has no DW_AT_type.
    DwarfDebuggingInformationEntry *typeOf(DwarfDebuggingInformationEntry *entry);
    DwarfDebuggingInformationEntry *stripQualifiers(DwarfDebuggingInformationEntry *type);
    // Each strips the object's type of qualifiers and typedefs, keeping the stripped type.
    bool isPointerType(VarInfo *object);
    bool isArrayType(VarInfo *object);
    bool isEnumType(VarInfo *object);
    bool isBaseType(VarInfo *object);
    bool isFloatType(VarInfo *object);
    QString typeName(DwarfDebuggingInformationEntry *type);
    // The pending override once, else the type's own text.
    QString typeText(DwarfDebuggingInformationEntry *type);
    uint32_t typeSize(DwarfDebuggingInformationEntry *type, uint32_t depth = 0) override;
    // Throws ParserException "cannot find NAME".
    DwarfDebuggingInformationEntry *typeByName(const QString &text);
    DwarfDebuggingInformationEntry *findMember(DwarfDebuggingInformationEntry *structType, const QString &name,
                                               bool searchBases, uint32_t depth = 0);
    // A new entry of the evaluator's own whose DW_AT_type refers to the type (none when null).
    DwarfDebuggingInformationEntry *typeReference(uint32_t tag, DwarfDebuggingInformationEntry *type);

    // Variables.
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
    void assignToVariable(VarInfo *object, const ExpressionValue &value);
    void storeByType(DwarfDebuggingInformationEntry *type, const ExpressionValue &value);
    // The function containing the address the pointer holds, as a value that shows as that function.
    ExpressionValue symbolAt(MarkerType *object) override;
    // The member of the variable's structure by name, or the given member entry when the name is
    // empty; pointers and references are followed, so "." and "->" behave alike.
    ExpressionValue memberOf(VarInfo *variable, const QString &name, DwarfDebuggingInformationEntry *memberEntry);
    // The element of an array, or of what a pointer points to; "not an array type".
    virtual ExpressionValue indexValue(VarInfo *object, int32_t index);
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
    // The bit-field the object is, read from the current memory source (none without one).
    ExpressionValue readBitField(VarInfo *object);
    // The global a static member is, found by the names of its enclosing classes and namespaces
    // followed by the name, which `parts` receives.
    DwarfDebuggingInformationEntry *staticMemberGlobal(DwarfDebuggingInformationEntry *member, const QString &name,
                                                       QStringList &parts);
    // Globals of the current debug information; null without one.
    DwarfGlobalLookup *globalLookup();

    // Names, members and operators of the expression model.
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
    // The lowest address of a source line; "filename not found", "linenumber not found".
    virtual ExpressionValue sourceLineAddress(const QString &fileName, int line);
    // Runs the function on the target; the result has the function's return type. Only an
    // evaluator with a target behind it can.
    virtual ExpressionValue callFunction(VarInfo *function, const QList<ExpressionValue> &arguments) = 0;
    // The same member of the object "this" points to; "this symbol not found" outside any object.
    std::shared_ptr<VarInfo> thisMember(VarInfo *member);
    // A data member found by a bare name, not yet an object's member.
    static bool isClassMember(const VarInfo *object);
    static bool isStaticMember(const DwarfDebuggingInformationEntry *member);
    DwarfDebuggingInformationEntry *typeEntry(BaseType *type);
    DwarfDebuggingInformationEntry *arrayTypeEntry(ArrayType *type);
    DwarfDebuggingInformationEntry *pointerTypeEntry(PointerType *type);
    // The expression parser's side: each rewrites a bare member first. HEAD and CURRENT name the
    // list bindings while an interpretation expression is evaluated, 0 included.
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
    // An interpretation expression neither stores nor calls on the target.
    ExpressionValue assign(MarkerType *object, const ExpressionValue &value) override;
    ExpressionValue call(MarkerType *function, const QList<ExpressionValue> &arguments) override;
    ExpressionValue valueOf(MarkerType *object) override;
    ExpressionValue pointerAdd(MarkerType *object, int32_t count) override;
    ExpressionValue arraySlice(MarkerType *object, uint32_t first, uint32_t last) override;
    // An array of count elements of the object's own type, from the object's address on.
    ExpressionValue artificialArray(MarkerType *object, uint32_t count) override;
    bool isPointer(MarkerType *object) override;
    bool isArray(MarkerType *object) override;

    // Variable displays.
    void listVariable(const QString &name, const QString &expression, VarInfo *variable, VariableListBuilder *builder);
    void listVariables(int kind, VariableListBuilder *builder);
    void showVariable(const QString &name, const QString &expression, VarInfo *variable, uint32_t depth);
    void showStaticMember(const QString &name, DwarfDebuggingInformationEntry *member, VariableListBuilder *builder,
                          uint32_t depth);
    void showValue(const QString &name, const QString &expression, DwarfDebuggingInformationEntry *type,
                   VarInfo *variable, uint32_t depth);
    // The text read from at most `bytes` bytes at the address, shown as a value of the type text;
    // the read's error, as a "char *" value, when the memory cannot be read.
    void showText(const QString &name, const QString &expression, uint64_t address, int bytes,
                  const QString &typeText, const QString &location);
    void showArray(const QString &name, const QString &expression, DwarfDebuggingInformationEntry *type,
                   VarInfo *variable, uint32_t depth);
    void showStruct(uint32_t tag, const QString &name, const QString &expression, DwarfDebuggingInformationEntry *type,
                    VarInfo *variable, const QString &separator, const QString &location, uint32_t depth);
    void showPointer(const QString &name, const QString &expression, DwarfDebuggingInformationEntry *target,
                     VarInfo *variable, uint32_t depth);
    void reportEnumeration(const QString &name, const QString &expression, DwarfDebuggingInformationEntry *type,
                           VarInfo *variable, uint32_t depth);
    // At the cursor, which stays: a C string for 1-byte elements, else "<array>".
    ExpressionValue arrayValue(uint32_t elementSize, uint32_t length);
    // The element describing how a type is shown: an exact "Name" first, then a template pattern
    // ("*" matches any argument, "Foo<>" every instance). `parts` receives the type's template name
    // and arguments (or, for an exact match, the type name in front).
    XMLElement *findTypeVisualiser(const QString &typeName, QStringList &parts);
    // The root element of the type-interpretation document; none by default.
    virtual XMLElement *visualiserDocument();
    virtual bool isReadableAddress(uint64_t address);
    virtual bool isFilteredName(const QString &name);

    // Type interpretations: another type, a C string through a data pointer, another expression's
    // value, a linked list, a red-black tree, a chunked double-ended queue or a tuple of named
    // fields. Walks are bounded and stop at cycles.
    // Lists the value through the interpretation that applies; false when none does.
    bool interpretType(const QString &name, const QString &expression, DwarfDebuggingInformationEntry *type,
                       VarInfo *variable, uint32_t depth);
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

    // Receives the rows of the listing in progress.
    VariableListBuilder *sink = nullptr;
    QString typeTextOverride;
    // When on, a value assigned to a structure is stored as an integer of the structure's size.
    bool wholeStructureStore = false;

    int addressSize = 4;

    // Type walks go no deeper, so types that refer to themselves in damaged input still end.
    static const uint32_t maximumDepth = 100;
    // Nodes a container walk lists when no length is given.
    static const int defaultWalkLimit = 256;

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
    QString locationText(VarInfo *variable);

    std::vector<std::shared_ptr<VarInfo>> temporaries;

private:
    QString typeName(DwarfDebuggingInformationEntry *type, uint32_t depth);
    DwarfDebuggingInformationEntry *voidType() const;
    DwarfDebuggingInformationEntry *strippedTypeOf(VarInfo *object);
    // The operators on the variable an operand denotes.
    ExpressionValue variableValueOf(MarkerType *object);
    ExpressionValue variableAssign(MarkerType *object, const ExpressionValue &value);
    ExpressionValue variablePointerAdd(MarkerType *object, int32_t count);
    ExpressionValue variableArraySlice(MarkerType *object, uint32_t first, uint32_t last);
    ExpressionValue variableArtificialArray(MarkerType *object, uint32_t count);
    ExpressionValue variableAddressOf(MarkerType *object);
    DwarfDebuggingInformationEntry *findInScopes(DwarfDebuggingInformationEntry *function, uint64_t address,
                                                 const QString &name);
    std::shared_ptr<VarInfo> classMember(DwarfDebuggingInformationEntry *function, const QString &name);
    std::shared_ptr<VarInfo> symbolVariable(const QString &name);
    // The bits of a number converted to a simple type: an integer, or a float's or double's pattern.
    static uint64_t convertedNumber(SimpleType *type, bool floating, double real, uint64_t integer, bool isSigned);
    DwarfDebuggingInformationEntry *arrayOf(DwarfDebuggingInformationEntry *element, uint64_t count);
    QString functionNames(uint64_t address);
    // The type text a sink judges pointed-to texts by: a typedef of a character type (uint8_t) names
    // that type, so its pointers are texts as the type's own are, as in gdb.
    QString textJudgedType(DwarfDebuggingInformationEntry *type);
    void showMemberFunction(const QString &expression, DwarfDebuggingInformationEntry *function,
                            DwarfDebuggingInformationEntry *structType, const QString &separator, uint32_t start,
                            uint32_t depth);
    void collect(int kind, std::vector<DwarfDebuggingInformationEntry *> &entries);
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

    std::map<QString, std::unique_ptr<Expression>> expressionCache;
    std::unique_ptr<DwarfGlobalLookup> globals;
    MacroMap macros;
    bool bound = false;
    uint64_t boundHead = 0, boundCurrent = 0;
};

// Pushes a variable as the current memory source and pops it again, also when a read fails.
class PushedVariable
{
public:
    // `lazy` reads the target only as far as it is used, whatever the variable's size.
    PushedVariable(DwarfExpressionEvaluator *evaluator, VarInfo *object, bool lazy = false);
    ~PushedVariable();
    PushedVariable(const PushedVariable &) = delete;
    PushedVariable &operator=(const PushedVariable &) = delete;

private:
    DwarfExpressionEvaluator *evaluator;
};
