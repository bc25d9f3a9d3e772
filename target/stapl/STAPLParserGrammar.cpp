// The recursive-descent half of the STAPL player: tokens to the program tree.
#include "BuildLog.h"
#include "STAPLDataBlock.h"
#include "STAPLParser.h"
#include "STAPLProcedure.h"
#include "STAPLRunState.h"
#include "STAPLToken.h"

using namespace STAPLToken;

namespace {
// Decides where parseStatementList stops. Closing words such as END, WEND, UNTIL, NEXT and ENDPROC
// are not in the list, so they end it and are left for the caller to expect.
bool startsStatement(unsigned token)
{
    switch (token) {
    case Identifier: case Boolean: case Call: case DrScan: case DrStop: case Exit: case For: case Goto:
    case If: case Integer: case IrScan: case IrStop: case PostDr: case PostIr: case PreDr: case PreIr:
    case Print: case State: case Wait: case Begin: case While: case Repeat:
        return true;
    default:
        return false;
    }
}

// Ends a level of parser recursion however its function returns.
class NestingExit
{
public:
    // Build one only after enterNesting has returned true; on failure that function has already
    // taken its own count back.
    explicit NestingExit(int &depth) : depth(depth) {}
    ~NestingExit() { --depth; }

private:
    int &depth;
};

bool isStopState(unsigned token)
{
    return token == Reset || token == Idle || token == DrPause || token == IrPause;
}

// Binary operators by precedence level, loosest (11) first.
bool isOperatorOfLevel(unsigned token, int level)
{
    // Levels 1 and 0, the unary operators and primaries, are handled by parseExpressionLevel
    // itself.
    switch (level) {
    case 11: return token == LogicalOr;
    case 10: return token == LogicalAnd;
    case 9: return token == BitOr;
    case 8: return token == ExclusiveOr;
    case 7: return token == BitAnd;
    case 6: return token == Equal || token == NotEqual;
    case 5: return token == Less || token == LessEqual || token == Greater || token == GreaterEqual;
    case 4: return token == ShiftLeft || token == ShiftRight;
    case 3: return token == Plus || token == Minus;
    case 2: return token == Multiply || token == Divide || token == Remainder;
    default: return false;
    }
}
} // namespace

// Null children are stored too, because readers find children by position. The height is taken
// from each child as it is now, so a child must be complete before it is attached: growth added to
// it later would not reach the parent.
STAPLTree *STAPLParser::attach(STAPLTree *node, std::initializer_list<STAPLTree *> children)
{
    for (STAPLTree *child : children) {
        node->children.append(child);
        if (child && child->height >= node->height)
            node->height = child->height + 1;
    }
    // Checking and running walk the tree recursively, so its depth is bounded here.
    if (node->height > MaximumTreeHeight && !reportedTooDeep) {
        // Parsing goes on after this one report, but the error keeps the tree from being checked
        // or run. Long chains such as 1 + 1 + 1 arrive here without deep parser recursion, because
        // each operator adds one to the height.
        reportedTooDeep = true;
        reportError(QStringLiteral("expression or statement nested too deeply"));
    }
    return node;
}

bool STAPLParser::enterNesting()
{
    // The 200th level is accepted; the 201st is refused and the count goes back to 200, so the
    // caller returns without a NestingExit.
    if (++nesting <= MaximumNesting)
        return true;
    // The parser recurses at each level, so the rest of a text this deep is given up.
    --nesting;
    reportError(QStringLiteral("expression or statement nested too deeply"));
    // Moving to the end of the text makes the loops of the enclosing parse functions stop at once,
    // because EndOfText starts no statement and is no operator.
    position = source.size();
    currentChar = 0;
    token = EndOfText;
    return false;
}

// Builds an Action node with one child per listed procedure. Without a name the action is dropped,
// and parseTopLevel steps over what is left of it.
STAPLTree *STAPLParser::parseAction()
{
    QString name;
    if (!expectText(Identifier, name))
        return nullptr;
    STAPLTree *action = makeNode(Action, name);
    accept(String);
    expect(Assign);
    for (;;) {
        QString entry;
        expectText(Identifier, entry);
        // RECOMMENDED is stored as Optional, so the tree does not tell the two apart.
        const int mark = (accept(Optional) || accept(Recommended)) ? Optional : Required;
        if (!entry.isNull())
            attach(action, {makeNode(mark, entry)});
        if (accept(Semicolon))
            break;
        if (accept(Comma))
            continue;
        reportError(QStringLiteral("',' expected"));
        reportError(QStringLiteral("identifier or ';' expected"));
        // Leaves the rest of the list unread; parseTopLevel reports and skips its tokens until the
        // next item begins.
        break;
    }
    return action;
}

