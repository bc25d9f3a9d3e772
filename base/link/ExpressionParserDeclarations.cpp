// The declaration side of the expression parser: the type texts of casts and "sizeof(" type ")".
#include "Expression.h"
#include "ExpressionParser.h"
#include "Lexer.h"
#include "ParserException.h"

namespace {

[[noreturn]] void fail(const char *message)
{
    throw ParserException(QString::fromLatin1(message));
}

// Only plain decimal tokens count as numbers in a layout or after a bit-field colon.
bool isDecimal(const Lexer *lexer)
{
    return lexer->type == TOKEN_INTEGER;
}

const int lowestLevel = -4;
const int maxStructNameLength = 1023;

} // namespace

QString ExpressionParser::scopedTypeName(QString name)
{
    while (lexer->type == TOKEN_COLONCOLON) {
        lexer->next();
        if (lexer->type != TOKEN_IDENT)
            fail("identifier expected");
        name += QLatin1String("::") + lexer->tokenText();
        lexer->next();
    }
    return name;
}

BaseTypePtr ExpressionParser::parseTypeSpecifier()
{
    bool longSeen = false;
    bool unsignedSeen = false;
    bool modifierSeen = false;
    while (lexer->type == TOKEN_IDENT) {
        const QString word = lexer->tokenText();
        static const char *const baseWords[] = {"char", "short", "int", nullptr, nullptr, "float", "double"};
        for (int kind = SimpleType::Char; kind <= SimpleType::Double; ++kind) {
            if (baseWords[kind] && word == QLatin1String(baseWords[kind])) {
                lexer->next();
                return std::make_unique<SimpleType>(kind, unsignedSeen);
            }
        }
        if (word == QLatin1String("long")) {
            lexer->next();
            if (longSeen)
                return std::make_unique<SimpleType>(SimpleType::LongLong, unsignedSeen);
            longSeen = modifierSeen = true;
            continue;
        }
        if (word == QLatin1String("unsigned") || word == QLatin1String("signed") ||
            word == QLatin1String("const") || word == QLatin1String("volatile")) {
            unsignedSeen = unsignedSeen || word == QLatin1String("unsigned");
            modifierSeen = true;
            lexer->next();
            continue;
        }
        if (isTypeName(word)) {
            lexer->next();
            return std::make_unique<UserType>(scopedTypeName(word));
        }
        if (isTemplateName(word)) {
            // Gathered until the text so far names a known type or an unexpected token comes; that
            // token ends the specifier as any other would, so modifiers read before still give a type.
            QString text = word;
            int previous = TOKEN_IDENT;
            lexer->next();
            for (bool gathering = true; gathering;) {
                const int type = lexer->type;
                switch (type) {
                case TOKEN_LT: text += QLatin1Char('<'); break;
                case TOKEN_GT: text += QLatin1String(text.endsWith(QLatin1Char('>')) ? " >" : ">"); break;
                case TOKEN_RSHIFT: text += QLatin1String("> >"); break;
                case TOKEN_COMMA: text += QLatin1String(", "); break;
                case TOKEN_COLONCOLON:
                case TOKEN_STAR:
                case TOKEN_BITAND: text += lexer->tokenText(); break;
                case TOKEN_INTEGER: text += QString::number(lexer->tokenInteger()); break;
                case TOKEN_IDENT:
                    if (previous == TOKEN_IDENT)
                        text += QLatin1Char(' ');
                    text += lexer->tokenText();
                    break;
                default:
                    gathering = false;
                    continue;
                }
                previous = type;
                lexer->next();
                if (isTypeName(text))
                    return std::make_unique<UserType>(scopedTypeName(text));
            }
        }
        break;
    }
    if (!modifierSeen)
        return nullptr;
    return std::make_unique<SimpleType>(longSeen ? SimpleType::Long : SimpleType::Int, unsignedSeen);
}

BaseTypePtr ExpressionParser::parseStructBody()
{
    lexer->next();
    if (lexer->type == TOKEN_IDENT) {
        const QString name = (QLatin1String("struct ") + lexer->tokenText()).left(maxStructNameLength);
        if (!isTypeName(name))
            fail("struct type not found");
        lexer->next();
        return std::make_unique<UserType>(name);
    }
    if (lexer->type != TOKEN_LCURLY)
        fail("'{' expected");
    lexer->next();
    auto structure = std::make_unique<StructType>();
    while (lexer->type != TOKEN_RCURLY) {
        StructField field;
        field.type = parseTypeSpecifier();
        if (!field.type)
            fail("struct parse error");
        if (lexer->type == TOKEN_IDENT) {
            field.name = lexer->tokenText();
            lexer->next();
        }
        if (lexer->type == TOKEN_COLON) {
            lexer->next();
            if (!isDecimal(lexer))
                fail("integer must follow ':'");
            field.bitSize = static_cast<int>(lexer->tokenInteger());
            lexer->next();
        }
        if (lexer->type != TOKEN_SEMICOLON)
            fail("';' expected");
        lexer->next();
        structure->fields.push_back(std::move(field));
    }
    lexer->next();
    return structure;
}

BaseTypePtr ExpressionParser::parseRegisterBody()
{
    lexer->next();
    if (!isDecimal(lexer))
        fail("size expected");
    auto layout = std::make_unique<RegisterType>();
    layout->size = static_cast<int>(lexer->tokenInteger());
    lexer->next();
    while (lexer->type != TOKEN_SEMICOLON) {
        RegisterField field;
        if (lexer->type != TOKEN_IDENT && lexer->type != TOKEN_STRING)
            fail("fieldname expected");
        field.name = lexer->tokenText();
        lexer->next();
        if (!isDecimal(lexer))
            fail("bitoffset expected");
        field.bitOffset = static_cast<int>(lexer->tokenInteger());
        lexer->next();
        if (!isDecimal(lexer))
            fail("bitsize expected");
        field.bitSize = static_cast<int>(lexer->tokenInteger());
        lexer->next();
        layout->fields.push_back(std::move(field));
    }
    lexer->next();
    return layout;
}

BaseTypePtr ExpressionParser::parseDeclarator(BaseTypePtr type)
{
    for (;;) {
        if (lexer->type == TOKEN_STAR) {
            type = std::make_unique<PointerType>(std::move(type));
            lexer->next();
        } else if (lexer->type == TOKEN_LBRACK) {
            lexer->next();
            ExpressionPtr dimension = parseBinary(lowestLevel);
            type = std::make_unique<ArrayType>(std::move(type), std::move(dimension));
            if (lexer->type != TOKEN_RBRACK)
                fail("']' expected");
            lexer->next();
        } else if (lexer->type == TOKEN_COLONCOLON) {
            auto *user = dynamic_cast<UserType *>(type.get());
            if (!user)
                fail("UserType expected");
            lexer->next();
            if (lexer->type != TOKEN_IDENT)
                fail("identifier expected");
            user->name += QLatin1String("::") + lexer->tokenText();
            lexer->next();
        } else {
            return type;
        }
    }
}

ExpressionPtr ExpressionParser::parseCast()
{
    if (lexer->type != TOKEN_IDENT)
        return nullptr;
    BaseTypePtr type;
    if (lexer->tokenIs("struct"))
        type = parseStructBody();
    else if (lexer->tokenIs("register"))
        type = parseRegisterBody();
    else
        type = parseTypeSpecifier();
    if (!type)
        return nullptr;
    type = parseDeclarator(std::move(type));
    if (lexer->type != TOKEN_RPAREN)
        fail("')' expected");
    lexer->next();
    return std::make_unique<CastExpression>(this, std::move(type), parseUnary());
}
