/*
 * Turns expression text into a tree of nodes and, through the evaluate functions at the end, that
 * tree into a value. parse() loads the text into the lexer, then parseBinary and parseOperand
 * descend from the loosest operator level to the tightest, where parseUnary reads a primary and
 * the suffixes behind it. The parse methods start with the lexer on the first token they are to
 * read and leave it on the first one they did not use, so the place of each next() call matters.
 * The lexer and the complexity count serve one parse at a time: parse() must not be entered again
 * while a tree is being built. Errors leave from any depth as ParserException, which the
 * evaluateExpressionTo functions turn into a false `ok`.
 */
#include "ExpressionParser.h"

#include "CIntegerLiteral.h"
#include "Expression.h"
#include "Lexer.h"
#include "ParserException.h"

#include <array>
#include <utility>

namespace {

// Being [[noreturn]], it lets functions with a return value end in a call to it without a return
// statement.
[[noreturn]] void fail(const QString &message)
{
    throw ParserException(message);
}

// Each unary-level parse counts; more than this many in one text is refused, which also bounds
// the recursion that nested parentheses and prefix operators drive.
const int maxComplexity = 10;
// parseBinary is entered at this level wherever a whole expression may stand: at the start of the
// text, inside parentheses and inside brackets. The levels must match the precedence numbers the
// lexer gives its tokens, since the two are compared for equality.
const int lowestLevel = -4;
const int highestBinaryLevel = 9;
// As in gdb, a@n binds more tightly than the shifts (level 7) and less than + and -.
const int artificialArrayLevel = 7;

using BinaryFactory = ExpressionPtr (*)(ExpressionParser *, ExpressionPtr, ExpressionPtr);

// The nodes take their operator as a template argument, while the parser knows it only at run
// time. Each instance of this function has the same signature, so that pointers to them fit in one
// table.
template <BinaryOperator Op>
ExpressionPtr makeOperator(ExpressionParser *parser, ExpressionPtr left, ExpressionPtr right)
{
    return std::make_unique<BinaryOperatorExpression<Op>>(parser, std::move(left), std::move(right));
}

template <std::size_t... I>
constexpr std::array<BinaryFactory, sizeof...(I)> operatorFactories(std::index_sequence<I...>)
{
    return {{&makeOperator<static_cast<BinaryOperator>(I)>...}};
}

ExpressionPtr makeBinary(ExpressionParser *parser, BinaryOperator op, ExpressionPtr left, ExpressionPtr right)
{
    // Rshift must stay the last enumerator and the values must run from 0 without gaps. The table
    // now has 18 entries, Plus at 0 to Rshift at 17; an operator added after Rshift would index
    // past its end.
    static constexpr auto factories =
        operatorFactories(std::make_index_sequence<static_cast<std::size_t>(BinaryOperator::Rshift) + 1>());
    return factories[static_cast<std::size_t>(op)](parser, std::move(left), std::move(right));
}

// The operator a binary or compound-assignment token stands for; false when it has none here.
bool operatorOfToken(int type, BinaryOperator &op)
{
    // A compound token gives the same operator as its plain form, so `+=` and `+` both give Plus;
    // parseBinary tells them apart by level. TOKEN_ASSIGN is absent because parseBinary handles it
    // before asking here. When the result is false, `op` is left unset.
    switch (type) {
    case TOKEN_LOGOR: op = BinaryOperator::LogicalOr; return true;
    case TOKEN_LOGAND: op = BinaryOperator::LogicalAnd; return true;
    case TOKEN_BITOR: case TOKEN_BITOR_ASSIGN: op = BinaryOperator::BitOr; return true;
    case TOKEN_BITXOR: case TOKEN_BITXOR_ASSIGN: op = BinaryOperator::BitXor; return true;
    case TOKEN_BITAND: case TOKEN_BITAND_ASSIGN: op = BinaryOperator::BitAnd; return true;
    case TOKEN_EQ: op = BinaryOperator::Eq; return true;
    case TOKEN_NE: op = BinaryOperator::Ne; return true;
    case TOKEN_LT: op = BinaryOperator::Lt; return true;
    case TOKEN_LE: op = BinaryOperator::Le; return true;
    case TOKEN_GT: op = BinaryOperator::Gt; return true;
    case TOKEN_GE: op = BinaryOperator::Ge; return true;
    case TOKEN_LSHIFT: case TOKEN_LSHIFT_ASSIGN: op = BinaryOperator::Lshift; return true;
    case TOKEN_RSHIFT: case TOKEN_RSHIFT_ASSIGN: op = BinaryOperator::Rshift; return true;
    case TOKEN_PLUS: case TOKEN_PLUS_ASSIGN: op = BinaryOperator::Plus; return true;
    case TOKEN_MINUS: case TOKEN_MINUS_ASSIGN: op = BinaryOperator::Minus; return true;
    case TOKEN_STAR: case TOKEN_STAR_ASSIGN: op = BinaryOperator::Multiply; return true;
    case TOKEN_SLASH: case TOKEN_DIV_ASSIGN: op = BinaryOperator::Divide; return true;
    case TOKEN_MOD: case TOKEN_MOD_ASSIGN: op = BinaryOperator::Mod; return true;
    default: return false;
    }
}

// duplicate() hands back a raw pointer, and the result takes ownership of it. A copy is needed
// wherever one operand has to appear twice in a tree, as each node has a single owner.
ExpressionPtr copyOf(const ExpressionPtr &node)
{
    return ExpressionPtr(node->duplicate());
}

// Every integer literal is a signed 8-byte value, whatever its suffix; hexadecimal and binary
// ones are read with the binary prefix allowed.
ExpressionPtr integerConstant(ExpressionParser *parser, const Lexer &lexer, bool withBinary)
{
    // Reads the lexer's current token, so the caller may call next() only afterwards.
    const QString text = lexer.tokenText();
    // The range check comes before the value is taken, so a literal that does not fit ends in an
    // error naming it rather than in a wrong number.
    if (parseCIntegerLiteral(text, withBinary).overflow)
        fail(QStringLiteral("integer constant too large: ") + text);
    const int64_t value = withBinary ? static_cast<int64_t>(lexer.tokenIntegerWithBinary())
                                     : static_cast<int64_t>(lexer.tokenInteger());
    return std::make_unique<IntegerConstantExpression>(parser, ExpressionValue::makeSigned(value, 8));
}

// x++ and ++x alike: x = x + 1.
ExpressionPtr stepAssignment(ExpressionParser *parser, int type, ExpressionPtr operand)
{
    // The copy must be made before `operand` is moved into the sum below. For `x++` the copy
    // becomes the target and the original the left side of `x + 1`.
    ExpressionPtr target = copyOf(operand);
    ExpressionPtr one = std::make_unique<IntegerConstantExpression>(parser, ExpressionValue::makeSigned(1, 8));
    return std::make_unique<AssignExpression>(
        parser, std::move(target),
        makeBinary(parser, type == TOKEN_INCREMENT ? BinaryOperator::Plus : BinaryOperator::Minus,
                   std::move(operand), std::move(one)));
}

// Expects a literal with one quote character at each end: `"ab"` has size 4, and the 2 characters
// from index 1 remain. Escape sequences are kept as written.
QString withoutQuotes(const QString &literal)
{
    return literal.mid(1, literal.size() - 2);
}

} // namespace