STAPLTree *STAPLParser::parseDataBlock()
{
    QString name;
    const bool named = expectText(Identifier, name);
    if (named)
        log()->addMessage(QStringLiteral("Parsing data block '%1'").arg(name));
    // The block is parsed even without a name so that errors inside it are still found. The run
    // state owns it, so returning null below does not leak it.
    auto *block = STAPLRunState::instance().adopt(new STAPLDataBlock(name));
    expect(Semicolon);
    while (token == Boolean || token == Integer) {
        const int kind = int(token);
        nextToken();
        // Takes the declaration and its initialiser out of their StatementList, so that importUses
        // finds the variables as direct children of the block.
        block->children += parseDeclaration(kind)->children;
    }
    expect(EndData);
    expect(Semicolon);
    return named ? block : nullptr;
}

STAPLTree *STAPLParser::parseProcedure()
{
    QString name;
    const bool named = expectText(Identifier, name);
    if (named)
        log()->addMessage(QStringLiteral("Parsing procedure '%1'").arg(name));
    auto *procedure = STAPLRunState::instance().adopt(new STAPLProcedure(name));
    STAPLTree *uses = nullptr;
    if (accept(Uses)) {
        do {
            QString used;
            // Each name becomes the new head with the previous chain as its child, so the chain
            // runs from the last name to the first.
            if (expectText(Identifier, used))
                uses = attach(makeNode(Uses, used), {uses});
        } while (accept(Comma));
    }
    expect(Semicolon);
    STAPLTree *body = parseStatementList();
    expect(EndProc);
    expect(Semicolon);
    // Both positions are filled even when null: child 0 is USES, child 1 the body.
    attach(procedure, {uses, body});
    return named ? procedure : nullptr;
}

// Returns null for an empty body, so users of a body must accept null. Each pass consumes at least
// the keyword, or finds the text abandoned by enterNesting, so the loop ends.
STAPLTree *STAPLParser::parseStatementList()
{
    STAPLTree *list = nullptr;
    while (startsStatement(token)) {
        if (!list)
            list = makeNode(StatementList);
        attach(list, {parseStatement()});
    }
    return list;
}

STAPLTree *STAPLParser::parseStatement()
{
    if (!enterNesting())
        return nullptr;
    NestingExit leave(nesting);
    const unsigned keyword = token;
    // A nested statement overwrites this, so the functions that need it build their node from it
    // before parsing anything else.
    statementKeyword = int(keyword);
    // An identifier stays current because its text is still needed; nextToken would replace it.
    if (keyword != Identifier)
        nextToken();
    STAPLTree *node = nullptr;
    switch (keyword) {
    case Identifier: {
        const QString name = tokenText;
        nextToken();
        // The token after the name tells a label from an assignment. A label takes no semicolon,
        // and the statement after it is parsed on its own.
        if (accept(Colon)) {
            node = makeNode(Label, name);
            break;
        }
        STAPLTree *target = makeNode(Identifier, name);
        if (accept(LeftBracket))
            target = parseIndexSuffix(target);
        expect(Assign);
        STAPLTree *value = parseExpression();
        expect(Semicolon);
        node = attach(makeNode(Assignment), {target, value});
        break;
    }
    case Boolean:
    case Integer:
        node = parseDeclaration(int(keyword));
        break;
    case Wait: node = parseWait(); break;
    case Push:
    case Pop: break;
    case Call: node = parseCall(); break;
    case Goto: node = parseGoto(); break;
    case Exit: node = parseExit(); break;
    case If: node = parseIf(); break;
    case While: node = parseWhile(); break;
    case Repeat: node = parseRepeat(); break;
    case For: node = parseFor(); break;
    case Begin: node = parseBlock(); break;
    case Print: node = parsePrint(); break;
    case IrScan:
    case DrScan: node = parseScan(); break;
    case IrStop:
    case DrStop: node = parseStopState(); break;
    case State: node = parseState(); break;
    case PreDr:
    case PreIr:
    case PostDr:
    case PostIr: node = parsePadding(); break;
    default:
        reportError(QStringLiteral("bad statement"));
        // This is reached, for example, when THEN is followed by something that starts no
        // statement. If that was the semicolon itself it is already consumed, and skipping to the
        // next one would swallow a good statement.
        if (keyword != Semicolon)
            skipPast(Semicolon);
        break;
    }
    return node;
}

