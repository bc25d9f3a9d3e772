/*
 * Reads C and C++ declarations token by token and files namespaces, classes, structs, enums,
 * typedefs and members in a container model, reporting scopes to an event interface. parse() sets
 * up a tokenizer for one file and runs parseTopLevel, which hands declarations down to the
 * specialised functions; these call each other for nested scopes. They share the current token,
 * the pending tokens, the access level, the static flag and the declaration line. The scope loops
 * step to the next token themselves, so a declaration function normally stops on the last token it
 * used.
 */
#include "SourceBrowserCParser.h"
#include "SourceBrowserContainer.h"
#include "SourceBrowserEventInterface.h"
#include "SourceBrowserRoot.h"
#include "SourceBrowserTokenizer.h"

#include "Path.h"

#include <QRegExp>

namespace {
// Counts one level of nesting for as long as a scope is being read.
class NestingLevel
{
public:
    // The counter belongs to the parser and is held by reference; the destructor lowers it again
    // on whatever path the function is left.
    explicit NestingLevel(int &nesting) : m_nesting(nesting) { ++m_nesting; }
    ~NestingLevel() { --m_nesting; }
    NestingLevel(const NestingLevel &) = delete;
    NestingLevel &operator=(const NestingLevel &) = delete;

private:
    int &m_nesting;
};
}

// The root may be null. A missing event interface is replaced by one owned here, so the parsing
// code can call m_events without testing it.
SourceBrowserCParser::SourceBrowserCParser(SourceBrowserContainer *root, SourceBrowserEventInterface *events)
    : m_root(root), m_events(events)
{
    if (!m_events) {
        m_ownEvents = std::make_unique<SourceBrowserEventInterface>();
        m_events = m_ownEvents.get();
    }
    reset();
}

SourceBrowserCParser::~SourceBrowserCParser() = default;

void SourceBrowserCParser::message(const QString &) {}

void SourceBrowserCParser::error(const QString &, int, const QString &) {}

void SourceBrowserCParser::parseFinished() {}

// Parses one file into the model. What the root holds for this file is removed first, so parsing
// it again replaces the old contents instead of doubling them.
bool SourceBrowserCParser::parse(const QString &fileName, const QStringList &tagWords)
{
    m_fileName = fileName;
    // Only a SourceBrowserRoot keeps records by file. For a plain container or a null root the
    // cast gives null, and the removal and the statistics are skipped.
    auto *root = dynamic_cast<SourceBrowserRoot *>(m_root);
    if (root)
        root->removeFile(fileName);
    message(QLatin1String("Parsing ") + Path(fileName).fileName());
    reset();
    // Without a model to fill, the declarations go to a scratch scope.
    SourceBrowserContainer scratch;
    SourceBrowserContainer *context = m_root ? m_root : &scratch;
    // The tokenizer gets the caller's root, which may be null, before m_root is pointed at the
    // scratch scope. It also gets the address of m_statistics, so reset() has to come earlier.
    m_tokenizer = std::make_unique<SourceBrowserTokenizer>(this, m_events, m_root, &m_statistics, tagWords);
    SourceBrowserContainer *savedRoot = m_root;
    // fileClass uses m_root without a null test, hence the scratch scope while parsing. It is a
    // local object, so the old pointer must be put back before this function returns.
    m_root = context;
    parseTopLevel(context);
    m_root = savedRoot;
    // The overview has to be fetched before the tokenizer holding it is destroyed.
    m_overviewText = m_tokenizer->overview();
    m_tokenizer.reset();
    parseFinished();
    if (root)
        root->setFileStatistics(fileName, m_statistics);
    return true;
}

void SourceBrowserCParser::clear()
{
    if (m_root)
        m_root->clear();
    reset();
}

void SourceBrowserCParser::reset()
{
    m_statistics = SourceBrowserStatistics();
    m_token = -1;
    m_access = 0;
    m_isStatic = false;
    m_declarationLine = -1;
    if (m_tokenizer)
        m_tokenizer->resetComments();
}