ExpressionParser::ExpressionParser(Lexer *lexer, int addressSize) : lexer(lexer), addressSize(addressSize) {}

ExpressionParser::~ExpressionParser() = default;

// By default no marker is a pointer or an array; a subclass that has such types overrides this and
// isArray.
bool ExpressionParser::isPointer(MarkerType *)
{
    return false;
}

bool ExpressionParser::isArray(MarkerType *)
{
    return false;
}

// This and the other defaults below that call fail() make a feature optional: a subclass without
// it still parses the syntax, and the error comes when the hook is called.
ExpressionValue ExpressionParser::addressOf(MarkerType *)
{
    fail(QStringLiteral("addressof not implemented"));
}

ExpressionValue ExpressionParser::sizeOf(MarkerType *)
{
    fail(QStringLiteral("sizeof expression not implemented"));
}

ExpressionValue ExpressionParser::sizeOfType(BaseType *)
{
    fail(QStringLiteral("sizeof(typename) not implemented"));
}

ExpressionValue ExpressionParser::addressOfLine(const QString &, int)
{
    fail(QStringLiteral("addressof not implemented"));
}

ExpressionValue ExpressionParser::call(MarkerType *, const QList<ExpressionValue> &)
{
    fail(QStringLiteral("function calling not implemented"));
}

