#pragma once
// The expression parser without symbols: numbers, strings and operators evaluate,
// every name, register, type, call or entity operation fails.
#include "ExpressionParser.h"

class SimpleExpressionParser : public ExpressionParser
{
public:
    // Makes and owns a C-style lexer.
    SimpleExpressionParser();
    ~SimpleExpressionParser() override;
    // One shared parser for the whole program, made on the first call; not for concurrent use.
    static SimpleExpressionParser *instance();

    MarkerReference lookupScopedIdentifier(const QStringList &parts) override;
    MarkerReference lookupIdentifier(const QString &name) override;
    MarkerReference lookupRegister(const QString &name) override;
    bool isTypeName(const QString &text) override;
    bool isTemplateName(const QString &name) override;
    ExpressionValue cast(BaseType *type, const ExpressionValue &operand) override;
    ExpressionValue index(MarkerType *marker, int32_t index) override;
    ExpressionValue member(MarkerType *marker, const QString &name) override;
    ExpressionValue scopedMember(MarkerType *marker, const QStringList &parts) override;
    ExpressionValue pointerToMember(MarkerType *object, MarkerType *member) override;
    ExpressionValue assign(MarkerType *marker, const ExpressionValue &value) override;
    ExpressionValue valueOf(MarkerType *marker) override;
    ExpressionValue arraySlice(MarkerType *marker, uint32_t start, uint32_t stop) override;
};
