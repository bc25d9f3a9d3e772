// The token operations of SourceBrowserCParser and its analysis of declarators: a declaration's
// tokens are collected, then taken apart from the end (name, array brackets, a function pointer's
// parameter list), and what is left in front is the base type.
#include "SourceBrowserCParser.h"
#include "SourceBrowserContainer.h"
#include "SourceBrowserEventInterface.h"
#include "SourceBrowserTokenizer.h"

namespace {
// A word of this kind is followed by a group that belongs to it. nextToken drops the word together
// with that group, so neither reaches the declarator analysis.
bool isGroupWord(const QString &word)
{
    return word == QLatin1String("__interrupt") || word == QLatin1String("__zrt_interrupt") ||
           word == QLatin1String("__attribute__") || word == QLatin1String("asm") || word == QLatin1String("__asm");
}

// These words stand alone, so nextToken drops the word itself and owes no group for it. A "("
// right after one is still read as part of the declaration.
bool isDroppedWord(const QString &word)
{
    return word == QLatin1String("__monitor") || word == QLatin1String("__toplevel") || word == QLatin1String("__packed");
}

// Keywords that only begin a declaration (or a class member): words in front of them are macros.
bool beginsDeclaration(int code)
{
    switch (code) {
    case TokenClass: case TokenStruct: case TokenUnion: case TokenEnum: case TokenTypedef: case TokenNamespace:
    case TokenTemplate: case TokenExtern: case TokenUsing: case TokenStatic: case TokenVirtual: case TokenFriend:
    case TokenPublic: case TokenProtected: case TokenPrivate:
        return true;
    default:
        return false;
    }
}

// Upper case, digits and underscores, with at least one letter: how macros are named.
bool isMacroLikeWord(const QString &word)
{
    bool letter = false;
    for (const QChar c : word) {
        if (c.isLower())
            return false;
        letter = letter || c.isLetter();
    }
    // A word of underscores and digits alone, such as _1, has no lower-case letter either, so the
    // letter is asked for separately.
    return letter;
}

// Anything but "{" and "[" gives ")", so the caller must have checked that it holds an opener, as
// skipBalanced does.
int closerOf(int opener)
{
    return opener == '{' ? '}' : opener == '[' ? ']' : ')';
}
}

// Gives the spelling of a token for types and names. Codes 32 to 255 are the characters
// themselves; of the others only identifiers, const, volatile, "..." and "::" have a text.
// Keywords and numbers give an empty string, so they leave no word in a joined type.
QString SourceBrowserCParser::tokenText(int code, const QString &text)
{
    if (code >= 32 && code <= 255)
        return QString(QChar(code));
    switch (code) {
    case TokenConst:
        return QStringLiteral("const");
    case TokenVolatile:
        return QStringLiteral("volatile");
    case TokenEllipsis:
        return QStringLiteral("...");
    case TokenScope:
        return QStringLiteral("::");
    case TokenIdentifier:
        return text;
    default:
        return QString();
    }
}

// The tokenizer's word is used for identifiers only; for any other token the text comes from the
// code, so that a word read earlier cannot slip in.
QString SourceBrowserCParser::currentText() const
{
    return m_token == TokenIdentifier ? m_tokenizer->wordText() : tokenText(m_token, QString());
}

// Turns the collected tokens into text and empties the list, so a second call returns an empty
// string. Each token is followed by a space: const, char and "*" give "const char * ".
// finishVariable relies on that last space when it takes the length as the name's position.
QString SourceBrowserCParser::joinTokens()
{
    QString text;
    for (const PendingToken &pending : m_pendingTokens)
        text += tokenText(pending.code, pending.text) + QLatin1Char(' ');
    m_pendingTokens.clear();
    return text;
}

// Moves m_token to the next token that matters to the grammar. For __attribute__((packed)) int the
// word raises groupsOwed to 1, the "(" that follows is skipped to its ")" and the count falls to
// 0, and the loop then returns with int. The count is local: if another token stands between the
// word and its group, that token is returned and the group is no longer owed.
void SourceBrowserCParser::nextToken()
{
    // Each attribute-like word owes one parenthesised group, skipped when it follows.
    int groupsOwed = 0;
    for (;;) {
        m_token = m_tokenizer->readToken();
        if (m_token == TokenIdentifier) {
            const QString &word = m_tokenizer->wordText();
            if (isGroupWord(word)) {
                ++groupsOwed;
                continue;
            }
            if (isDroppedWord(word))
                continue;
        }
        if (groupsOwed > 0 && skipBalanced()) {
            --groupsOwed;
            continue;
        }
        return;
    }
}