ExpressionValue ExpressionParser::pointerAdd(MarkerType *, int32_t)
{
    fail(QStringLiteral("addressof not implemented"));
}

ExpressionValue ExpressionParser::symbolAt(MarkerType *)
{
    fail(QStringLiteral("symbolat not implemented"));
}

ExpressionValue ExpressionParser::artificialArray(MarkerType *, uint32_t)
{
    fail(QStringLiteral("artificial arrays (@) are not available here"));
}

ExpressionPtr ExpressionParser::parse(const QString &text, int *stop)
{
    // An empty text leaves the lexer with its former text and does not write `stop`.
    if (text.isEmpty())
        return nullptr;
    lexer->setText(text);
    // The count is per text, so it has to start again here; otherwise a parser used repeatedly
    // would soon refuse even simple expressions.
    complexity = 0;
    ExpressionPtr tree = parseBinary(lowestLevel);
    if (stop)
        *stop = lexer->position();
    return tree;
}

void ExpressionParser::expect(int type, const char *message)
{
    // On a mismatch the token is not consumed; on a match the lexer moves past it.
    if (lexer->type != type)
        fail(QString::fromLatin1(message));
    lexer->next();
}

ExpressionPtr ExpressionParser::parseOperand(int level)
{
    // Above the tightest binary level there are only unary expressions, which ends the descent
    // that parseBinary and this method drive in turn.
    if (level == highestBinaryLevel)
        return parseUnary();
    ExpressionPtr operand = parseBinary(level + 1);
    if (level == artificialArrayLevel)
        return parseArtificialArrays(std::move(operand));
    return operand;
}

ExpressionPtr ExpressionParser::parseArtificialArrays(ExpressionPtr node)
{
    // Where an operator is due, "@" can only be the artificial array's: the register token that
    // the lexer made of it and what follows is read again from just after the "@".
    while (lexer->type == TOKEN_REGISTER) {
        lexer->rereadAfter(1);
        // The count is read one level tighter than the shifts, so it takes in sums: `p@2+1` has
        // the count 3, while `p@2<<1` shifts the array `p@2`. Repeated suffixes nest to the left,
        // with `p@2@3` applying `@3` to `p@2`.
        node = std::make_unique<ArtificialArrayExpression>(this, std::move(node), parseBinary(artificialArrayLevel + 1));
    }
    return node;
}

