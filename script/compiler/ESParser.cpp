// The parser of the compiler: recursive descent from tokens to the syntax tree, declaring names
// and registering a code unit for each function on the way.
#include "ESCompiler.h"

#include "ESNode.h"
#include "ESTokenKind.h"
#include "script/ESCodeUnit.h"
#include "script/ESContext.h"
#include "script/ESName.h"
#include "script/ESNativeStack.h"
#include "script/ESProperty.h"

#include <algorithm>

// Counts one level of parser recursion for as long as it lives.
struct ESNestingGuard
{
    explicit ESNestingGuard(ESCompiler *compiler) : c(compiler)
    {
        if (++c->m_nesting > ESCompiler::MaxNesting || esNativeStackExhausted())
            c->syntaxError(QStringLiteral("program nested too deeply"));
    }
    ~ESNestingGuard() { --c->m_nesting; }
    ESCompiler *c;
};

ESNode *ESCompiler::node(int kind, ESNode *c0, ESNode *c1, ESNode *c2, ESNode *c3, int listLink)
{
    m_nodes.emplace_back();
    ESNode *n = &m_nodes.back();
    n->kind = kind;
    n->line = m_line;
    ESNode *children[4] = {c0, c1, c2, c3};
    int depth = 0;
    for (int i = 0; i < 4; ++i)
        if (children[i])
            depth = std::max(depth, children[i]->depth - (i == listLink ? 1 : 0));
    n->depth = depth + 1;
    if (n->depth > MaxTreeDepth)
        syntaxError(QStringLiteral("expression nested too deeply"));
    n->c0 = c0;
    n->c1 = c1;
    n->c2 = c2;
    n->c3 = c3;
    return n;
}

ESNode *ESCompiler::leaf(int kind, ESName *name)
{
    ESNode *n = node(kind);
    n->name = name;
    return n;
}

void ESCompiler::expect(int kind)
{
    const int found = nextToken();
    if (found != kind)
        syntaxError(QStringLiteral("expected ") + tokenName(kind) + QStringLiteral(" found ") + tokenName(found));
}

void ESCompiler::endStatement()
{
    const int t = peekToken();
    if (t == ';') {
        nextToken();
        return;
    }
    if (t == '}' || t == TK_END || m_newlineBefore)
        return;
    expect(';');
}

ESNode *ESCompiler::parseStatementList(int terminator)
{
    ESNode *declarations = nullptr;
    ESNode *statements = nullptr;
    for (;;) {
        const int t = peekToken();
        if (t == terminator || t == TK_END)
            break;
        if (t == TK_FUNCTION) {
            nextToken();
            ESNode *f = parseFunction(true);
            declarations = node(';', declarations, node('=', leaf(TK_IDENTIFIER, f->name), f), nullptr, nullptr, 0);
        } else {
            statements = node(';', statements, parseStatement(), nullptr, nullptr, 0);
        }
    }
    return node(';', declarations, statements);
}

ESNode *ESCompiler::parseBlock()
{
    expect('{');
    ESNode *list = parseStatementList('}');
    expect('}');
    return list;
}

bool ESCompiler::atLabel() const
{
    int p = m_position;
    while (p < m_length && (m_text[p] == ' ' || m_text[p] == '\t' || m_text[p] == 11 || m_text[p] == 12))
        ++p;
    return p < m_length && m_text[p] == ':';
}

ESNode *ESCompiler::parseStatement()
{
    ESNestingGuard guard(this);
    const int t = peekToken();
    switch (t) {
    case ';':
        nextToken();
        return nullptr;
    case '{':
        return parseBlock();
    case TK_VAR: {
        nextToken();
        int count = 0;
        ESNode *list = parseVarList(&count);
        endStatement();
        return list;
    }
    case TK_IF: {
        nextToken();
        expect('(');
        ESNode *condition = parseExpression();
        expect(')');
        ESNode *then = parseStatement();
        ESNode *otherwise = nullptr;
        if (peekToken() == TK_ELSE) {
            nextToken();
            otherwise = parseStatement();
        }
        return node(TK_IF, condition, then, otherwise);
    }
    case TK_WHILE: {
        nextToken();
        expect('(');
        ESNode *condition = parseExpression();
        expect(')');
        ESNode *body = parseStatement();
        return node(TK_WHILE, condition, body);
    }
    case TK_DO: {
        nextToken();
        ESNode *body = parseBlock();
        expect(TK_WHILE);
        expect('(');
        ESNode *condition = parseExpression();
        expect(')');
        return node(TK_DO, body, condition);
    }
    case TK_FOR:
        return parseFor();
    case TK_BREAK:
    case TK_CONTINUE: {
        nextToken();
        ESName *label = nullptr;
        if (peekToken() == TK_IDENTIFIER) {
            nextToken();
            label = esNameAt(m_tokenValue);
        }
        endStatement();
        return leaf(t, label);
    }
    case TK_RETURN: {
        nextToken();
        if (m_functionDepth <= 0)
            syntaxError(tokenName(TK_RETURN) + QStringLiteral(" not in a function"));
        ESNode *value = nullptr;
        const int next = peekToken();
        if (next != ';' && next != '}' && next != TK_END && !m_newlineBefore)
            value = parseExpression();
        endStatement();
        return node(TK_RETURN, value);
    }
    case TK_WITH: {
        nextToken();
        expect('(');
        ESNode *object = parseExpression();
        expect(')');
        ESNode *body = parseStatement();
        return node(TK_WITH, object, body);
    }
    case TK_SWITCH:
        return parseSwitch();
    case TK_IDENTIFIER:
        if (atLabel()) {
            nextToken();
            ESName *label = esNameAt(m_tokenValue);
            expect(':');
            ESNode *statement = parseStatement();
            ESNode *n = node(NK_LABEL, statement);
            n->name = label;
            return n;
        }
        break;
    default:
        break;
    }
    ESNode *e = parseExpression();
    // A name whose colon comes only on the next line is no label; the colon is what stands where
    // the statement's ";" belongs, not the start of another statement.
    if (t == TK_IDENTIFIER && e->kind == TK_IDENTIFIER && peekToken() == ':')
        expect(';');
    endStatement();
    return e;
}