STAPLTree *STAPLParser::parseBlock()
{
    STAPLTree *list = parseStatementList();
    expect(End);
    expect(Semicolon);
    return list;
}

// The semicolon belongs to the inner statement, so ELSE comes after it, as in IF a THEN x = 1;
// ELSE x = 2; and in nested IFs it goes to the innermost. The third child is null without ELSE,
// and an empty BEGIN block makes its branch null too.
STAPLTree *STAPLParser::parseIf()
{
    STAPLTree *condition = parseExpression();
    expect(Then);
    STAPLTree *then = parseStatement();
    STAPLTree *otherwise = accept(Else) ? parseStatement() : nullptr;
    return attach(makeNode(If), {condition, then, otherwise});
}

STAPLTree *STAPLParser::parseWhile()
{
    STAPLTree *condition = parseExpression();
    expect(Semicolon);
    STAPLTree *body = parseStatementList();
    expect(Wend);
    expect(Semicolon);
    return attach(makeNode(While), {condition, body});
}

STAPLTree *STAPLParser::parseRepeat()
{
    expect(Semicolon);
    STAPLTree *body = parseStatementList();
    expect(Until);
    STAPLTree *condition = parseExpression();
    expect(Semicolon);
    // The body comes first here, the reverse of a While node, which has its condition as child 0.
    return attach(makeNode(Repeat), {body, condition});
}

STAPLTree *STAPLParser::parseFor()
{
    QString name;
    expectText(Identifier, name);
    STAPLTree *variable = makeNode(Identifier, name);
    expect(Assign);
    STAPLTree *start = parseExpression();
    expect(To);
    STAPLTree *end = parseExpression();
    STAPLTree *step = nullptr;
    if (accept(Step)) {
        step = parseExpression();
    } else {
        // A missing STEP becomes the constant 1, so FOR i = 0 TO 7; builds the same five children
        // as FOR i = 0 TO 7 STEP 1;.
        step = makeNode(Number);
        step->number = 1;
    }
    expect(Semicolon);
    STAPLTree *body = parseStatementList();
    expect(Next);
    QString next;
    expectText(Identifier, next);
    expect(Semicolon);
    return attach(makeNode(For), {variable, start, end, step, body});
}

STAPLTree *STAPLParser::parseCall()
{
    QString name;
    expectText(Identifier, name);
    expect(Semicolon);
    return makeNode(Call, name);
}

// The label is not looked up here, since it may stand further down; checkNames does that once the
// whole body is collected.
STAPLTree *STAPLParser::parseGoto()
{
    QString name;
    expectText(Identifier, name);
    expect(Semicolon);
    return makeNode(Goto, name);
}

STAPLTree *STAPLParser::parseExit()
{
    STAPLTree *value = parseExpression();
    expect(Semicolon);
    return attach(makeNode(Exit), {value});
}

STAPLTree *STAPLParser::parsePrint()
{
    STAPLTree *print = makeNode(Print);
    if (accept(Semicolon))
        return print;
    do {
        // Strings are picked out here because parsePrimary does not accept them. PRINT "n=", n;
        // gives a PrintString child and an Identifier child, and a bare PRINT; gives none.
        if (token == String) {
            attach(print, {makeNode(PrintString, tokenText)});
            nextToken();
        } else {
            attach(print, {parseExpression()});
        }
    } while (accept(Comma));
    expect(Semicolon);
    return print;
}

// Serves IRSCAN and DRSCAN and always attaches four children: length, data, capture, compare.
// DRSCAN 8, out, COMPARE want, mask, ok; leaves child 2 null and puts the comparison in child 3.
// When both clauses are present, CAPTURE has to come first.
STAPLTree *STAPLParser::parseScan()
{
    STAPLTree *scan = makeNode(statementKeyword);
    STAPLTree *length = parseExpression();
    expect(Comma);
    STAPLTree *data = parseExpression();
    STAPLTree *capture = nullptr;
    STAPLTree *compare = nullptr;
    if (accept(Comma)) {
        if (accept(Capture)) {
            capture = parseCapture();
            if (accept(Comma)) {
                if (accept(Compare))
                    compare = parseCompare();
                else
                    reportError(QStringLiteral("expected 'CAPTURE' or 'COMPARE'"));
            }
        } else if (accept(Compare)) {
            compare = parseCompare();
        } else {
            reportError(QStringLiteral("expected 'CAPTURE' or 'COMPARE'"));
        }
    }
    expect(Semicolon);
    return attach(scan, {length, data, capture, compare});
}