// Operators of one level group to the left. In `10 - 3 - 2` the right operand is read one level
// tighter and stops at the second minus; the loop then takes the finished `10 - 3` as the left
// side, giving 5 and not 9. An operator of a looser level ends the loop and is left to a caller
// further up.
ExpressionPtr ExpressionParser::parseBinary(int level)
{
    ExpressionPtr left = parseOperand(level);
    while (lexer->precedence == level) {
        // The type must be saved now, because next() and the operand after it replace the current
        // token.
        const int type = lexer->type;
        lexer->next();
        ExpressionPtr right = parseOperand(level);
        BinaryOperator op;
        if (type == TOKEN_ASSIGN) {
            left = std::make_unique<AssignExpression>(this, std::move(left), std::move(right));
        } else if (!operatorOfToken(type, op)) {
            fail(QStringLiteral("operator not supported"));
        } else if (level == -3) {
            // Level -3 holds the compound assignments: `a += 2` becomes `a = a + 2`. The target is
            // copied first, since `left` is moved into the operator node.
            ExpressionPtr target = copyOf(left);
            left = std::make_unique<AssignExpression>(this, std::move(target),
                                                      makeBinary(this, op, std::move(left), std::move(right)));
        } else {
            left = makeBinary(this, op, std::move(left), std::move(right));
        }
    }
    return left;
}

ExpressionPtr ExpressionParser::parseUnary()
{
    // The tenth unary-level parse passes and the eleventh fails. `-x` counts two, one for the
    // minus and one for `x`, and so does `(x)`.
    if (++complexity > maxComplexity)
        fail(QStringLiteral("Expression too complicated"));
    return parsePostfix(parsePrimary());
}

ExpressionPtr ExpressionParser::parsePrimary()
{
    const int type = lexer->type;
    // Saved before the switch, so that the string and register cases can call next() first and
    // still use the token's text.
    const QString text = lexer->tokenText();
    switch (type) {
    case TOKEN_INTEGER:
    case TOKEN_HEXINTEGER:
    case TOKEN_BININTEGER: {
        ExpressionPtr node = integerConstant(this, *lexer, type != TOKEN_INTEGER);
        lexer->next();
        return node;
    }
    case TOKEN_FLOAT: {
        auto node = std::make_unique<FloatConstantExpression>(
            this, ExpressionValue::makeFloating(8, lexer->tokenDouble()));
        lexer->next();
        return node;
    }
    case TOKEN_STRING:
        lexer->next();
        return std::make_unique<StringConstantExpression>(this, ExpressionValue::makeString(withoutQuotes(text), 0, 0));
    case TOKEN_IDENT:
        // These three words arrive as ordinary identifiers and are recognised only at the start of
        // a primary. After `.`, `->` or `::` the parser goes straight to identifier parsing, so a
        // member may bear such a name.
        if (text == QLatin1String("sizeof"))
            return parseSizeof();
        if (text == QLatin1String("addressof"))
            return parseAddressofLine();
        if (text == QLatin1String("symbolat"))
            return parseSymbolAt();
        return parseIdentifier();
    case TOKEN_REGISTER:
        lexer->next();
        return std::make_unique<RegisterExpression>(this, text.mid(1));
    case TOKEN_COLONCOLON:
        return parseScopedIdentifier(QStringList());
    case TOKEN_LPAREN: {
        lexer->next();
        // A cast is tried first. When there is none, the code below goes on from the current
        // token, so parseCast must then leave the lexer where it found it, just after the "(".
        if (ExpressionPtr cast = parseCast())
            return cast;
        ExpressionPtr inner = parseBinary(lowestLevel);
        expect(TOKEN_RPAREN, "')' expected");
        return inner;
    }
    case TOKEN_INCREMENT:
    case TOKEN_DECREMENT:
        lexer->next();
        // The operand is a full unary expression with its suffixes, here and for the other prefix
        // operators: `-a[1]` negates the element, and `++a.b` steps the member.
        return stepAssignment(this, type, parseUnary());
    case TOKEN_BITNOT:
        lexer->next();
        return std::make_unique<BitNotExpression>(this, parseUnary());
    case TOKEN_LOGNOT:
        lexer->next();
        return std::make_unique<LogicalNotExpression>(this, parseUnary());
    case TOKEN_MINUS:
        lexer->next();
        return std::make_unique<NegateExpression>(this, parseUnary());
    case TOKEN_STAR: {
        // A dereference is an index of 0.
        lexer->next();
        ExpressionPtr operand = parseUnary();
        return std::make_unique<LeftSquareBracketExpression>(
            this, std::move(operand),
            std::make_unique<ConstantExpression>(this, ExpressionValue::makeUnsigned(0, 2)));
    }
    // A unary plus adds no node to the tree; it still counts towards the complexity limit.
    case TOKEN_PLUS:
        lexer->next();
        return parseUnary();
    case TOKEN_BITAND:
        lexer->next();
        return std::make_unique<AddressofExpression>(this, parseUnary());
    default:
        fail(QStringLiteral("unexpected token ") + QLatin1String(lexer->tokenTypeName()));
    }
}