// "=" is not among these tokens, since a default value still belongs to the declarator;
// parseVariable handles it itself.
bool SourceBrowserCParser::isDeclaratorEnd() const
{
    return m_token == TokenEnd || m_token == ')' || m_token == ',' || m_token == ';';
}

bool SourceBrowserCParser::isSpecifierKeyword() const
{
    switch (m_token) {
    case TokenExtern: case TokenRegister: case TokenStatic: case TokenEnum: case TokenTypedef: case TokenTemplate:
    case TokenThrow:
        return true;
    default:
        return false;
    }
}

// Returns false and reads nothing unless m_token is an opening bracket. Otherwise it ends on the
// matching closer, not behind it, so the caller has to read on. Only brackets of the opener's own
// kind are counted. The end of the input also gives true, with m_token at TokenEnd.
bool SourceBrowserCParser::skipBalanced()
{
    if (m_token != '{' && m_token != '[' && m_token != '(')
        return false;
    const int opener = m_token;
    const int closer = closerOf(opener);
    m_tokenizer->setSkipping(true);
    int depth = 1;
    while (depth > 0) {
        // Reads from the tokenizer directly, since nextToken itself calls this method and would
        // skip groups within the group.
        m_token = m_tokenizer->readToken();
        if (m_token == TokenEnd)
            break;
        if (m_token == opener)
            ++depth;
        else if (m_token == closer)
            --depth;
    }
    // Both ways out of the loop pass here, so skipping mode does not stay on after an unclosed
    // group.
    m_tokenizer->setSkipping(false);
    return true;
}

// From a token inside a parenthesised group whose "(" has been read, up to the ")" that closes it.
void SourceBrowserCParser::skipRestOfGroup()
{
    // The current token is examined before another is read, so an empty group returns at once with
    // m_token on its ")".
    for (int depth = 1; m_token != TokenEnd; nextToken()) {
        if (m_token == '(')
            ++depth;
        else if (m_token == ')' && --depth == 0)
            return;
    }
}

// Stops on the first ")" and does not count nested ones, unlike skipRestOfGroup. It does not move
// if m_token is already there.
void SourceBrowserCParser::skipToCloseParenthesis()
{
    while (m_token != TokenEnd && m_token != ')')
        nextToken();
}

// Steps over an optional name and then a braced body. With a body, m_token ends on its "}";
// without one, it stays on the token found in place of the "{".
void SourceBrowserCParser::skipToBody()
{
    nextToken();
    if (m_token == TokenIdentifier)
        nextToken();
    if (m_token == '{')
        skipBalanced();
}

// Called with m_token on the "<", which is why the text and the depth start with it already
// counted. A balanced list leaves m_token on the closing ">"; any other token there tells the
// caller that this was no argument list.
QString SourceBrowserCParser::readTemplateArguments()
{
    QString text = QStringLiteral("<");
    int depth = 1;
    while (depth > 0) {
        nextToken();
        // No argument list holds these: an unbalanced "<" (a shift, a comparison) ends here.
        if (m_token == TokenEnd || m_token == ';' || m_token == '{' || m_token == '}')
            break;
        text += currentText();
        if (m_token == '<')
            ++depth;
        else if (m_token == '>')
            --depth;
        else if (m_token == ',')
            text += QLatin1Char(' ');
    }
    return text;
}

bool SourceBrowserCParser::commentBelongsToDeclaration(const SourceBrowserObject *object) const
{
    const int end = m_tokenizer->commentEndLine();
    const int distance = object->declarationLine() - end;
    return end >= 0 && (distance == 0 || distance == 1);
}

// The same test against the definition line. finishFunction sets just one of the two lines before
// it asks, so it must call the variant for the line it has set.
bool SourceBrowserCParser::commentBelongsToDefinition(const SourceBrowserObject *object) const
{
    const int end = m_tokenizer->commentEndLine();
    const int distance = object->definitionLine() - end;
    return end >= 0 && (distance == 0 || distance == 1);
}

