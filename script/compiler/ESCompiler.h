#pragma once
// One compilation: the lexer, parser, scope rules and code generator that turn a source text into
// code units for one context.
#include <QHash>
#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class ESCodeUnit;
class ESContext;
struct ESName;
struct ESNode;
struct ESObjectRecord;
struct ESReferenceOpcodes;

struct ESResolution
{
    enum Kind { Global, Argument, Local, Dynamic };
    Kind kind;
    int index;
};

class ESCompiler
{
public:
    // Parser recursion and syntax-tree depth stay within these, so no text exhausts the host's stack.
    enum { MaxNesting = 2000, MaxTreeDepth = 4000 };

    explicit ESCompiler(ESContext *context);
    ~ESCompiler();
    ESCompiler(const ESCompiler &) = delete;
    ESCompiler &operator=(const ESCompiler &) = delete;

    void setSource(const QString &text);
    ESCodeUnit *compileProgram();
    ESObjectRecord *compileFunction(const QString &parameterText, const QString &bodyText);
    static void clearPendingFunctions();

    // Lexer.
    int nextToken();
    int peekToken();
    uint32_t tokenValue() const { return m_tokenValue; }
    double numberConstant(uint32_t index) const;
    bool newlineBefore() const { return m_newlineBefore; }
    int line() const { return m_line; }
    static QString tokenName(int kind);
    [[noreturn]] void syntaxError(const QString &message);

private:
    friend struct ESNestingGuard;

    // Lexer.
    void setUpLexerTables();
    bool has(ushort c, uint32_t bits) const { return c < 256 && (m_charClasses[c] & bits) != 0; }
    int readString(ushort quote);
    int readNumber();
    int readIdentifier(int start);
    int readOperator(ushort ch);
    uint32_t addNumberConstant(double value);
    bool nextIs(ushort ch);

    // Parser.
    ESNode *node(int kind, ESNode *c0 = nullptr, ESNode *c1 = nullptr, ESNode *c2 = nullptr, ESNode *c3 = nullptr,
                 int listLink = -1);
    ESNode *leaf(int kind, ESName *name = nullptr);
    void expect(int kind);
    void endStatement();
    ESNode *parseStatementList(int terminator);
    ESNode *parseStatement();
    ESNode *parseBlock();
    ESNode *parseVarList(int *count);
    ESNode *parseFor();
    ESNode *parseSwitch();
    ESNode *parseExpression();
    ESNode *parseAssignment();
    ESNode *parseConditional();
    ESNode *parseLogical(int kind);
    ESNode *parseBinary(int level);
    ESNode *parseUnary();
    ESNode *parsePostfix();
    ESNode *parseMember();
    ESNode *parseNew();
    ESNode *parseSuffixes(ESNode *e, bool calls);
    ESNode *parseArguments();
    ESNode *parsePrimary();
    ESNode *parseArrayLiteral();
    ESNode *parseObjectLiteral();
    ESNode *parseFunction(bool nameRequired);
    bool atLabel() const;

    // Scopes.
    void declare(ESName *name, uint32_t attributes, bool renameOlder);
    ESResolution resolve(ESName *name);
    static ESName *newTemporaryName();
    static std::vector<ESNode *> &pendingFunctions();
    void markActivation();
    void markArgumentsPrologue();
    void generatePendingFunctions();
    void freeTree();
    void generateFunctionBody(ESNode *function, ESNode *body, bool alwaysTwoPasses);
    void emitArgumentsPrologue();

    // Code generator.
    void emit(uint8_t opcode, int line);
    void emitU16(uint8_t opcode, uint32_t operand, int line);
    void emitU16U16(uint8_t opcode, uint32_t operand1, uint32_t operand2, int line);
    uint32_t nameOperand(ESName *name);
    void emitName(uint8_t opcode, ESName *name, int line);
    void emitJump(uint8_t opcode, uint32_t *chain, int line);
    void emitBackwardJump(uint8_t opcode, int target, int line);
    void patchChain(uint32_t chain, int target);
    static void resetChains(ESNode *root);
    static bool isPure(ESNode *root);
    static bool isReference(const ESNode *n);
    void genExpression(ESNode *n, bool keep);
    void genStatement(ESNode *n, bool keep);
    void genStatementList(ESNode *n);
    void genReference(ESNode *n, const ESReferenceOpcodes &opcodes);
    void genObjectAndKey(ESNode *target);
    void genLoad(ESNode *n);
    void genStore(ESNode *n);
    void genCall(ESNode *n, bool keep);
    void genNew(ESNode *n, bool keep);
    void genCompoundAssignment(ESNode *n, bool keep);
    void genIncrement(ESNode *n, bool keep);
    void genDelete(ESNode *n, bool keep);
    void genComma(ESNode *n, bool keep);
    void genCondJump(ESNode *condition, bool jumpWhenTrue, uint32_t *chain);
    void genSequence(ESNode *n);
    void genForIn(ESNode *n);
    void genSwitch(ESNode *n);
    void genBreakContinue(ESNode *n);
    void genSlotForm(uint8_t global, uint8_t argument, uint8_t argumentM, uint8_t local, uint8_t localM,
                     const ESResolution &r, int line);
    int genArguments(ESNode *list);
    void drop(bool keep, int line);
    [[noreturn]] void notReference();

    ESNode *m_function = nullptr;
    // Keyword texts to token kinds, and the character-class flags of the codes below 256.
    QHash<QString, int> m_keywords;
    uint32_t m_charClasses[256] = {};
    // Takes the number constants of tokens read outside a compile entry.
    std::unique_ptr<ESCodeUnit> m_scratchUnit;
    ESCodeUnit *m_unit = nullptr;
    ESContext *m_context;
    std::vector<std::pair<ESCodeUnit *, ESNode *>> m_scopes;
    std::vector<ESNode *> m_statements;
    int m_functionDepth = 0;
    int m_withDepth = 0;
    int m_nesting = 0;
    bool m_newlineBefore = false;
    int m_pushedBack = -1;
    uint32_t m_tokenValue = 0;
    int m_line = 1;
    int m_endLine = 0;
    QString m_source;
    const ushort *m_text = nullptr;
    int m_length = 0;
    int m_position = 0;
    int m_pass = 1;
    std::deque<ESNode> m_nodes;
};