// Each suffix wraps the node built so far, so they apply from left to right: `a.b[2]` indexes the
// member `b` of `a`. The loop ends at the first token that is no suffix, which the binary levels
// then look at.
ExpressionPtr ExpressionParser::parsePostfix(ExpressionPtr node)
{
    for (;;) {
        switch (lexer->type) {
        case TOKEN_LBRACK: {
            lexer->next();
            ExpressionPtr index = parseBinary(lowestLevel);
            // A colon after the first index makes a slice, so `a[2:5]` carries 2 and 5 as its
            // bounds.
            if (lexer->type == TOKEN_COLON) {
                lexer->next();
                ExpressionPtr stop = parseBinary(lowestLevel);
                node = std::make_unique<ArraySliceExpression>(this, std::move(node), std::move(index), std::move(stop));
            } else {
                node = std::make_unique<LeftSquareBracketExpression>(this, std::move(node), std::move(index));
            }
            expect(TOKEN_RBRACK, "expected ']'");
            break;
        }
        // `.` and `->` build the same nodes, so `p.x` and `p->x` give equal trees, and likewise
        // `.*` and `->*`.
        case TOKEN_DOT:
        case TOKEN_POINTSAT:
            lexer->next();
            if (lexer->type == TOKEN_STAR) {
                lexer->next();
                ExpressionPtr member = parseIdentifier();
                node = std::make_unique<PtrToMemberExpression>(this, std::move(node), std::move(member));
            } else {
                ExpressionPtr member = parseIdentifier();
                node = std::make_unique<DotExpression>(this, std::move(node), std::move(member));
            }
            break;
        // Reached when `::` follows something other than a plain name, as in `a[0]::b`; in `a::b`
        // parseIdentifier has already taken in the `::`.
        case TOKEN_COLONCOLON: {
            lexer->next();
            ExpressionPtr member = parseIdentifier();
            node = std::make_unique<DotExpression>(this, std::move(node), std::move(member));
            break;
        }
        case TOKEN_INCREMENT:
        case TOKEN_DECREMENT: {
            const int type = lexer->type;
            node = stepAssignment(this, type, std::move(node));
            lexer->next();
            break;
        }
        case TOKEN_LPAREN: {
            lexer->next();
            std::vector<ExpressionPtr> arguments;
            // An unclosed list cannot loop forever, as parseUnary throws at the end of the text.
            // Each argument uses up at least one unary-level parse, and so does the function name,
            // which leaves room for nine simple arguments.
            while (lexer->type != TOKEN_RPAREN) {
                arguments.push_back(parseUnary());
                if (lexer->type == TOKEN_COMMA)
                    lexer->next();
            }
            node = std::make_unique<CallExpression>(this, std::move(node), std::move(arguments));
            lexer->next();
            break;
        }
        default:
            return node;
        }
    }
}

ExpressionPtr ExpressionParser::parseSizeof()
{
    lexer->next();
    if (lexer->type != TOKEN_LPAREN)
        return std::make_unique<SizeofExpression>(this, parseBinary(lowestLevel));
    lexer->next();
    ExpressionPtr node;
    // A type is tried before an expression. The fallback reads on from the current token, so it
    // relies on parseTypeSpecifier not having moved the lexer when it returns null.
    if (BaseTypePtr type = parseTypeSpecifier())
        node = std::make_unique<SizeofExpression>(this, std::move(type));
    else
        node = std::make_unique<SizeofExpression>(this, parseBinary(lowestLevel));
    expect(TOKEN_RPAREN, "')' expected");
    return node;
}