// Takes tokens off the end of m_pendingTokens in the order suffix, name, and leaves the base type
// there for the caller to join. For void (*cb)(int) the name becomes cb, the type so far ")(int )
// ", and void, "(" and "*" remain.
void SourceBrowserCParser::splitDeclarator(SourceBrowserVariable *variable)
{
    QString suffix;
    const auto lastCode = [this] { return m_pendingTokens.isEmpty() ? -1 : m_pendingTokens.last().code; };
    // A trailing const or volatile would hide the ")", "]" or name that the steps below look for
    // at the end.
    while (lastCode() == TokenConst || lastCode() == TokenVolatile)
        m_pendingTokens.removeLast();
    if (lastCode() == ')') {
        // A function pointer's parameter list, up to the parenthesis that opens it.
        int depth = 0;
        int previous = 0;
        bool inBound = false;
        while (!m_pendingTokens.isEmpty()) {
            const PendingToken taken = m_pendingTokens.takeLast();
            // Inside an array bound of a parameter the tokens are dropped up to the "[", so a
            // parameter int[4] comes out with "[ ] " after its type.
            if (inBound) {
                if (taken.code == '[') {
                    inBound = false;
                    suffix.prepend(QLatin1String("[ "));
                }
                previous = taken.code;
                continue;
            }
            if (taken.code == ')')
                ++depth;
            else if (taken.code == '(')
                --depth;
            if (taken.code == '(') {
                // The list is walked backwards, so text is put in front each time. A void directly
                // before the ")" is left out, which gives (*f)(void) and (*f)() the same type.
                suffix.prepend(QLatin1Char('('));
            } else if (!(taken.code == TokenIdentifier && taken.text == QLatin1String("void") && previous == ')')) {
                suffix.prepend(tokenText(taken.code, taken.text) + QLatin1Char(' '));
                inBound = taken.code == ']';
            }
            previous = taken.code;
            if (depth == 0)
                break;
        }
        // This is the ")" that closes the "(*name" part. It moves into the suffix so that the name
        // becomes the last token.
        if (lastCode() == ')') {
            m_pendingTokens.removeLast();
            suffix.prepend(QLatin1Char(')'));
        }
    }
    // Each dimension is reduced to "[]" whatever its bound: int grid[3][4] gets the suffix "[][]".
    // For an array of function pointers this lands in front of the ")(" part, where the name will
    // go.
    while (lastCode() == ']') {
        int depth = 0;
        while (!m_pendingTokens.isEmpty()) {
            const int code = m_pendingTokens.takeLast().code;
            if (code == ']')
                ++depth;
            else if (code == '[' && --depth == 0)
                break;
        }
        suffix.prepend(QLatin1String("[]"));
    }
    // A number at the end is a bit field's width: for int flags : 3 the 3 and the ":" are removed,
    // so that flags is last.
    if (lastCode() == TokenNumber)
        while (!m_pendingTokens.isEmpty() && lastCode() != TokenIdentifier)
            m_pendingTokens.removeLast();
    // The last word is a name only if something that can end a type stands before it. In f(int)
    // nothing stands before int, and in std::string a "::" does, so the word goes back and the
    // variable stays unnamed.
    if (lastCode() == TokenIdentifier) {
        const PendingToken word = m_pendingTokens.takeLast();
        switch (lastCode()) {
        case TokenIdentifier: case '}': case '*': case ',': case TokenConst: case TokenVolatile: case '&':
        // After a template argument list the word is a name too, as in QList<int> values.
        case '>':
            variable->setName(word.text);
            break;
        default:
            m_pendingTokens.append(word);
            break;
        }
    }
    variable->setType(variable->type() + suffix);
    variable->setDeclarationFile(m_fileName);
    // Where the declaration began, for one that spans lines.
    variable->setDeclarationLine(m_declarationLine >= 0 ? m_declarationLine : currentLine());
    variable->setAccess(m_access);
}