STAPLTree *STAPLParser::parseCapture()
{
    return attach(makeNode(Capture), {parseVariable()});
}

STAPLTree *STAPLParser::parseCompare()
{
    STAPLTree *expected = parseExpression();
    expect(Comma);
    STAPLTree *mask = parseExpression();
    expect(Comma);
    STAPLTree *result = parseVariable();
    return attach(makeNode(Compare), {expected, mask, result});
}

// Parses a full expression and then looks at the top node, so a and a[3] pass while a + 1 is
// reported. The node is returned in either case, as the error already prevents the run.
STAPLTree *STAPLParser::parseVariable()
{
    STAPLTree *node = parseExpression();
    if (!node || (node->tag != Identifier && node->tag != Index))
        reportError(QStringLiteral("variable expected"));
    return node;
}

STAPLTree *STAPLParser::parseStopState()
{
    STAPLTree *stop = makeNode(statementKeyword);
    // Idle stands in after an error, so the node still gets its one child.
    int state = Idle;
    if (!isStateToken()) {
        reportError(QStringLiteral("expected JTAG state machine state"));
        // A wrong word is skipped so that the semicolon after it can match; a semicolon is kept
        // for the expect below.
        if (token != Semicolon)
            nextToken();
    } else if (isStopState(token)) {
        state = int(token);
        nextToken();
    } else {
        reportError(QStringLiteral("invalid stop state"));
    }
    attach(stop, {makeNode(state)});
    expect(Semicolon);
    return stop;
}

STAPLTree *STAPLParser::parseState()
{
    STAPLTree *node = makeNode(State);
    STAPLTree *last = nullptr;
    while (isStateToken()) {
        // The path is linked backwards: STATE IRSELECT IRCAPTURE IRSHIFT; gives IRSHIFT with child
        // IRCAPTURE with child IRSELECT, whose own child is null. Whoever follows the path has to
        // start from the innermost node.
        last = attach(makeNode(int(token)), {last});
        nextToken();
    }
    if (last)
        attach(node, {last});
    else
        reportError(QStringLiteral("bad state requested"));
    expect(Semicolon);
    return node;
}

STAPLTree *STAPLParser::parsePadding()
{
    STAPLTree *padding = makeNode(statementKeyword);
    STAPLTree *length = parseExpression();
    // Without a pattern, as in PREDR 4;, child 1 is null.
    STAPLTree *data = accept(Comma) ? parseExpression() : nullptr;
    expect(Semicolon);
    return attach(padding, {length, data});
}

// A token that is no state is left in place, while a state that is not a stable one is reported
// and consumed, so parsing resumes behind it.
void STAPLParser::parseWaitState(const char *invalidMessage)
{
    if (!isStateToken()) {
        reportError(QStringLiteral("expected JTAG state machine state"));
        return;
    }
    if (!isStopState(token))
        reportError(QLatin1String(invalidMessage));
    nextToken();
}

STAPLTree *STAPLParser::parseWait()
{
    if (isStateToken()) {
        parseWaitState("invalid wait-state for WAIT");
        expect(Comma);
    }
    parseExpression();
    bool endStateMayFollow = true;
    if (accept(Cycles)) {
        // The comma after CYCLES may bring either an end state or a time. In WAIT IDLE, 10 CYCLES,
        // 100 USEC, IDLE; the time is read and an end state may still follow; in WAIT 10 CYCLES,
        // IDLE; the state is taken here, so no second one is accepted.
        if (accept(Comma)) {
            endStateMayFollow = false;
            if (isStateToken()) {
                parseWaitState("invalid end-state for WAIT");
            } else {
                parseExpression();
                expect(Usec);
                endStateMayFollow = true;
            }
        }
    } else {
        expect(Usec);
    }
    if (endStateMayFollow && accept(Comma))
        parseWaitState("invalid end-state for WAIT");
    expect(Semicolon);
    return nullptr;
}