// Lines are stored counting from zero, while the tokenizer counts from one; the error calls add
// the one back.
int SourceBrowserCParser::currentLine() const
{
    return m_tokenizer->tokenLine() - 1;
}

void SourceBrowserCParser::newObject(SourceBrowserObject *object) const
{
    object->setRegion(m_tokenizer->regionName());
}

// Tells whether a scope may be read. At the nesting limit it skips the whole braced block and
// returns false, which bounds the recursion on deeply nested input. It does not count the level
// itself: a caller that gets true creates a NestingLevel.
bool SourceBrowserCParser::enterScope()
{
    if (m_nesting < MaximumNesting)
        return true;
    skipBalanced();
    return false;
}

void SourceBrowserCParser::parseTopLevel(SourceBrowserContainer *context)
{
    m_token = -1;
    nextToken();
    for (;;) {
        if (m_token == TokenEnd)
            return;
        // Using declarations are skipped up to their semicolon. The loop handles several in a row,
        // and the end of the file can follow the last one, so it is tested again below.
        while (m_token == TokenUsing) {
            do
                nextToken();
            while (m_token != ';' && m_token != TokenEnd);
            nextToken();
        }
        if (m_token == TokenEnd)
            return;
        m_declarationLine = currentLine();
        parseScopeDeclaration(context);
        nextToken();
        // extern "C" { drops its brace and reads its contents as file level.
        if (m_token == TokenString) {
            // The closing brace of such a block later reaches parseDeclaration, whose default case
            // ignores it.
            nextToken();
            if (m_token == '{')
                nextToken();
        }
    }
}

void SourceBrowserCParser::parseNamespace(SourceBrowserContainer *context)
{
    auto *space = new SourceBrowserContainer(SourceBrowserObject::Namespace);
    newObject(space);
    space->setDeclarationLine(m_declarationLine);
    space->setDeclarationFile(m_fileName);
    space->setDefinitionFile(m_fileName);
    if (commentBelongsToDeclaration(space))
        space->setComment(m_tokenizer->pendingComment());
    nextToken();
    if (m_token == '{') {
        // An unnamed namespace is named after its file: src/a.cpp gives "(a.cpp)". Further unnamed
        // namespaces in that file get the same name and are merged into the first.
        space->setName(QLatin1Char('(') + QString(m_fileName).remove(QRegExp(QStringLiteral(".*/"))) + QLatin1Char(')'));
    } else {
        if (m_token == TokenIdentifier)
            space->setName(m_tokenizer->wordText());
        nextToken();
        // A namespace alias (or a head gone wrong) ends at its semicolon rather than at some later brace.
        while (m_token != '{' && m_token != TokenEnd && m_token != ';') {
            error(m_fileName, m_declarationLine + 1, QStringLiteral("Bad namespace identifier"));
            nextToken();
        }
    }
    // Nothing has been filed yet, so the object can simply be deleted. This covers an alias, a
    // head without a brace and a body skipped at the nesting limit.
    if (m_token != '{' || !enterScope()) {
        delete space;
        return;
    }
    NestingLevel level(m_nesting);
    // A namespace opened again continues the container already known in this context, and the new
    // object with its line and comment is dropped.
    if (SourceBrowserContainer *existing = context->findNamespace(space->name())) {
        delete space;
        space = existing;
    } else {
        context->add(space);
    }
    nextToken();
    while (m_token != '}' && m_token != TokenEnd) {
        m_declarationLine = currentLine();
        parseScopeDeclaration(space);
        nextToken();
    }
    if (m_token == '}')
        space->setDeclarationEndLine(currentLine());
}