// Collects one declarator from m_token up to ")", ",", ";" or the end of the input, and leaves
// m_token there. Tokens already pending count as its beginning, which is how parseDeclarator hands
// over a base type. Returns null when nothing was collected, as for an empty list; otherwise the
// caller owns the variable, which may have no name.
SourceBrowserVariable *SourceBrowserCParser::parseVariable(bool noEvent, int kind)
{
    bool seenAssignment = false;
    int angles = 0;
    for (;;) {
        // A comma inside a template argument list does not end the declarator.
        if (isDeclaratorEnd() && !(m_token == ',' && angles > 0)) {
            if (m_pendingTokens.isEmpty())
                return nullptr;
            auto *variable = new SourceBrowserVariable(kind);
            newObject(variable);
            finishVariable(variable, noEvent);
            variable->setDeclarationEndLine(currentLine());
            return variable;
        }
        if (m_token == '=') {
            seenAssignment = true;
        } else if (seenAssignment) {
            // A default value's groups are skipped whole, so its commas and parentheses end nothing.
            skipBalanced();
        } else if (m_token == '(') {
            // Must be worked out before the next token is read: a "(" after a word may open a
            // parameter list, but a "*" behind it still makes this a function pointer.
            const bool afterName = !m_pendingTokens.isEmpty() && m_pendingTokens.last().code == TokenIdentifier;
            nextToken();
            if (m_token != '*' && afterName) {
                // A function type's parameter list, as in typedef int handler_t(int): skipped whole.
                skipRestOfGroup();
            } else if (m_token != '*') {
                if (isDeclaratorEnd())
                    continue;
            } else {
                m_pendingTokens.append({QStringLiteral("("), '('});
                append();
                nextToken();
                if (m_token == TokenIdentifier) {
                    append();
                    nextToken();
                }
                while (m_token != ')' && m_token != ';' && m_token != TokenEnd) {
                    append();
                    nextToken();
                }
                // The ";" or the end of the input goes back to the top of the loop, which ends the
                // declarator there.
                if (m_token != ')')
                    continue;
                append();
                nextToken();
                // With no parameter list, as in int (*row)[4], the token just read is still to be
                // handled, so nothing more is read here.
                if (m_token != '(')
                    continue;
                int depth = 0;
                // The parameter list is copied with its commas, which keeps the test at the top of
                // the loop from ending the declarator in the middle of it. The loop leaves m_token
                // behind the closing ")".
                do {
                    if (m_token == '(')
                        ++depth;
                    else if (m_token == ')')
                        --depth;
                    append();
                    nextToken();
                } while (depth > 0 && m_token != TokenEnd);
                continue;
            }
        } else {
            // "<" counts as a template bracket only after a name or "::". In QMap<int, QString>
            // map the comma is met with angles at 1 and is collected like any other token.
            if (m_token == '<' && !m_pendingTokens.isEmpty() &&
                (m_pendingTokens.last().code == TokenIdentifier || m_pendingTokens.last().code == TokenScope))
                ++angles;
            else if (m_token == '>' && angles > 0)
                --angles;
            append();
        }
        nextToken();
    }
}

// Joins what splitDeclarator left with the suffix it found. The name position is the index in the
// type where the name belongs: void (*cb)(int) gives "void ( * " in front, so the type is "void (
// * )(int ) " and the position 9.
void SourceBrowserCParser::finishVariable(SourceBrowserVariable *variable, bool noEvent)
{
    splitDeclarator(variable);
    const QString rest = joinTokens();
    if (!rest.isEmpty()) {
        variable->setType(rest + variable->type());
        variable->setNamePosition(rest.length());
    } else {
        variable->setNamePosition(0);
    }
    if (!noEvent)
        m_events->declared(variable->kind(), variable->name(), QString(), variable->declarationLine());
    // The initialiser is passed over up to the semicolon, commas included.
    if (m_token == '=')
        while (m_token != ';' && m_token != TokenEnd)
            nextToken();
    // Input that ends before the declaration does leaves no usable variable. The empty name is the
    // sign for it: parseDeclarator deletes such a variable.
    if (m_token == TokenEnd)
        variable->setName(QString());
    else
        variable->setDeclarationEndLine(currentLine());
    if (commentBelongsToDeclaration(variable))
        variable->setComment(m_tokenizer->pendingComment());
}

// Takes a list apart from its last declarator to its first. For int a, *b, c the rounds yield c,
// then b with "* " as its type, then a, where the word int shows that the base type is reached.
// The base "int " is then put before each type. The variables are added in the order found, c
// first.
void SourceBrowserCParser::parseVariableList(SourceBrowserContainer *context)
{
    QList<SourceBrowserVariable *> declarators;
    bool first = false;
    while (!m_pendingTokens.isEmpty() && !first) {
        auto *variable = new SourceBrowserVariable(SourceBrowserObject::Variable);
        newObject(variable);
        splitDeclarator(variable);
        while (!m_pendingTokens.isEmpty()) {
            const int code = m_pendingTokens.last().code;
            // A word left after the name has been taken belongs to the base type that the
            // declarators share, so it must stay in the list for joinTokens.
            if (code == TokenIdentifier) {
                first = true;
                break;
            }
            const PendingToken taken = m_pendingTokens.takeLast();
            if (code == ',')
                break;
            variable->setType(tokenText(taken.code, taken.text) + QLatin1Char(' ') + variable->type());
        }
        variable->setDeclarationEndLine(currentLine());
        declarators.append(variable);
    }
    const QString base = joinTokens();
    for (SourceBrowserVariable *variable : declarators) {
        // A variable that got no name is deleted here; the others pass to the context.
        if (variable->name().isEmpty()) {
            delete variable;
            continue;
        }
        variable->setType(base + variable->type());
        context->add(variable);
    }
}