// Returns a StatementList of two children, the declaration and an assignment, so an initial value
// is set by the same kind of node as any other assignment. The declaration's child 0 is the
// dimension, null for a scalar.
STAPLTree *STAPLParser::parseDeclaration(int kind)
{
    QString name;
    expectText(Identifier, name);
    STAPLTree *declaration = makeNode(kind, name);
    STAPLTree *dimension = nullptr;
    const bool isArray = accept(LeftBracket);
    if (isArray) {
        dimension = parseExpression();
        expect(RightBracket);
    }
    attach(declaration, {dimension});
    STAPLTree *initial = accept(Assign) ? parseExpression() : nullptr;
    expect(Semicolon);
    STAPLTree *target = makeNode(Identifier, name);
    // An array is assigned as a whole: a Range without children is the same node that a[] gets in
    // parseIndexSuffix.
    if (isArray)
        target = attach(makeNode(Index), {target, makeNode(Range)});
    if (!initial) {
        if (isArray) {
            initial = makeNode(kind == Boolean ? BitVector : IntegerArray);
            // No literal supplies a type for this empty array value, so it is set by hand to match
            // the declared kind.
            initial->valueType = kind == Boolean ? STAPLValue::BooleanArray : STAPLValue::IntegerArray;
        } else {
            initial = makeNode(Number);
        }
    }
    STAPLTree *initialiser = attach(makeNode(Assignment), {target, initial});
    return attach(makeNode(StatementList), {declaration, initialiser});
}

STAPLTree *STAPLParser::parseExpression()
{
    return parseExpressionLevel(11);
}

// Precedence climbing: each level reads its operands one level tighter, so 1 + 2 * 3 becomes
// Plus(1, Multiply(2, 3)). The loop groups equal operators to the left: 8 - 3 - 2 becomes
// Minus(Minus(8, 3), 2), which is 3.
STAPLTree *STAPLParser::parseExpressionLevel(int level)
{
    if (level == 1 && (token == Not || token == Complement)) {
        STAPLTree *node = makeNode(int(token));
        nextToken();
        // The operand is a primary, so NOT applied to a in front of == b covers a alone, and a
        // second unary operator in a row needs parentheses.
        return attach(node, {parseExpressionLevel(0)});
    }
    if (level <= 1) {
        if (level == 1)
            return parseExpressionLevel(0);
        return parsePrimary();
    }
    STAPLTree *left = parseExpressionLevel(level - 1);
    while (isOperatorOfLevel(token, level)) {
        // The node takes its tag from the operator token before nextToken replaces it.
        STAPLTree *node = makeNode(int(token));
        nextToken();
        left = attach(node, {left, parseExpressionLevel(level - 1)});
    }
    return left;
}

STAPLTree *STAPLParser::parsePrimary()
{
    STAPLTree *node = nullptr;
    switch (token) {
    case Number:
        node = makeNode(Number);
        node->number = numberValue;
        nextToken();
        return node;
    case BitVector:
        node = makeNode(BitVector);
        // Taken before nextToken, which may read another literal into the same place.
        node->hold(STAPLRunState::instance().lastBitVector);
        nextToken();
        return node;
    case Identifier:
        node = makeNode(Identifier, tokenText);
        nextToken();
        return accept(LeftBracket) ? parseIndexSuffix(node) : node;
    case LeftParen: {
        // Each parenthesis passes through all precedence levels again, over a dozen calls deep, so
        // it counts against the nesting bound.
        if (!enterNesting())
            return nullptr;
        NestingExit leave(nesting);
        nextToken();
        node = parseExpression();
        expect(RightParen);
        return node;
    }
    default:
        // The token is not consumed, so a comma or semicolon standing here can still be matched by
        // the caller.
        reportError(QStringLiteral("bad expression"));
        return nullptr;
    }
}

// Called once the opening bracket is consumed. Child 0 is the base and child 1 the selection: a[]
// gives an empty Range, a[3] the expression 3, and a[7..0] a Range with children 7 and 0, kept in
// the order written.
STAPLTree *STAPLParser::parseIndexSuffix(STAPLTree *base)
{
    STAPLTree *index = attach(makeNode(Index), {base});
    if (accept(RightBracket)) {
        attach(index, {makeNode(Range)});
        return index;
    }
    STAPLTree *first = parseExpression();
    if (accept(DotDot))
        attach(index, {attach(makeNode(Range), {first, parseExpression()})});
    else
        attach(index, {first});
    expect(RightBracket);
    return index;
}