// One declaration at file or namespace level; static or register applies to the declaration after it.
void SourceBrowserCParser::parseScopeDeclaration(SourceBrowserContainer *context)
{
    // The word is noted before parsing, which moves the token on. For "static int x;" the first
    // call sets m_isStatic and keeps it; the second call reads the declaration with it and then
    // clears it.
    const bool staticWord = m_token == TokenStatic || m_token == TokenRegister;
    if (isSpecifierKeyword())
        parseSpecifierDeclaration(context);
    else
        parseDeclaration(context);
    if (!staticWord)
        m_isStatic = false;
}

void SourceBrowserCParser::parseDeclaration(SourceBrowserContainer *context)
{
    switch (m_token) {
    case '{':
        // A block not claimed by a declaration is passed over whole, so that its contents are not
        // taken for declarations of this scope.
        skipBalanced();
        break;
    case TokenClass:
    case TokenStruct:
        parseClassDefinition(context);
        break;
    case TokenNamespace:
        parseNamespace(context);
        break;
    case TokenIdentifier:
        parseDeclarator(context);
        break;
    default:
        break;
    }
}

void SourceBrowserCParser::parseSpecifierDeclaration(SourceBrowserContainer *context)
{
    switch (m_token) {
    case TokenStatic:
    case TokenRegister:
        m_isStatic = true;
        break;
    case TokenEnum:
        // The enum is parsed only to move past its tokens. Outside a typedef it is not added to
        // the model.
        delete parseEnum();
        break;
    case TokenTypedef:
        nextToken();
        if (m_token == TokenConst || m_token == TokenVolatile || m_token == TokenIdentifier) {
            SourceBrowserVariable *type = parseVariable(false, SourceBrowserObject::Typedef);
            if (type && !type->name().isEmpty())
                context->add(type);
            else
                delete type;
        } else if (m_token == TokenStruct || m_token == TokenUnion || m_token == TokenEnum) {
            if (m_token == TokenEnum) {
                SourceBrowserEnum *enumeration = parseEnum();
                // parseEnum has already passed the closing brace, so an identifier here is the
                // typedef name: "typedef enum { A, B } Kind;" is filed as Kind. Without one the
                // enum is dropped.
                if (m_token == TokenIdentifier) {
                    enumeration->setName(m_tokenizer->wordText());
                    context->add(enumeration);
                } else {
                    delete enumeration;
                }
            } else {
                parseStructDeclaration(context, SourceBrowserObject::Typedef);
            }
            // Further names are skipped: of "typedef struct { int x; } A, *B;" only A is filed.
            while (m_token != ';' && m_token != TokenEnd)
                nextToken();
        }
        clearTokens();
        break;
    case TokenTemplate:
        nextToken();
        if (m_token == '<')
            readTemplateArguments();
        break;
    default:
        break;
    }
}

// Returns a new enumeration, never null, which the caller must add or delete. A tag after the enum
// keyword is passed over and not stored. After a body the token is the one following the closing
// brace, so callers can look for a name there.
SourceBrowserEnum *SourceBrowserCParser::parseEnum()
{
    auto *enumeration = new SourceBrowserEnum(SourceBrowserObject::Enum);
    newObject(enumeration);
    enumeration->setDeclarationLine(currentLine());
    enumeration->setDefinitionLine(currentLine());
    enumeration->setDeclarationFile(m_fileName);
    enumeration->setDefinitionFile(m_fileName);
    if (commentBelongsToDeclaration(enumeration))
        enumeration->setComment(m_tokenizer->pendingComment());
    nextToken();
    if (m_token == TokenIdentifier)
        nextToken();
    if (m_token != '{') {
        if (m_token != TokenEnd)
            nextToken();
        return enumeration;
    }
    nextToken();
    while (m_token != '}' && m_token != TokenEnd) {
        if (m_token == TokenIdentifier) {
            enumeration->addEnumerator(m_tokenizer->wordText());
            nextToken();
            // The value is skipped; a comma inside its parentheses does not end it.
            while (m_token != ',' && m_token != '}' && m_token != TokenEnd) {
                skipBalanced();
                nextToken();
            }
        } else if (m_token != ',') {
            skipBalanced();
        }
        if (m_token != '}' && m_token != TokenEnd)
            nextToken();
    }
    if (m_token == '}')
        nextToken();
    return enumeration;
}