ESNode *ESCompiler::parseVarList(int *count)
{
    std::vector<ESNode *> declarators;
    for (;;) {
        expect(TK_IDENTIFIER);
        ESName *name = esNameAt(m_tokenValue);
        declare(name, ESAttribute::DontEnum | ESAttribute::DontDelete, false);
        ESNode *d = leaf(TK_IDENTIFIER, name);
        if (peekToken() == '=') {
            nextToken();
            d = node('=', d, parseAssignment());
        }
        declarators.push_back(d);
        if (peekToken() != ',')
            break;
        nextToken();
    }
    *count = int(declarators.size());
    ESNode *list = declarators.back();
    for (size_t i = declarators.size() - 1; i-- > 0;)
        list = node(',', declarators[i], list, nullptr, nullptr, 1);
    return list;
}

ESNode *ESCompiler::parseFor()
{
    nextToken();
    expect('(');
    // Each optional part of the head is absent before ";" and before ")" alike.
    const auto optionalExpression = [this]() -> ESNode * {
        const int next = peekToken();
        return next == ';' || next == ')' ? nullptr : parseExpression();
    };
    ESNode *init = nullptr;
    if (peekToken() == TK_VAR) {
        nextToken();
        int count = 0;
        init = parseVarList(&count);
        if (peekToken() == TK_IN && count > 1)
            syntaxError(QStringLiteral("too many variables in for-in expression"));
    } else {
        init = optionalExpression();
    }
    if (peekToken() == TK_IN) {
        nextToken();
        ESNode *object = parseExpression();
        expect(')');
        ESNode *body = parseStatement();
        return node(NK_FORIN, init, object, nullptr, body);
    }
    expect(';');
    ESNode *condition = optionalExpression();
    expect(';');
    ESNode *update = optionalExpression();
    expect(')');
    ESNode *body = parseStatement();
    return node(TK_FOR, init, condition, update, body);
}

ESNode *ESCompiler::parseSwitch()
{
    nextToken();
    expect('(');
    ESNode *discriminant = parseExpression();
    expect(')');
    expect('{');
    ESNode *last = nullptr;
    ESNode *defaultClause = nullptr;
    for (;;) {
        const int t = peekToken();
        if (t == '}' || t == TK_END)
            break;
        nextToken();
        ESNode *test = nullptr;
        if (t == TK_CASE) {
            test = parseExpression();
        } else if (t == TK_DEFAULT) {
            if (defaultClause)
                syntaxError(QStringLiteral("default case already defined"));
        } else {
            syntaxError(QStringLiteral("expected 'case' or 'default' but found '") + tokenName(t) +
                        QStringLiteral("'"));
        }
        expect(':');
        ESNode *body = nullptr;
        for (int k = peekToken(); k != TK_CASE && k != TK_DEFAULT && k != '}' && k != TK_END; k = peekToken())
            body = node(';', body, parseStatement(), nullptr, nullptr, 0);
        last = node(t, last, test, body, nullptr, 0);
        if (t == TK_DEFAULT)
            defaultClause = last;
    }
    expect('}');
    return node(TK_SWITCH, discriminant, defaultClause, last);
}

ESNode *ESCompiler::parseExpression()
{
    ESNode *left = parseAssignment();
    while (peekToken() == ',') {
        nextToken();
        left = node(',', left, parseAssignment(), nullptr, nullptr, 0);
    }
    return left;
}

