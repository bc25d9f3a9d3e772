#pragma once
// The recursive-descent parser of C-like expressions and type declarations over a C-style lexer,
// and the hooks through which expression trees ask for symbols, registers, types and members.
#include "BaseType.h"
#include "ExpressionValue.h"

#include <QList>
#include <QStringList>
#include <cstdint>
#include <memory>

class Expression;
class Lexer;
class MarkerType;

class ExpressionParser
{
public:
    // The lexer is not owned. `addressSize` is the byte size of values bound to identifiers.
    ExpressionParser(Lexer *lexer, int addressSize);
    ExpressionParser(const ExpressionParser &) = delete;
    ExpressionParser &operator=(const ExpressionParser &) = delete;
    virtual ~ExpressionParser();

    virtual MarkerReference lookupScopedIdentifier(const QStringList &parts) = 0;
    virtual MarkerReference lookupIdentifier(const QString &name) = 0;
    // The name without its "@".
    virtual MarkerReference lookupRegister(const QString &name) = 0;
    virtual bool isTypeName(const QString &text) = 0;
    virtual bool isTemplateName(const QString &name) = 0;
    virtual ExpressionValue cast(BaseType *type, const ExpressionValue &operand) = 0;
    virtual bool isPointer(MarkerType *marker);
    virtual bool isArray(MarkerType *marker);
    virtual ExpressionValue index(MarkerType *marker, int32_t index) = 0;
    virtual ExpressionValue member(MarkerType *marker, const QString &name) = 0;
    virtual ExpressionValue scopedMember(MarkerType *marker, const QStringList &parts) = 0;
    virtual ExpressionValue pointerToMember(MarkerType *object, MarkerType *member) = 0;
    virtual ExpressionValue addressOf(MarkerType *marker);
    virtual ExpressionValue sizeOf(MarkerType *marker);
    virtual ExpressionValue sizeOfType(BaseType *type);
    virtual ExpressionValue addressOfLine(const QString &fileName, int line);
    virtual ExpressionValue assign(MarkerType *marker, const ExpressionValue &value) = 0;
    virtual ExpressionValue valueOf(MarkerType *marker) = 0;
    virtual ExpressionValue call(MarkerType *function, const QList<ExpressionValue> &arguments);
    virtual ExpressionValue pointerAdd(MarkerType *marker, int32_t count);
    virtual ExpressionValue arraySlice(MarkerType *marker, uint32_t start, uint32_t stop) = 0;
    virtual ExpressionValue symbolAt(MarkerType *marker);
    // count objects of the marker's type from its address on, as an array.
    virtual ExpressionValue artificialArray(MarkerType *marker, uint32_t count);

    // The tree of the text, or null for an empty text. Text after a complete expression is left
    // unread; `stop` receives the offset just after the last token used.
    std::unique_ptr<Expression> parse(const QString &text, int *stop = nullptr);

    // Declarations, read from the lexer's current token. Null when the tokens begin no type.
    BaseTypePtr parseTypeSpecifier();
    // With "struct" current: an inline structure or a "struct NAME" the symbol source knows.
    BaseTypePtr parseStructBody();
    // With "register" current: an inline register layout.
    BaseTypePtr parseRegisterBody();
    // Applies "*", "[" "]" and "::" suffixes to the type.
    BaseTypePtr parseDeclarator(BaseTypePtr type);
    // Right after "(": the cast, or null when the text is no cast.
    std::unique_ptr<Expression> parseCast();

    Lexer *lexer;
    int addressSize;
    // Unary-level parses in the current parse; bounding it bounds the recursion that input drives.
    int complexity = 0;

private:
    std::unique_ptr<Expression> parseBinary(int level);
    std::unique_ptr<Expression> parseOperand(int level);
    // "@" count suffixes after an operand of the shift level.
    std::unique_ptr<Expression> parseArtificialArrays(std::unique_ptr<Expression> node);
    std::unique_ptr<Expression> parseUnary();
    std::unique_ptr<Expression> parsePrimary();
    std::unique_ptr<Expression> parsePostfix(std::unique_ptr<Expression> node);
    std::unique_ptr<Expression> parseSizeof();
    std::unique_ptr<Expression> parseIdentifier();
    std::unique_ptr<Expression> parseScopedIdentifier(QStringList parts);
    std::unique_ptr<Expression> parseAddressofLine();
    std::unique_ptr<Expression> parseSymbolAt();
    // The current identifier with the template arguments that follow it; reads past them.
    QString templateName();
    QString scopedTypeName(QString name);
    void expect(int type, const char *message);
};

std::unique_ptr<Expression> parseExpression(ExpressionParser *parser, const QString &text, int *stop = nullptr);
// The value of the text; the none value for an empty text. Throws ParserException.
ExpressionValue evaluateText(ExpressionParser *parser, const QString &text, int *stop = nullptr);
// These report every failure through `ok` (when given) and give 0 then; text left after the
// expression is a failure too, so "64K" or "1 2" never pass for a number.
// A numeric value as an unsigned number of its own width.
uint64_t evaluateExpressionToUnsigned(ExpressionParser *parser, const QString &text, bool *ok = nullptr);
// A numeric value sign-extended from its width.
int64_t evaluateExpressionToSigned(ExpressionParser *parser, const QString &text, bool *ok = nullptr);
// Only a boolean value (comparisons, "!") succeeds.
bool evaluateExpressionToBool(ExpressionParser *parser, const QString &text, bool *ok = nullptr);