// Rebuilds the name in one fixed spelling, whatever spaces the text had: `map<int,int>` becomes
// `map<int, int>`. This matters because names are looked up as strings. The lexer ends on the
// first token that does not belong to the name.
QString ExpressionParser::templateName()
{
    QString name = lexer->tokenText();
    int depth = 0;
    int previous = TOKEN_IDENT;
    for (lexer->next();; lexer->next()) {
        const int type = lexer->type;
        if (type == TOKEN_LT) {
            name += QLatin1Char('<');
            ++depth;
        } else if (type == TOKEN_GT) {
            // Adjacent closing brackets are kept apart by a space, matching the spelling used for
            // a `>>` token below.
            name += QLatin1String(name.endsWith(QLatin1Char('>')) ? " >" : ">");
            --depth;
        } else if (type == TOKEN_RSHIFT) {
            // The lexer joins two closing brackets into one shift token, which therefore closes
            // two levels: in `a<b<c>>` the depth goes from 2 to 0.
            name += QLatin1String("> >");
            depth -= 2;
        } else if (depth == 0) {
            break;
        } else if (type == TOKEN_INTEGER || type == TOKEN_COLONCOLON || type == TOKEN_STAR || type == TOKEN_BITAND) {
            name += lexer->tokenText();
        } else if (type == TOKEN_IDENT) {
            // Two words in a row need a space between them, as in `unsigned int`; without it they
            // would merge into one name.
            if (previous == TOKEN_IDENT)
                name += QLatin1Char(' ');
            name += lexer->tokenText();
        } else if (type == TOKEN_COMMA) {
            name += QLatin1String(", ");
        } else {
            break;
        }
        previous = type;
    }
    // No binary operator may follow a template name directly.
    lexer->precedence = 10;
    return name;
}

ExpressionPtr ExpressionParser::parseIdentifier()
{
    if (lexer->type != TOKEN_IDENT)
        fail(QStringLiteral("identifier expected"));
    QString name = lexer->tokenText();
    // Both branches leave the lexer just after the name; templateName does its own reading ahead,
    // so there must be no further next() after it.
    if (isTemplateName(name))
        name = templateName();
    else
        lexer->next();
    if (lexer->type == TOKEN_COLONCOLON)
        return parseScopedIdentifier(QStringList(name));
    return std::make_unique<IdentifierExpression>(this, name);
}

// Must be entered with `::` as the current token. `parts` holds the names before it, and a
// template name counts as one part: `a::b<int>` gives `a` and `b<int>`.
ExpressionPtr ExpressionParser::parseScopedIdentifier(QStringList parts)
{
    while (lexer->type == TOKEN_COLONCOLON) {
        lexer->next();
        if (lexer->type != TOKEN_IDENT)
            fail(QStringLiteral("identifier expected"));
        if (isTemplateName(lexer->tokenText())) {
            parts.append(templateName());
        } else {
            parts.append(lexer->tokenText());
            lexer->next();
        }
    }
    return std::make_unique<ScopedIdentifierExpression>(this, parts);
}

ExpressionPtr ExpressionParser::parseAddressofLine()
{
    lexer->next();
    expect(TOKEN_LPAREN, "'(' expected");
    if (lexer->type != TOKEN_STRING)
        fail(QStringLiteral("string expected"));
    // The text has to be taken before next() replaces the token.
    const QString fileName = withoutQuotes(lexer->tokenText());
    lexer->next();
    expect(TOKEN_COMMA, "',' expected");
    // The line number must be a plain decimal literal; a hexadecimal one is a different token type
    // and is refused.
    if (lexer->type != TOKEN_INTEGER)
        fail(QStringLiteral("int expected"));
    const int line = static_cast<int>(lexer->tokenInteger());
    lexer->next();
    expect(TOKEN_RPAREN, "')' expected");
    return std::make_unique<AddressofLineExpression>(this, fileName, line);
}