ESNode *ESCompiler::parseAssignment()
{
    ESNestingGuard guard(this);
    ESNode *target = parseConditional();
    const int t = peekToken();
    if (t == '=' || (t >= TK_AND_ASSIGN && t <= TK_MOD_ASSIGN)) {
        nextToken();
        ESNode *value = parseAssignment();
        return node(t, target, value);
    }
    return target;
}

ESNode *ESCompiler::parseConditional()
{
    ESNode *condition = parseLogical(TK_OROR);
    if (peekToken() != '?')
        return condition;
    nextToken();
    ESNode *then = parseAssignment();
    expect(':');
    ESNode *otherwise = parseAssignment();
    return node('?', condition, then, otherwise);
}

ESNode *ESCompiler::parseLogical(int kind)
{
    ESNode *left = kind == TK_OROR ? parseLogical(TK_ANDAND) : parseBinary(0);
    while (peekToken() == kind) {
        nextToken();
        ESNode *right = kind == TK_OROR ? parseLogical(TK_ANDAND) : parseBinary(0);
        left = node(kind, left, right);
    }
    return left;
}

namespace {
bool inRow(int row, int t)
{
    switch (row) {
    case 0:
        return t == '|';
    case 1:
        return t == '^';
    case 2:
        return t == '&';
    case 3:
        return t == TK_EQ || t == TK_NE;
    case 4:
        return t == '<' || t == '>' || t == TK_LE || t == TK_GE;
    case 5:
        return t == TK_SHL || t == TK_SHR || t == TK_USHR;
    case 6:
        return t == '+' || t == '-';
    default:
        return t == '*' || t == '/' || t == '%';
    }
}
} // namespace

ESNode *ESCompiler::parseBinary(int level)
{
    ESNode *left = parseUnary();
    int row = 7;
    while (row >= level) {
        const int t = peekToken();
        if (inRow(row, t)) {
            nextToken();
            ESNode *right = parseBinary(row + 1);
            left = node(t, left, right);
        } else {
            --row;
        }
    }
    return left;
}

ESNode *ESCompiler::parseUnary()
{
    ESNestingGuard guard(this);
    const int t = peekToken();
    switch (t) {
    case TK_DELETE:
    case TK_VOID:
    case TK_TYPEOF:
    case TK_INC:
    case TK_DEC:
    case '+':
    case '-':
    case '~':
    case '!': {
        nextToken();
        ESNode *operand = parseUnary();
        return node(t == '+' ? NK_PLUS : t == '-' ? NK_NEGATE : t, operand);
    }
    default:
        return parsePostfix();
    }
}

ESNode *ESCompiler::parsePostfix()
{
    ESNode *operand = parseMember();
    const int t = peekToken();
    if ((t == TK_INC || t == TK_DEC) && !m_newlineBefore) {
        nextToken();
        return node(t == TK_INC ? NK_POSTINC : NK_POSTDEC, operand);
    }
    return operand;
}

ESNode *ESCompiler::parseMember()
{
    ESNestingGuard guard(this);
    return parseSuffixes(peekToken() == TK_NEW ? parseNew() : parsePrimary(), true);
}

// "new" takes a member expression without calls and its arguments, and the result is a member
// expression itself: new a.b(c).d reads d of the new object, new F()(1) calls it.
ESNode *ESCompiler::parseNew()
{
    ESNestingGuard guard(this);
    expect(TK_NEW);
    ESNode *constructor = parseSuffixes(peekToken() == TK_NEW ? parseNew() : parsePrimary(), false);
    if (peekToken() == '(') {
        ESNode *arguments = parseArguments();
        return node(TK_NEW, node(NK_CALL, constructor, arguments));
    }
    // A call in parentheses gives the constructor, which then gets no arguments.
    return node(TK_NEW, constructor->kind == NK_CALL ? node(NK_CALL, constructor) : constructor);
}

ESNode *ESCompiler::parseSuffixes(ESNode *e, bool calls)
{
    for (;;) {
        const int t = peekToken();
        if (t == '.') {
            nextToken();
            expect(TK_IDENTIFIER);
            ESNode *member = leaf(TK_IDENTIFIER, esNameAt(m_tokenValue));
            e = node('.', e, member);
        } else if (t == '[') {
            nextToken();
            ESNode *key = parseExpression();
            expect(']');
            if (key->kind == TK_STRING) {
                key->kind = TK_IDENTIFIER;
                e = node('.', e, key);
            } else if (key->kind == TK_NUMBER) {
                const double value = m_unit->numbers[size_t(key->numberIndex)];
                ESNode *member = leaf(TK_IDENTIFIER, m_context->toPropertyName(esNumberValue(value)));
                e = node('.', e, member);
            } else {
                e = node('[', e, key);
            }
        } else if (t == '(' && calls) {
            ESNode *arguments = parseArguments();
            e = node(NK_CALL, e, arguments);
        } else {
            return e;
        }
    }
}