// Reads parameters until the token after one is not a comma, and leaves m_token on it. Each is
// parsed as a variable without an event, then copied into an argument and deleted. Only type, name
// and name position are carried over, so a default value is lost.
void SourceBrowserCParser::parseArguments(SourceBrowserMethod *function)
{
    for (;;) {
        if (SourceBrowserVariable *variable = parseVariable(true, SourceBrowserObject::Variable)) {
            auto *argument = new SourceBrowserArgument;
            if (!variable->name().isEmpty())
                argument->setName(variable->name());
            if (!variable->type().isEmpty())
                argument->setType(variable->type());
            argument->setNamePosition(variable->namePosition());
            if (argument->type() == QLatin1String("void"))
                delete argument;
            else
                function->addArgument(argument);
            delete variable;
        }
        if (m_token != ',')
            return;
        nextToken();
    }
}

// Takes the name off the end of the head and leaves the return type. For bool operator== the
// tokens behind the keyword are joined to "==" and the keyword goes too, leaving bool. For ~A only
// A is taken, so "~" stays behind and finishFunction makes it the type.
QString SourceBrowserCParser::takeFunctionName(bool isOperator)
{
    if (!isOperator) {
        if (m_pendingTokens.isEmpty())
            return QString();
        const PendingToken last = m_pendingTokens.takeLast();
        return tokenText(last.code, last.text);
    }
    QString name;
    while (!m_pendingTokens.isEmpty() && m_pendingTokens.last().code != TokenOperator) {
        const PendingToken last = m_pendingTokens.takeLast();
        name.prepend(tokenText(last.code, last.text));
    }
    if (!m_pendingTokens.isEmpty())
        m_pendingTokens.removeLast();
    return name;
}

// After the parameter list: qualifiers, exception specifications, attribute macros, "= 0" and the like
// up to the semicolon or the body, so that none of them is read as a declaration of its own.
// A function without a return type may be a macro invocation without its semicolon (Q_DISABLE_COPY(A)):
// there a word followed by anything but a group or the end of a declaration begins the next one.
void SourceBrowserCParser::skipFunctionTail(SourceBrowserMethod *function)
{
    const bool mayEndUnterminated = function->type().isEmpty();
    for (;;) {
        if (m_token == TokenConst) {
            function->setConst(true);
        } else if (m_token == TokenThrow) {
            skipToCloseParenthesis();
        } else if (m_token == TokenIdentifier) {
            const QString word = m_tokenizer->wordText();
            nextToken();
            if (mayEndUnterminated && m_token != '(' && m_token != ';' && m_token != ':' && m_token != '{' &&
                m_token != '=' && m_token != TokenEnd) {
                // Two tokens have been read too far. The later one goes back first, so that the
                // word is read before it again.
                m_tokenizer->pushBack(m_token, currentText());
                m_tokenizer->pushBack(TokenIdentifier, word);
                // With ")" here finishFunction sees neither an initialiser list nor a body and
                // treats this as a declaration without its semicolon.
                m_token = ')';
                return;
            }
            // The token after a plain word such as override has already been read, so the loop
            // examines it without reading another.
            if (m_token != '(')
                continue;
            skipBalanced();
        } else if (m_token == '=') {
            // Steps over the value after the "=", as in = 0; any other token is looked at again by
            // the loop.
            nextToken();
            if (m_token != TokenNumber && m_token != TokenIdentifier)
                continue;
        } else if (m_token != TokenVolatile && m_token != '&') {
            return;
        }
        nextToken();
    }
}

// A constructor's initialiser list, up to the body; the members' own brace initialisers are skipped.
void SourceBrowserCParser::skipInitialiserList()
{
    // The token before a "{" tells a member's initialiser from the body. In : m_a{1}, m_b(2) { the
    // first brace follows a name and is skipped, while the second follows a ")" and is the body.
    int previous = ':';
    while (m_token != TokenEnd) {
        if (m_token == '(' || (m_token == '{' && (previous == TokenIdentifier || previous == '>'))) {
            skipBalanced();
        } else if (m_token == '{') {
            return;
        }
        previous = m_token;
        nextToken();
    }
}