// Reads a class or struct up to its colon or opening brace and returns a container the caller
// owns. Anything else, such as the semicolon of "class A;", gives null. The last word read is the
// name, so "class EXPORT Shape : public Base" becomes Shape and "class A::B {" becomes B.
SourceBrowserContainer *SourceBrowserCParser::parseClassHead()
{
    const int kind = m_token == TokenClass ? SourceBrowserObject::Class : SourceBrowserObject::Struct;
    auto *container = new SourceBrowserContainer(kind);
    newObject(container);
    container->setDeclarationLine(currentLine());
    container->setDeclarationFile(m_fileName);
    container->setDefinitionFile(m_fileName);
    nextToken();
    while (m_token == TokenIdentifier || m_token == TokenScope) {
        append();
        nextToken();
    }
    if (m_pendingTokens.isEmpty())
        container->setName(QStringLiteral("(Anonymous)"));
    else
        container->setName(tokenText(m_pendingTokens.last().code, m_pendingTokens.last().text));
    clearTokens();
    if (m_token != ':' && m_token != '{') {
        delete container;
        return nullptr;
    }
    return container;
}

// Files a class just read in the root under its qualified name, or continues the class of that name
// the root already holds; then in the named container it was declared in.
SourceBrowserContainer *SourceBrowserCParser::fileClass(SourceBrowserContainer *container,
                                                        SourceBrowserContainer *context)
{
    // The lookup uses the qualified name, so callers set the scope first. If the class is known,
    // it takes over the new declaration place and the passed object is deleted; callers must go on
    // with the returned pointer.
    if (SourceBrowserContainer *existing = m_root->findClass(container->qualifiedName())) {
        existing->setDeclarationLine(container->declarationLine());
        existing->setDeclarationFile(container->declarationFile());
        existing->setScope(container->scope());
        delete container;
        container = existing;
    } else {
        m_root->add(container);
    }
    // A class in a namespace is listed there as well as in the root, unless that namespace already
    // has this very object. A context without a qualified name gets no entry.
    if (context != m_root && !context->qualifiedName().isEmpty() && context->findClass(container->name()) != container)
        context->add(container);
    return container;
}

void SourceBrowserCParser::readClassRest(SourceBrowserContainer *container)
{
    if (m_token == ':')
        parseBaseClasses(container);
    if (m_token == '{')
        parseClassBody(container);
    // Closes the scopeBegin the caller sent, also when no body was read, so the events stay
    // paired.
    m_events->scopeEnd();
}

void SourceBrowserCParser::parseClassDefinition(SourceBrowserContainer *context)
{
    SourceBrowserContainer *container = parseClassHead();
    if (!container)
        return;
    m_events->scopeBegin(SourceBrowserObject::Class, container->name(), container->name(), QString(),
                         container->declarationLine());
    container->setScope(context->qualifiedName());
    container = fileClass(container, context);
    readClassRest(container);
}

void SourceBrowserCParser::parseBaseClasses(SourceBrowserContainer *container)
{
    while (m_token != '{' && m_token != TokenEnd) {
        // Steps over the colon or comma in front of the next base. "public A, B<int>" thus gives A
        // with public access and B<int> with the private default.
        nextToken();
        if (m_token == TokenVirtual)
            nextToken();
        int access = TokenPrivate;
        if (m_token == TokenPublic || m_token == TokenProtected || m_token == TokenPrivate) {
            access = m_token;
            nextToken();
        }
        QString name;
        while (m_token != ',' && m_token != '{' && m_token != TokenEnd) {
            if (m_token == '<') {
                name += readTemplateArguments();
                // If the arguments did not end on >, the current token has not been used yet and
                // must be looked at again instead of being stepped over.
                if (m_token != '>')
                    continue;
            } else {
                name += currentText();
            }
            nextToken();
        }
        container->addBaseClass(new SourceBrowserBaseClass{name, access});
    }
}