ESNode *ESCompiler::parseArguments()
{
    expect('(');
    std::vector<ESNode *> arguments;
    if (peekToken() != ')') {
        for (;;) {
            arguments.push_back(parseAssignment());
            if (peekToken() != ',')
                break;
            nextToken();
        }
    }
    expect(')');
    ESNode *list = nullptr;
    for (size_t i = arguments.size(); i-- > 0;)
        list = node(',', arguments[i], list, nullptr, nullptr, 1);
    return list;
}

ESNode *ESCompiler::parsePrimary()
{
    const int t = nextToken();
    switch (t) {
    case '(': {
        ESNode *e = parseExpression();
        expect(')');
        return e;
    }
    case '[':
        return parseArrayLiteral();
    case '{':
        return parseObjectLiteral();
    case TK_NUMBER: {
        ESNode *n = node(TK_NUMBER);
        n->numberIndex = m_tokenValue;
        return n;
    }
    case TK_STRING:
    case TK_IDENTIFIER:
        return leaf(t, esNameAt(m_tokenValue));
    case TK_THIS:
    case TK_TRUE:
    case TK_FALSE:
    case TK_NULL:
        return leaf(t);
    case TK_FUNCTION: {
        ESNode *f = parseFunction(false);
        if (f->name)
            return node('=', leaf(TK_IDENTIFIER, f->name), f);
        return f;
    }
    default:
        syntaxError(QStringLiteral("expected an expression, found ") + tokenName(t));
    }
}

ESNode *ESCompiler::parseArrayLiteral()
{
    ESNode *list = nullptr;
    const auto add = [&](ESNode *element) { list = node(',', list, element, nullptr, nullptr, 0); };
    if (peekToken() == ']') {
        nextToken();
        return node(NK_ARRAY, list);
    }
    for (;;) {
        if (peekToken() != ',') {
            add(parseAssignment());
            const int t = peekToken();
            if (t == ']') {
                nextToken();
                break;
            }
            if (t != ',')
                syntaxError(QStringLiteral("']' or ',' expected, found ") + tokenName(t));
        } else {
            add(leaf(NK_HOLE));
        }
        nextToken();
        if (peekToken() == ']') {
            add(leaf(NK_HOLE));
            nextToken();
            break;
        }
    }
    return node(NK_ARRAY, list);
}

ESNode *ESCompiler::parseObjectLiteral()
{
    ESNode *list = nullptr;
    if (peekToken() == '}') {
        nextToken();
        return node(NK_OBJECT, list);
    }
    for (;;) {
        const int t = nextToken();
        ESName *key;
        if (t == TK_NUMBER)
            key = m_context->toPropertyName(esNumberValue(m_unit->numbers[m_tokenValue]));
        else if (t == TK_IDENTIFIER || t == TK_STRING)
            key = esNameAt(m_tokenValue);
        else
            syntaxError(QStringLiteral("number, string, or identifier expected in object initialiser"));
        expect(':');
        ESNode *value = parseAssignment();
        list = node(':', list, value, nullptr, nullptr, 0);
        list->name = key;
        if (peekToken() != ',')
            break;
        nextToken();
        if (peekToken() == '}')
            break;
    }
    expect('}');
    return node(NK_OBJECT, list);
}

ESNode *ESCompiler::parseFunction(bool nameRequired)
{
    ESNestingGuard guard(this);
    m_scopes.emplace_back(m_unit, m_function);
    ESName *name = nullptr;
    if (nameRequired || peekToken() == TK_IDENTIFIER) {
        expect(TK_IDENTIFIER);
        name = esNameAt(m_tokenValue);
        declare(name, 0, true);
    }
    expect('(');
    ESCodeUnit *unit = new ESCodeUnit;
    const int index = m_context->addUnit(unit);
    m_unit = unit;
    ESNode *f = leaf(TK_FUNCTION, name);
    f->line = 0;
    f->enclosing = m_function;
    f->unit = unit;
    f->functionIndex = index;
    m_function = f;
    if (index > 0xFFFF)
        syntaxError(QStringLiteral("too many functions in one context"));
    if (peekToken() != ')') {
        for (;;) {
            expect(TK_IDENTIFIER);
            declare(esNameAt(m_tokenValue), ESAttribute::DontDelete | ESAttribute::Parameter, true);
            if (peekToken() == ')')
                break;
            expect(',');
        }
    }
    expect(')');
    ++m_functionDepth;
    ESNode *body = parseBlock();
    --m_functionDepth;
    f->c0 = body;
    m_unit = m_scopes.back().first;
    m_function = m_scopes.back().second;
    m_scopes.pop_back();
    pendingFunctions().push_back(f);
    return f;
}