// Expects the head in m_pendingTokens and m_token on the "(" of the parameter list. It reads
// through the tail and any body, and ends on the closing "}", on ";" or at the end of the input.
// Either the definition's or the declaration's place is set, never both; addFunction can supply
// the other.
void SourceBrowserCParser::finishFunction(SourceBrowserMethod *function, bool isOperator, const QString &headerText)
{
    function->setName(takeFunctionName(isOperator));
    // The head must be emptied before the parameters are read, because parseVariable collects into
    // the same list and would take the return type as part of the first parameter.
    const QString rest = joinTokens();
    if (!rest.isEmpty())
        function->setType(rest);
    nextToken();
    if (m_token != ')' && m_token != ';')
        parseArguments(function);
    m_events->scopeBegin(SourceBrowserObject::Function, function->name(), function->declaration(0), headerText,
                         m_declarationLine);
    function->setAccess(m_access);
    function->setStatic(m_isStatic);
    if (m_token == ')')
        nextToken();
    skipFunctionTail(function);
    if (m_token == ':')
        skipInitialiserList();
    if (m_token == '{') {
        skipBalanced();
        function->setDefinitionLine(m_declarationLine);
        function->setDefinitionFile(m_fileName);
        // skipBalanced has stopped on the closing brace, so this is the line where the body ends.
        function->setDefinitionEndLine(currentLine());
        if (commentBelongsToDefinition(function))
            function->setComment(m_tokenizer->pendingComment());
    } else {
        function->setDeclarationFile(m_fileName);
        function->setDeclarationLine(m_declarationLine);
        function->setDeclarationEndLine(currentLine());
        if (commentBelongsToDeclaration(function))
            function->setComment(m_tokenizer->pendingComment());
        // A declaration without its semicolon: what follows begins the next one.
        if (m_token != ';' && m_token != TokenEnd) {
            m_tokenizer->pushBack(m_token, currentText());
            // Callers see an ordinary end of a declaration; parseMemberDefinition tests for this
            // ";".
            m_token = ';';
        }
    }
    m_events->scopeEnd();
}

// Reads a head up to its "(" and hands it to finishFunction. Returns null if a ";" or the end of
// the input comes first, or if no name is found; otherwise the caller owns the function.
SourceBrowserMethod *SourceBrowserCParser::parseVirtualFunction()
{
    auto function = std::make_unique<SourceBrowserMethod>();
    newObject(function.get());
    bool isOperator = false;
    for (;;) {
        if (m_token == TokenEnd || m_token == ';') {
            // Tokens left here would become the front of the next declaration.
            clearTokens();
            return nullptr;
        }
        // The first parenthesis after "operator" names the call operator.
        if (m_token == '(' && !(isOperator && m_pendingTokens.last().code == TokenOperator))
            break;
        if (m_token == TokenOperator)
            isOperator = true;
        append();
        nextToken();
    }
    finishFunction(function.get(), isOperator, QString());
    if (function->name().isEmpty())
        return nullptr;
    return function.release();
}

// Whether the head names a member of a class, as in A::f, A::~A, A::operator== or int A::count:
// a "::" right before the name, and not one inside a return type such as std::string.
bool SourceBrowserCParser::isQualifiedHead(bool operatorAfterScope) const
{
    // Behind operator the head ends in symbols, not in a name, so the tokens at its end cannot
    // show the "::". parseDeclarator notes it when it meets the keyword.
    if (operatorAfterScope)
        return true;
    const int count = m_pendingTokens.size();
    if (count >= 2 && m_pendingTokens[count - 1].code == TokenIdentifier)
        return m_pendingTokens[count - 2].code == TokenScope ||
               (count >= 3 && m_pendingTokens[count - 2].code == '~' && m_pendingTokens[count - 3].code == TokenScope);
    return false;
}

void SourceBrowserCParser::addFunction(SourceBrowserContainer *context, SourceBrowserMethod *function)
{
    // A function without a return type outside a class, or one not named after its class inside it,
    // is a macro invocation such as Q_DECLARE_TYPEINFO(...).
    const bool isClass = context->kind() == SourceBrowserObject::Class || context->kind() == SourceBrowserObject::Struct;
    if (function->name().isEmpty() ||
        (function->type().isEmpty() && (!isClass || function->name() != context->name()))) {
        delete function;
        return;
    }
    if (SourceBrowserMethod *old = context->findMethod(function)) {
        if (function->definitionLine() < 0 && old->definitionLine() >= 0) {
            function->setDefinitionFile(old->definitionFile());
            function->setDefinitionLine(old->definitionLine());
            function->setDefinitionEndLine(old->definitionEndLine());
        }
        if (function->declarationLine() < 0 && old->declarationLine() >= 0) {
            function->setDeclarationFile(old->declarationFile());
            function->setDeclarationLine(old->declarationLine());
            function->setDeclarationEndLine(old->declarationEndLine());
        }
        if (function->comment().isEmpty())
            function->setComment(old->comment());
        context->removeMethod(old);
    }
    context->add(function);
}