void SourceBrowserCParser::parseClassBody(SourceBrowserContainer *container)
{
    // The comment is claimed while the token is still on the opening brace, before members bring
    // comments of their own.
    if (commentBelongsToDeclaration(container))
        container->setComment(m_tokenizer->pendingComment());
    if (!enterScope())
        return;
    NestingLevel level(m_nesting);
    // A nested class runs through this function too and changes m_access, so the outer value is
    // kept and restored; members after the nested class get the right access.
    const int savedAccess = m_access;
    m_access = SourceBrowserObject::Private;
    for (;;) {
        nextToken();
        m_declarationLine = currentLine();
        // These macros look like function declarations, so their tokens are dropped up to the
        // closing parenthesis.
        if (m_token == TokenIdentifier &&
            (m_tokenizer->wordText() == QLatin1String("Q_PROPERTY") || m_tokenizer->wordText() == QLatin1String("Q_ENUM") ||
             m_tokenizer->wordText() == QLatin1String("Q_OVERRIDE"))) {
            nextToken();
            while (m_token != ')' && m_token != TokenEnd)
                nextToken();
            continue;
        }
        if (isSpecifierKeyword()) {
            const bool staticWord = m_token == TokenStatic || m_token == TokenRegister;
            parseSpecifierDeclaration(container);
            if (!staticWord)
                m_isStatic = false;
        } else if (!parseMember(container)) {
            break;
        }
    }
    m_access = savedAccess;
}

// Reads one member and returns false only at the closing brace or the end of the file, which ends
// the loop in parseClassBody. Tokens it does not know return true and are passed over.
bool SourceBrowserCParser::parseMember(SourceBrowserContainer *container)
{
    switch (m_token) {
    case '}':
        container->setDeclarationEndLine(currentLine());
        return false;
    case TokenEnd:
        return false;
    case '{':
        // An anonymous union's or an inline block's braces must not end the class.
        skipBalanced();
        return true;
    case TokenClass:
    case TokenStruct: {
        SourceBrowserContainer *nested = parseClassHead();
        if (!nested)
            return true;
        nested->setScope(container->qualifiedName());
        m_events->scopeBegin(SourceBrowserObject::Class, nested->name(), nested->name(), nested->scope(),
                             nested->declarationLine());
        // Giving the root as context makes fileClass file the class in the root only; the lines
        // below list it in the enclosing class if it is not there yet.
        nested = fileClass(nested, m_root);
        if (container->findClass(nested->name()) != nested)
            container->add(nested);
        readClassRest(nested);
        return true;
    }
    case TokenPublic:
    case TokenProtected:
    case TokenPrivate:
        m_access = m_token == TokenPublic      ? SourceBrowserObject::Public
                   : m_token == TokenProtected ? SourceBrowserObject::Protected
                                               : SourceBrowserObject::Private;
        m_events->accessChanged(m_access, currentLine());
        return true;
    case TokenConst:
    case TokenIdentifier:
        parseDeclarator(container);
        m_isStatic = false;
        return true;
    case TokenVirtual: {
        nextToken();
        SourceBrowserMethod *function = parseVirtualFunction();
        if (!function)
            return true;
        // The same function may already be known with a definition place. That place is copied to
        // the new object before the old one is removed, or it would be lost.
        if (SourceBrowserMethod *old = container->findMethod(function)) {
            function->setDefinitionFile(old->definitionFile());
            function->setDefinitionLine(old->definitionLine());
            function->setDefinitionEndLine(old->definitionEndLine());
            container->removeMethod(old);
        }
        function->setVirtual(true);
        container->add(function);
        return true;
    }
    default:
        return true;
    }
}