ExpressionPtr ExpressionParser::parseSymbolAt()
{
    lexer->next();
    expect(TOKEN_LPAREN, "'(' expected");
    // The operand is a unary-level expression, so a sum needs its own parentheses, as in
    // `symbolat((p + 4))`.
    ExpressionPtr operand = parseUnary();
    expect(TOKEN_RPAREN, "')' expected");
    return std::make_unique<SymbolAtExpression>(this, std::move(operand));
}

ExpressionPtr parseExpression(ExpressionParser *parser, const QString &text, int *stop)
{
    return parser->parse(text, stop);
}

ExpressionValue evaluateText(ExpressionParser *parser, const QString &text, int *stop)
{
    const ExpressionPtr tree = parser->parse(text, stop);
    return tree ? tree->evaluate() : ExpressionValue();
}

namespace {

// The value of the text, or false in `ok` when it fails or is not of an accepted kind.
bool evaluateChecked(ExpressionParser *parser, const QString &text, bool *ok, ExpressionValue &value,
                     bool (*accept)(const ExpressionValue &))
{
    // Stays false when parsing or evaluation throws ParserException; other exception types pass
    // through, and `ok` is then not written.
    bool good = false;
    try {
        // The check after this reads the lexer's current token once evaluation is over, so it
        // counts on the hooks called during evaluation leaving the lexer alone.
        value = evaluateText(parser, text);
        // Text left after the expression ("64K", "1e5", "1 2") would otherwise pass for a number.
        good = accept(value) && parser->lexer->type == TOKEN_EOL;
    } catch (const ParserException &) {
    }
    if (ok)
        *ok = good;
    return good;
}

bool isNumericValue(const ExpressionValue &value)
{
    return value.isNumeric();
}

bool isBoolValue(const ExpressionValue &value)
{
    return value.kind() == ExpressionValue::Bool;
}

} // namespace

uint64_t evaluateExpressionToUnsigned(ExpressionParser *parser, const QString &text, bool *ok)
{
    ExpressionValue value;
    if (!evaluateChecked(parser, text, ok, value, isNumericValue))
        return 0;
    // A number wanted here is the value's number, not the bit pattern of a floating value.
    if (value.kind() == ExpressionValue::Floating) {
        // 18446744073709551616.0 is 2 to the power 64, the first value too large for the result.
        // Converting such a double would be undefined behaviour, so it is clamped to UINT64_MAX.
        const double number = value.floatingValue();
        if (number >= 18446744073709551616.0)
            return UINT64_MAX;
        // Fractions are cut off, so 3.7 gives 3. Negative numbers go through the signed value,
        // because converting a double of -1 or less directly to an unsigned type is undefined; NaN
        // fails both comparisons and takes that path too.
        return number >= 0 ? static_cast<uint64_t>(number) : static_cast<uint64_t>(value.toSigned());
    }
    return value.toUnsigned();
}

int64_t evaluateExpressionToSigned(ExpressionParser *parser, const QString &text, bool *ok)
{
    ExpressionValue value;
    return evaluateChecked(parser, text, ok, value, isNumericValue) ? value.toSigned() : 0;
}

// `5` and `5 < 3` both return false, but `ok` is false for the first, which is a number, and true
// for the second. Callers that need the difference must pass `ok`.
bool evaluateExpressionToBool(ExpressionParser *parser, const QString &text, bool *ok)
{
    ExpressionValue value;
    return evaluateChecked(parser, text, ok, value, isBoolValue) && value.boolValue() != 0;
}