// Collects a head until "(", ";" or "=" and then decides what it declares: a member defined
// outside its class, a function pointer, a function, a list of variables or a single one. A path
// that gives up empties the pending tokens first, so that they do not run into the next
// declaration.
void SourceBrowserCParser::parseDeclarator(SourceBrowserContainer *context)
{
    bool operatorMode = false;
    bool seenComma = false;
    bool operatorAfterScope = false;
    // Inside an array bound "<" is a comparison or a shift, never a template argument list.
    int brackets = 0;
    // The line and the look of the first word are kept now, because the next read replaces both in
    // the tokenizer.
    const int firstLine = m_tokenizer->tokenLine();
    const bool firstLooksLikeMacro = m_token == TokenIdentifier && isMacroLikeWord(m_tokenizer->wordText());
    append();
    for (;;) {
        nextToken();
        if (m_token == TokenEnd) {
            clearTokens();
            return;
        }
        if (firstLooksLikeMacro && m_pendingTokens.size() == 1 && m_tokenizer->tokenLine() > firstLine &&
            (m_token == TokenIdentifier || m_token == TokenConst || beginsDeclaration(m_token))) {
            // An upper-case word alone on its line before a declaration is a macro (_BEGIN_STD_C).
            clearTokens();
            m_tokenizer->pushBack(m_token, currentText());
            return;
        }
        // This comes before the tests below because an operator's symbols would trigger them: the
        // "=" of operator= would end the head, and the "<" of operator< would start a template
        // argument list.
        if (operatorMode) {
            if (m_token == '(' && m_pendingTokens.last().code != TokenOperator)
                break;
            append();
            continue;
        }
        if (m_token == '(') {
            if (isQualifiedHead(operatorAfterScope))
                break;
            nextToken();
            // Only a word followed by two opening parentheses is taken for an attribute macro.
            // Otherwise the token read ahead goes back and m_token is set to "(" again, so the
            // code after the loop finds the parenthesis unread past.
            if (m_token != '(' || m_pendingTokens.isEmpty() || m_pendingTokens.last().code != TokenIdentifier) {
                m_tokenizer->pushBack(m_token, currentText());
                m_token = '(';
                break;
            }
            // An attribute macro, as in char *__nonnull ((1)) basename (const char *): the word and
            // its group go, and the head reads on.
            m_pendingTokens.removeLast();
            // m_token is on the inner "(" here and the outer one has been read, so for ((1)) the
            // depth runs 1, 2, 1, 0 and m_token ends on the outer ")".
            skipRestOfGroup();
            continue;
        }
        if (m_token == ';' || m_token == '=')
            break;
        if (beginsDeclaration(m_token) &&
            std::all_of(m_pendingTokens.begin(), m_pendingTokens.end(),
                        [](const PendingToken &pending) { return pending.code == TokenIdentifier; })) {
            // The words so far were macros (QT_BEGIN_NAMESPACE, _BEGIN_STD_C): the keyword starts over.
            clearTokens();
            m_tokenizer->pushBack(m_token, m_tokenizer->wordText());
            return;
        }
        if (m_token == ',') {
            seenComma = true;
        } else if (m_token == TokenOperator) {
            operatorMode = true;
            // Has to be noted before the keyword is appended below, which would make operator the
            // last token.
            operatorAfterScope = !m_pendingTokens.isEmpty() && m_pendingTokens.last().code == TokenScope;
        } else if (m_token == '[') {
            ++brackets;
        } else if (m_token == ']') {
            // An unmatched "]" must not take the count below 0, or a later "<" would no longer be
            // seen as a template bracket.
            brackets = qMax(0, brackets - 1);
        } else if (m_token == '<' && brackets == 0) {
            // The returned text is not used and the arguments never enter the pending tokens.
            // Their commas therefore do not set seenComma, and QMap<int, int> map is not taken for
            // a list of two variables.
            readTemplateArguments();
            if (m_token != '>')
                break;
            continue;
        }
        append();
    }
    if (m_token != '(' && m_token != ';' && m_token != '=') {
        clearTokens();
        return;
    }
    const bool qualified = isQualifiedHead(operatorAfterScope);
    if (m_token == '(') {
        if (qualified) {
            parseMemberDefinition(operatorMode, context);
            return;
        }
        // The token after the parenthesis decides between a function pointer and a function.
        nextToken();
        if (m_token == '*') {
            // Tokens pushed back come out in reverse order, so "*" goes first and "(" is read
            // next. parseVariable then starts on the "(" with the base type still pending.
            m_tokenizer->pushBack('*', QString());
            m_tokenizer->pushBack('(', QString());
            nextToken();
            SourceBrowserVariable *pointer = parseVariable(false, SourceBrowserObject::Variable);
            if (pointer && !pointer->name().isEmpty())
                context->add(pointer);
            else
                delete pointer;
            return;
        }
        // finishFunction needs m_token on the "(", so the token read ahead is returned and the
        // parenthesis is read once more.
        m_tokenizer->pushBack(m_token, currentText());
        m_tokenizer->pushBack('(', QString());
        nextToken();
        auto *function = new SourceBrowserMethod;
        newObject(function);
        finishFunction(function, operatorMode, QString());
        addFunction(context, function);
        return;
    }
    // A static member defined outside its class, as in int A::count = 3, adds no variable to the
    // context.
    if (qualified) {
        clearTokens();
        return;
    }
    if (seenComma) {
        parseVariableList(context);
        return;
    }
    auto *variable = new SourceBrowserVariable(SourceBrowserObject::Variable);
    newObject(variable);
    finishVariable(variable, false);
    // No name means the head was no variable declaration or the input ended within it.
    if (variable->name().isEmpty())
        delete variable;
    else
        context->add(variable);
}