// Reads what follows a struct or union keyword. Tokens are collected until a brace, which leads to
// parseStructBody, or a semicolon, which makes it a variable or typedef of the given kind. Only a
// struct with a body and a name is returned; it is already in the context, so the caller must not
// delete it.
SourceBrowserContainer *SourceBrowserCParser::parseStructDeclaration(SourceBrowserContainer *context, int bodilessKind)
{
    m_declarationLine = currentLine();
    for (;;) {
        nextToken();
        if (m_token == '{')
            return parseStructBody(context);
        if (m_token == ';' || m_token == TokenEnd)
            break;
        append();
    }
    auto *variable = new SourceBrowserVariable(bodilessKind);
    newObject(variable);
    splitDeclarator(variable);
    // The tokens still pending after the split are put in front of the type text.
    variable->setType(joinTokens() + variable->type());
    m_events->declared(bodilessKind, variable->name(), QString(), m_declarationLine);
    if (variable->name().isEmpty())
        delete variable;
    else
        context->add(variable);
    clearTokens();
    return nullptr;
}

SourceBrowserContainer *SourceBrowserCParser::parseStructBody(SourceBrowserContainer *context)
{
    auto *structure = new SourceBrowserContainer(SourceBrowserObject::Struct);
    newObject(structure);
    structure->setParent(context);
    structure->setDeclarationLine(m_declarationLine);
    structure->setDeclarationFile(m_fileName);
    structure->setDefinitionFile(m_fileName);
    if (!context->qualifiedName().isEmpty())
        structure->setScope(context->qualifiedName());
    m_events->scopeBegin(SourceBrowserObject::Struct, QString(), QStringLiteral("struct"), QString(),
                         m_tokenizer->lineNumber());
    // The tag is only a first choice. A name after the closing brace replaces it below, so
    // "typedef struct tag { int x; } Point;" is filed as Point.
    if (!m_pendingTokens.isEmpty() && m_pendingTokens.last().code == TokenIdentifier)
        structure->setName(m_pendingTokens.last().text);
    clearTokens();
    if (enterScope()) {
        NestingLevel level(m_nesting);
        nextToken();
        parseStructMembers(structure);
    }
    // Moves past the closing brace, where the name may follow. This also holds when the body was
    // skipped at the nesting limit.
    nextToken();
    structure->setDeclarationEndLine(currentLine());
    m_events->scopeEnd();
    if (m_token == TokenIdentifier) {
        structure->setName(m_tokenizer->wordText());
        m_events->declared(SourceBrowserObject::Struct, structure->name(), QString(), currentLine());
    }
    if (commentBelongsToDeclaration(structure))
        structure->setComment(m_tokenizer->pendingComment());
    // A struct with neither tag nor trailing name cannot be found by name, so it is deleted and
    // the caller gets null.
    if (structure->name().isEmpty()) {
        delete structure;
        return nullptr;
    }
    context->add(structure);
    return structure;
}

void SourceBrowserCParser::parseStructMembers(SourceBrowserContainer *container)
{
    const int savedAccess = m_access;
    // Struct members start out public, whereas parseClassBody starts with private. The outer
    // access is restored at the end.
    m_access = SourceBrowserObject::Public;
    while (m_token != '}' && m_token != TokenEnd) {
        m_declarationLine = currentLine();
        if (m_token == TokenStruct || m_token == TokenUnion)
            parseStructDeclaration(container, SourceBrowserObject::Variable);
        else if (m_token == TokenConst || m_token == TokenVolatile || m_token == TokenIdentifier)
            parseDeclarator(container);
        else if (m_token == TokenEnum)
            delete parseEnum();
        else
            error(m_fileName, m_declarationLine + 1, QStringLiteral("Bad struct declaration"));
        m_isStatic = false;
        // A member can end with the token already on the brace that closes this struct. Stepping
        // on would miss it and read the code behind the struct as members.
        if (m_token != '}')
            nextToken();
    }
    m_access = savedAccess;
}