// Records where a member function is defined, on the method its class already holds. The head int
// A::B::f is taken apart from the end: f is the name, B and then A make the class name A.B, and
// int stays pending as the return type.
void SourceBrowserCParser::parseMemberDefinition(bool isOperator, SourceBrowserContainer *context)
{
    // Taken while m_token is still on the "(", since finishFunction reads on past the body.
    const int line = m_tokenizer->tokenLine();
    SourceBrowserMethod temporary;
    newObject(&temporary);
    const QString name = takeFunctionName(isOperator);
    QString className;
    // Drops what stands between the name and the "::", such as the "~" of A::~A or the keyword of
    // an operator.
    while (!m_pendingTokens.isEmpty() && m_pendingTokens.last().code != TokenScope)
        m_pendingTokens.removeLast();
    if (!m_pendingTokens.isEmpty()) {
        m_pendingTokens.removeLast();
        if (!m_pendingTokens.isEmpty()) {
            const PendingToken owner = m_pendingTokens.takeLast();
            className = tokenText(owner.code, owner.text);
        }
        while (!m_pendingTokens.isEmpty() && m_pendingTokens.last().code == TokenScope) {
            m_pendingTokens.removeLast();
            if (!m_pendingTokens.isEmpty()) {
                const PendingToken owner = m_pendingTokens.takeLast();
                className = tokenText(owner.code, owner.text) + QLatin1Char('.') + className;
            }
        }
    }
    // The name goes back as a single identifier, so finishFunction finds it as an ordinary last
    // token. That is why it is told false even for an operator.
    m_pendingTokens.append({name, TokenIdentifier});
    finishFunction(&temporary, false, className);
    // Without a body there is no definition to record.
    if (m_token == ';')
        return;
    // The name is tried first as written and then within the surrounding scope: inside namespace
    // N, a definition of A::f looks for A and then for N.A.
    SourceBrowserContainer *owner = m_root->findClass(className);
    if (!owner && !context->qualifiedName().isEmpty())
        owner = m_root->findClass(context->qualifiedName() + QLatin1Char('.') + className);
    if (!owner) {
        error(m_fileName, line, QLatin1String("Class ") + className + QLatin1String(" not found"));
        return;
    }
    // The temporary serves only as the key for this search. It lives on the stack and must not be
    // added to a container.
    SourceBrowserMethod *method = owner->findMethod(&temporary);
    if (!method) {
        error(m_fileName, line, QLatin1String("Method ") + name + QLatin1String(" not found in class ") + className);
        return;
    }
    owner->setDefinitionFile(m_fileName);
    method->setDefinitionFile(m_fileName);
    method->setDefinitionLine(line - 1);
    method->setDefinitionEndLine(currentLine());
}
