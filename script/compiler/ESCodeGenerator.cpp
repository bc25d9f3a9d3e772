// The code generator: walks the syntax tree and appends bytecode to the current code unit.
#include "ESCompiler.h"

#include "ESNode.h"
#include "ESTokenKind.h"
#include "script/ESCodeUnit.h"
#include "script/ESContext.h"
#include "script/ESFatalError.h"
#include "script/ESName.h"
#include "script/ESNativeStack.h"
#include "script/ESOpcode.h"

#include <algorithm>

namespace {

// Turns the syntax tree into bytecode for a stack machine, written to m_unit byte by byte together
// with source lines. The keep flag handed down through the expressions says whether the value is
// wanted on the stack; code that produces one regardless drops it afterwards. A forward jump is
// emitted before its target is known and linked into a chain through its own operand, until
// patchChain writes the target into the whole chain. Break and continue find their chains on the
// nodes that genStatement holds in m_statements, so those chain fields must be empty before
// generation begins.
const uint32_t noChain = ESNode::EmptyChain;

// Jump operands are 16 bits; code that needs more is an engine limit, not a script error.
[[noreturn]] void patchConstantTooLarge()
{
    throw ESFatalError(QStringLiteral("compiler error: patch constant too large"));
}

// The kinds that a continue may aim at. A switch is not among them, although an unlabelled break
// can leave one.
bool isLoop(int kind)
{
    return kind == TK_WHILE || kind == TK_FOR || kind == NK_FORIN || kind == TK_DO;
}

// The range test needs the compound assignment tokens to be numbered without a gap from
// TK_AND_ASSIGN to TK_MOD_ASSIGN; genExpression relies on the same range.
bool isImpure(int kind)
{
    return kind == '=' || (kind >= TK_AND_ASSIGN && kind <= TK_MOD_ASSIGN) || kind == TK_INC || kind == TK_DEC ||
           kind == NK_POSTINC || kind == NK_POSTDEC || kind == TK_DELETE || kind == NK_CALL;
}

enum WalkStep { VisitChildren, SkipChildren, StopWalk };

// Every node below root, on an explicit stack so that deeply nested input cannot exhaust the
// native one; false when a visit stopped the walk.
template <typename Visit>
bool walkTree(ESNode *root, Visit visit)
{
    std::vector<ESNode *> work{root};
    while (!work.empty()) {
        ESNode *n = work.back();
        work.pop_back();
        if (!n)
            continue;
        const WalkStep step = visit(n);
        if (step == StopWalk)
            return false;
        // The last child pushed is visited first, so a visit must not depend on source order. Null
        // children are pushed too and skipped when popped.
        if (step == VisitChildren)
            work.insert(work.end(), {n->c0, n->c1, n->c2, n->c3});
    }
    return true;
}

// '>' and TK_GE are absent because genExpression swaps their operands and uses OP_LT and OP_LE.
// The result -1 means that the kind has no entry here.
int binaryOpcode(int kind)
{
    switch (kind) {
    case '%': return OP_MOD;
    case '&': return OP_BITAND;
    case '*': return OP_MUL;
    case '+': return OP_ADD;
    case '-': return OP_SUB;
    case '/': return OP_DIV;
    case '<': return OP_LT;
    case '^': return OP_BITXOR;
    case '|': return OP_BITOR;
    case TK_EQ: return OP_EQ;
    case TK_NE: return OP_NE;
    case TK_LE: return OP_LE;
    case TK_SHL: return OP_SHL;
    case TK_SHR: return OP_SHR;
    case TK_USHR: return OP_USHR;
    default: return -1;
    }
}

// The caller has already checked the token range. Any kind not listed gives OP_MOD, so a new
// compound operator needs its own case.
int compoundOpcode(int kind)
{
    switch (kind) {
    case TK_AND_ASSIGN: return OP_BITAND;
    case TK_OR_ASSIGN: return OP_BITOR;
    case TK_XOR_ASSIGN: return OP_BITXOR;
    case TK_SHL_ASSIGN: return OP_SHL;
    case TK_SHR_ASSIGN: return OP_SHR;
    case TK_USHR_ASSIGN: return OP_USHR;
    case TK_ADD_ASSIGN: return OP_ADD;
    case TK_SUB_ASSIGN: return OP_SUB;
    case TK_MUL_ASSIGN: return OP_MUL;
    case TK_DIV_ASSIGN: return OP_DIV;
    default: return OP_MOD;
    }
}

// The elements of a list chained through c0, in source order.
std::vector<ESNode *> listOf(ESNode *last, int kind)
{
    std::vector<ESNode *> items;
    for (ESNode *n = last; n && n->kind == kind; n = n->c0)
        items.push_back(n);
    // The walk starts at the last element: for [1, 2, 3] it gathers 3, 2, 1, which has to be
    // turned round.
    std::reverse(items.begin(), items.end());
    return items;
}

} // namespace

// ---- emission ----

void ESCompiler::emit(uint8_t opcode, int line)
{
    m_unit->append(opcode, line);
}

// The high byte goes first, so 0x0123 is written as 01 23. Higher bits are cut off without notice,
// which is why operands that can outgrow 16 bits are checked beforehand, as in nameOperand and
// emitBackwardJump.
void ESCompiler::emitU16(uint8_t opcode, uint32_t operand, int line)
{
    m_unit->append(opcode, line);
    m_unit->append(uint8_t(operand >> 8), line);
    m_unit->append(uint8_t(operand), line);
}

void ESCompiler::emitU16U16(uint8_t opcode, uint32_t operand1, uint32_t operand2, int line)
{
    emitU16(opcode, operand1, line);
    m_unit->append(uint8_t(operand2 >> 8), line);
    m_unit->append(uint8_t(operand2), line);
}

uint32_t ESCompiler::nameOperand(ESName *name)
{
    // Operands are 16 bits; a name numbered beyond them would alias another name.
    const uint32_t index = esCodeIndex(name);
    if (index > 0xFFFF)
        syntaxError(QStringLiteral("too many names: compiled code can address only 65536"));
    return index;
}

void ESCompiler::emitName(uint8_t opcode, ESName *name, int line)
{
    emitU16(opcode, nameOperand(name), line);
}

// Puts the new jump at the head of the chain: its operand holds the previous head for now, and the
// chain becomes the position of this operand. With jump opcodes at 10 and 20, the operand at 21
// holds 11, the one at 11 holds the end mark, and the chain is 21.
void ESCompiler::emitJump(uint8_t opcode, uint32_t *chain, int line)
{
    const int operand = m_unit->length() + 1;
    // The position itself may be stored as a link in the next jump's 16-bit operand, so it has to
    // fit there.
    if (operand >= 0xFFFF)
        patchConstantTooLarge();
    emitU16(opcode, *chain, line);
    *chain = uint32_t(operand);
}

// The target lies behind and is already known, so it is written at once and needs no chain.
void ESCompiler::emitBackwardJump(uint8_t opcode, int target, int line)
{
    if (target > 0xFFFF)
        patchConstantTooLarge();
    emitU16(opcode, uint32_t(target), line);
}

// Patching uses up the chain, because the operands then hold targets instead of links. The
// caller's variable is not reset, so the same chain must not be patched twice.
void ESCompiler::patchChain(uint32_t chain, int target)
{
    while (chain != noChain) {
        // Checked inside the loop, so an empty chain passes even where the code has grown beyond
        // 0xFFFF.
        if (target > 0xFFFF)
            patchConstantTooLarge();
        // The link has to be read before the target overwrites it, or the rest of the chain would
        // be lost.
        const uint32_t link = m_unit->operandAt(int(chain));
        m_unit->setOperandAt(int(chain), uint16_t(target));
        chain = link;
    }
}

// emitJump stores the old chain value as a link, so a stale one would send patchChain into
// unrelated bytes. A function node is reset itself, but nothing below it is touched.
void ESCompiler::resetChains(ESNode *root)
{
    walkTree(root, [](ESNode *n) {
        n->breakChain = n->continueChain = noChain;
        return n->kind == TK_FUNCTION ? SkipChildren : VisitChildren;
    });
}

// True when no node under root has an effect of its own, and also for null. Thus 'a + 1' is pure
// and 'a + f()' is not.
bool ESCompiler::isPure(ESNode *root)
{
    return walkTree(root, [](ESNode *n) { return isImpure(n->kind) ? StopWalk : VisitChildren; });
}

bool ESCompiler::isReference(const ESNode *n)
{
    return n && (n->kind == TK_IDENTIFIER || n->kind == '.' || n->kind == '[');
}

void ESCompiler::notReference()
{
    syntaxError(QStringLiteral("not lsh?"));
}

// Expects exactly one value on the stack from the code just emitted.
void ESCompiler::drop(bool keep, int line)
{
    if (!keep)
        emit(OP_DROP, line);
}

// ---- references ----

void ESCompiler::genSlotForm(uint8_t global, uint8_t argument, uint8_t argumentM, uint8_t local, uint8_t localM,
                             const ESResolution &r, int line)
{
    // In a unit with an activation, arguments and locals are reached through the M opcodes; mixing
    // the two forms would address different storage for one variable.
    const bool activation = m_unit->needsActivation;
    switch (r.kind) {
    case ESResolution::Global:
        emitU16(global, uint32_t(r.index), line);
        break;
    case ESResolution::Argument:
        emitU16(activation ? argumentM : argument, uint32_t(r.index), line);
        break;
    case ESResolution::Local:
        emitU16(activation ? localM : local, uint32_t(r.index), line);
        break;
    // Emits nothing: genReference and genIncrement handle dynamic names before they come here.
    case ESResolution::Dynamic:
        break;
    }
}

// The opcodes of one access through a reference: by name, by slot, by member name, by key.
struct ESReferenceOpcodes
{
    uint8_t dynamic, global, argument, argumentM, local, localM, member, index;
};

namespace {
// Both tables are filled by position, so their order must follow the fields of ESReferenceOpcodes.
const ESReferenceOpcodes loadOpcodes = {OP_GETW, OP_GETG, OP_GETA, OP_GETAM, OP_GETL, OP_GETLM, OP_GETF, OP_GETX};
const ESReferenceOpcodes storeOpcodes = {OP_PUTW, OP_PUTG, OP_PUTA, OP_PUTAM, OP_PUTL, OP_PUTLM, OP_PUTF, OP_PUTX};
} // namespace

void ESCompiler::genReference(ESNode *n, const ESReferenceOpcodes &ops)
{
    if (!isReference(n))
        notReference();
    if (n->kind == TK_IDENTIFIER) {
        const ESResolution r = resolve(n->name);
        if (r.kind == ESResolution::Dynamic)
            emitName(ops.dynamic, n->name, n->line);
        else
            genSlotForm(ops.global, ops.argument, ops.argumentM, ops.local, ops.localM, r, n->line);
        return;
    }
    // For a store the value is already on the stack, and object and key go on top of it. In
    // 'a[i()] = f()' f therefore runs before i.
    genExpression(n->c0, true);
    if (n->kind == '.') {
        emitName(ops.member, n->c1->name, n->line);
    } else {
        genExpression(n->c1, true);
        emit(ops.index, n->line);
    }
}

void ESCompiler::genLoad(ESNode *n)
{
    genReference(n, loadOpcodes);
}

void ESCompiler::genStore(ESNode *n)
{
    genReference(n, storeOpcodes);
}

// 'a.b' pushes its member name as a string, so both forms leave an object and a key, and one
// opcode serves the two.
void ESCompiler::genObjectAndKey(ESNode *target)
{
    genExpression(target->c0, true);
    if (target->kind == '.')
        emitName(OP_STR, target->c1->name, target->line);
    else
        genExpression(target->c1, true);
}

// ---- expressions ----

int ESCompiler::genArguments(ESNode *list)
{
    // Arguments are pushed from first to last, and callers generate the callee after them: in
    // 'f()(g())' g runs before f.
    int argc = 0;
    for (ESNode *a = list; a; a = a->c1, ++argc)
        genExpression(a->c0, true);
    if (argc > 0xFFFF)
        syntaxError(QStringLiteral("too many arguments in one call"));
    return argc;
}

void ESCompiler::genCall(ESNode *n, bool keep)
{
    const int argc = genArguments(n->c1);
    ESNode *callee = n->c0;
    // A plain name is called straight from its slot or by name, without loading the function
    // first. A member call keeps the object on the stack: 'o.f(1)' becomes 1, o, then OP_CALLF
    // with f and the count 1.
    switch (callee->kind) {
    case TK_IDENTIFIER: {
        const ESResolution r = resolve(callee->name);
        const bool activation = m_unit->needsActivation;
        switch (r.kind) {
        case ESResolution::Global:
            emitU16U16(OP_CALLG, uint32_t(r.index), uint32_t(argc), n->line);
            break;
        case ESResolution::Argument:
            emitU16U16(activation ? OP_CALLAM : OP_CALLA, uint32_t(r.index), uint32_t(argc), n->line);
            break;
        case ESResolution::Local:
            emitU16U16(activation ? OP_CALLLM : OP_CALLL, uint32_t(r.index), uint32_t(argc), n->line);
            break;
        case ESResolution::Dynamic:
            emitU16U16(OP_CALLW, nameOperand(callee->name), uint32_t(argc), n->line);
            break;
        }
        break;
    }
    case '.':
        genExpression(callee->c0, true);
        emitU16U16(OP_CALLF, nameOperand(callee->c1->name), uint32_t(argc), n->line);
        break;
    case '[':
        genExpression(callee->c0, true);
        genExpression(callee->c1, true);
        emitU16(OP_CALLX, uint32_t(argc), n->line);
        break;
    default:
        // Any other callee value, a function expression for instance, is called with the global this.
        genExpression(callee, true);
        emitU16(OP_CALLV, uint32_t(argc), n->line);
        break;
    }
    drop(keep, n->line);
}

void ESCompiler::genNew(ESNode *n, bool keep)
{
    ESNode *operand = n->c0;
    // 'new F(1)' arrives as a call below the new node. The call is taken apart here, since
    // generating it as an expression would call F instead of constructing with it.
    if (operand->kind == NK_CALL) {
        const int argc = genArguments(operand->c1);
        genExpression(operand->c0, true);
        emitU16(OP_NEWA, uint32_t(argc), n->line);
    } else {
        genExpression(operand, true);
        emit(OP_NEW, n->line);
    }
    drop(keep, n->line);
}

void ESCompiler::genCompoundAssignment(ESNode *n, bool keep)
{
    const uint8_t op = uint8_t(compoundOpcode(n->kind));
    ESNode *target = n->c0;
    if (!isReference(target))
        notReference();
    if (target->kind == TK_IDENTIFIER) {
        // The old value is loaded before the right side runs, so 'a += (a = 5)' still adds to the
        // earlier a.
        genLoad(target);
        genExpression(n->c1, true);
        emit(op, n->line);
        if (keep)
            emit(OP_DUP, n->line);
        genStore(target);
        return;
    }
    // With a property the right side runs first, then object and key, each just once, although the
    // property is both read and written.
    genExpression(n->c1, true);
    genObjectAndKey(target);
    // Depends on the opcode numbering: the form that works on an object and key must directly
    // follow each plain operator used here.
    emit(uint8_t(op + 1), n->line);
    drop(keep, n->line);
}

void ESCompiler::genIncrement(ESNode *n, bool keep)
{
    const bool increment = n->kind == TK_INC || n->kind == NK_POSTINC;
    const bool post = n->kind == NK_POSTINC || n->kind == NK_POSTDEC;
    ESNode *target = n->c0;
    if (!isReference(target))
        notReference();
    if (target->kind == TK_IDENTIFIER) {
        const ESResolution r = resolve(target->name);
        // A name without a slot is pushed as a string, and the opcode finds the variable by it at
        // run time.
        if (r.kind == ESResolution::Dynamic) {
            emitName(OP_STR, target->name, n->line);
            emit(increment ? (post ? OP_POSTINCX : OP_PREINCX) : (post ? OP_POSTDECX : OP_PREDECX), n->line);
            drop(keep, n->line);
            return;
        }
        // The slot forms below change the variable in place and leave nothing on the stack. A
        // wanted value is loaded separately, before the change for 'x++' and after it for '++x';
        // with x = '5', 'x++' gives the number 5.
        if (post && keep) {
            genLoad(target);
            emit(OP_POS, n->line); // the old value as a number
        }
        if (increment)
            genSlotForm(OP_INCG, OP_INCA, OP_INCM, OP_INCL, OP_INCLM, r, n->line);
        else
            genSlotForm(OP_DECG, OP_DECA, OP_DECAM, OP_DECL, OP_DECLM, r, n->line);
        if (!post && keep)
            genLoad(target);
        return;
    }
    genObjectAndKey(target);
    emit(increment ? (post ? OP_POSTINCP : OP_PREINCP) : (post ? OP_POSTDECP : OP_PREDECP), n->line);
    drop(keep, n->line);
}

void ESCompiler::genDelete(ESNode *n, bool keep)
{
    ESNode *target = n->c0;
    if (!isReference(target))
        notReference();
    if (target->kind == TK_IDENTIFIER) {
        // A variable with a fixed slot cannot be deleted, so the answer false is known now and no
        // deletion is emitted.
        if (resolve(target->name).kind != ESResolution::Dynamic) {
            if (keep)
                emit(OP_FALSE, n->line);
            return;
        }
        emitName(OP_DELETEW, target->name, n->line);
    } else {
        genObjectAndKey(target);
        emit(OP_DELETEX, n->line);
    }
    drop(keep, n->line);
}

void ESCompiler::genComma(ESNode *n, bool keep)
{
    // Comma trees can be as long as the text, so their operands are listed without recursion.
    std::vector<ESNode *> operands, work{n};
    while (!work.empty()) {
        ESNode *e = work.back();
        work.pop_back();
        if (e && e->kind == ',') {
            // The left operand is pushed last so that it is popped first; '(a, b), c' is listed as
            // a, b, c.
            work.push_back(e->c1);
            work.push_back(e->c0);
        } else {
            operands.push_back(e);
        }
    }
    for (size_t i = 0; i + 1 < operands.size(); ++i)
        genExpression(operands[i], false);
    // The list always has an entry, because n itself is listed if it is no comma. Only the last
    // operand can supply the value.
    genExpression(operands.back(), keep);
}

void ESCompiler::genExpression(ESNode *n, bool keep)
{
    if (!n) {
        if (keep)
            emit(OP_UNDEFINED, m_line);
        return;
    }
    // An unwanted expression without effects produces no code. This also lets the simple cases
    // below, such as numbers, strings and names, push their value without looking at keep.
    if (!keep && isPure(n))
        return;
    if (esNativeStackExhausted())
        syntaxError(QStringLiteral("expression nested too deeply"));
    const int line = n->line;
    switch (n->kind) {
    case TK_NUMBER: {
        const double value = m_unit->numbers[size_t(n->numberIndex)];
        // Needs the opcodes from OP_NUM_0 to the one for 4 to be consecutive: 3 becomes OP_NUM_0 +
        // 3, while 5 or 1.5 is fetched from the unit's number table by index.
        if (value == 0 || value == 1 || value == 2 || value == 3 || value == 4)
            emit(uint8_t(OP_NUM_0 + int(value)), line);
        else
            emitU16(OP_NUM, uint32_t(n->numberIndex), line);
        return;
    }
    case TK_STRING:
        // String constants live among the names, so they count towards the limit in nameOperand.
        emitName(OP_STR, n->name, line);
        return;
    case TK_THIS:
        emit(OP_THIS, line);
        return;
    case TK_TRUE:
        emit(OP_TRUE, line);
        return;
    case TK_FALSE:
        emit(OP_FALSE, line);
        return;
    case TK_NULL:
        emit(OP_NULL, line);
        return;
    case NK_HOLE:
        emit(OP_UNDEFINED, line);
        return;
    case TK_IDENTIFIER:
        genLoad(n);
        return;
    case '.':
    case '[':
        genLoad(n);
        drop(keep, line);
        return;
    case '>':
    case TK_GE:
        // 'a > b' is computed as 'b < a'. The operands are generated in swapped order, so the
        // right one is evaluated first.
        genExpression(n->c1, true);
        genExpression(n->c0, true);
        emit(n->kind == '>' ? OP_LT : OP_LE, line);
        drop(keep, line);
        return;
    case '!':
    case '~':
        genExpression(n->c0, true);
        // If only the operand's effect matters, its value is dropped at once and never negated.
        emit(keep ? (n->kind == '!' ? OP_LOGNOT : OP_BITNOT) : OP_DROP, line);
        return;
    case NK_NEGATE:
    case NK_PLUS:
    case TK_TYPEOF:
        genExpression(n->c0, true);
        emit(n->kind == NK_NEGATE ? OP_NEG : n->kind == NK_PLUS ? OP_POS : OP_TYPEOF, line);
        drop(keep, line);
        return;
    case TK_VOID:
        if (!isPure(n->c0)) {
            genExpression(n->c0, keep);
            if (keep)
                emit(OP_VOID, line);
        } else if (keep) {
            emit(OP_UNDEFINED, line);
        }
        return;
    case TK_DELETE:
        genDelete(n, keep);
        return;
    case TK_INC:
    case TK_DEC:
    case NK_POSTINC:
    case NK_POSTDEC:
        genIncrement(n, keep);
        return;
    case ',':
        genComma(n, keep);
        return;
    case '=':
        genExpression(n->c1, true);
        // The store takes the value off the stack, so an assignment used as a value needs a copy
        // beneath it.
        if (keep)
            emit(OP_DUP, line);
        genStore(n->c0);
        return;
    case TK_ANDAND:
    case TK_OROR: {
        genExpression(n->c0, true);
        uint32_t chain = noChain;
        emitJump(n->kind == TK_ANDAND ? OP_LOGAND : OP_LOGOR, &chain, line);
        genExpression(n->c1, true);
        // Both paths meet here with one value, the left one if the jump was taken and the right
        // one otherwise, so a single drop serves them both.
        patchChain(chain, m_unit->length());
        drop(keep, line);
        return;
    }
    case '?': {
        genExpression(n->c0, true);
        uint32_t otherwise = noChain, end = noChain;
        emitJump(OP_JF, &otherwise, line);
        // Both branches are generated with a value even if none is wanted, because the stack must
        // be equally high where they meet.
        genExpression(n->c1, true);
        emitJump(OP_J, &end, line);
        patchChain(otherwise, m_unit->length());
        genExpression(n->c2, true);
        patchChain(end, m_unit->length());
        drop(keep, line);
        return;
    }
    case NK_CALL:
        genCall(n, keep);
        return;
    case TK_NEW:
        genNew(n, keep);
        return;
    case TK_FUNCTION:
        emitU16(OP_CLOSURE, uint32_t(n->functionIndex), line);
        drop(keep, line);
        return;
    case NK_ARRAY: {
        const std::vector<ESNode *> elements = listOf(n->c0, ',');
        if (elements.size() > 0xFFFF)
            syntaxError(QStringLiteral("too many elements in an array literal"));
        // A hole pushes undefined like any other value, so the number on the stack matches the
        // operand of OP_MKARRAY.
        for (ESNode *e : elements)
            genExpression(e->c1, true);
        emitU16(OP_MKARRAY, uint32_t(elements.size()), line);
        drop(keep, line);
        return;
    }
    case NK_OBJECT:
        emit(OP_NEWOBJ, line);
        // The new object stays on the stack throughout: OP_INITF takes the value above it and
        // leaves the object for the next pair.
        for (ESNode *p : listOf(n->c0, ':')) {
            genExpression(p->c1, true);
            emitName(OP_INITF, p->name, p->line);
        }
        drop(keep, line);
        return;
    default:
        if (n->kind >= TK_AND_ASSIGN && n->kind <= TK_MOD_ASSIGN) {
            genCompoundAssignment(n, keep);
            return;
        }
        const int op = binaryOpcode(n->kind);
        if (op >= 0) {
            genExpression(n->c0, true);
            genExpression(n->c1, true);
            emit(uint8_t(op), line);
            drop(keep, line);
        }
        return;
    }
}

// ---- statements ----

void ESCompiler::genCondJump(ESNode *condition, bool jumpWhenTrue, uint32_t *chain)
{
    // Comparison and jump are merged only for '<' with a jump on true, the form that the test at
    // the end of a for loop takes. Everything else leaves a value for OP_JT or OP_JF.
    if (jumpWhenTrue && condition->kind == '<') {
        genExpression(condition->c0, true);
        genExpression(condition->c1, true);
        emitJump(OP_JLT, chain, condition->line);
        return;
    }
    genExpression(condition, true);
    emitJump(jumpWhenTrue ? OP_JT : OP_JF, chain, condition->line);
}

void ESCompiler::genSequence(ESNode *n)
{
    // A statement chain is linked through c0 and may be as long as the text.
    std::vector<ESNode *> statements;
    // Each ';' node holds its statement in c1 and the earlier ones in c0; the first statement may
    // stand there without a ';' node. The list therefore comes out backwards, and the loop below
    // runs from its end.
    for (ESNode *s = n; s; s = s->kind == ';' ? s->c0 : nullptr)
        statements.push_back(s->kind == ';' ? s->c1 : s);
    for (size_t i = statements.size(); i-- > 0;)
        genStatement(statements[i], false);
}

void ESCompiler::genStatementList(ESNode *n)
{
    // Here c0 is the statement and c1 the rest, the opposite of the links in genSequence. Only the
    // last statement may leave a value, and an empty rest gives undefined.
    while (n && n->kind == ';') {
        genStatement(n->c0, false);
        n = n->c1;
    }
    genStatement(n, true);
}

void ESCompiler::genForIn(ESNode *n)
{
    // The enumeration state is kept in a hidden variable of its own, so nested loops do not
    // disturb each other and a break leaves no state on the stack.
    ESName *temporary = newTemporaryName();
    declare(temporary, ESAttribute::DontEnum | ESAttribute::DontDelete, false);
    ESNode *state = leaf(TK_IDENTIFIER, temporary);
    state->line = n->line;
    genExpression(n->c1, true);
    emit(OP_ENUM, n->line);
    genStore(state);
    uint32_t test = noChain;
    // The test comes first, so the body does not run at all when there is nothing to enumerate.
    emitJump(OP_J, &test, n->line);
    const int top = m_unit->length();
    if (!isReference(n->c0))
        notReference();
    // OP_NEXT jumps back here with the next name on the stack, and this store takes it. A target
    // such as 'o.p' has its object evaluated anew in each round.
    genStore(n->c0);
    genStatement(n->c3, false);
    const int next = m_unit->length();
    patchChain(test, next);
    patchChain(n->continueChain, next);
    genLoad(state);
    emitBackwardJump(OP_NEXT, top, n->line);
}

void ESCompiler::genSwitch(ESNode *n)
{
    genExpression(n->c0, true);
    std::vector<ESNode *> all;
    for (ESNode *c = n->c2; c; c = c->c0)
        all.push_back(c);
    std::reverse(all.begin(), all.end());
    // All tests come before all bodies. Each compares a copy of the switch value, in source order,
    // and stops at the first match.
    for (ESNode *clause : all) {
        if (clause->kind != TK_CASE)
            continue;
        emit(OP_DUP, clause->line);
        genExpression(clause->c1, true);
        emit(OP_IDENTITY, clause->line);
        // The clause's continueChain is borrowed for the jump to its body; a clause is no loop, so
        // no continue needs it. A match removes the switch value during the jump, and the OP_DROP
        // below removes it when nothing matched.
        emitJump(OP_JT_DROP, &clause->continueChain, clause->line);
    }
    emit(OP_DROP, n->line);
    uint32_t end = noChain;
    // The default clause is entered only after every case has failed, wherever it stands in the
    // source.
    emitJump(OP_J, n->c1 ? &n->c1->continueChain : &end, n->line);
    // The bodies follow one another without jumps between them, which gives the fall-through from
    // one clause into the next.
    for (ESNode *clause : all) {
        patchChain(clause->continueChain, m_unit->length());
        genStatement(clause->c2, false);
    }
    patchChain(end, m_unit->length());
}

void ESCompiler::genBreakContinue(ESNode *n)
{
    const bool isBreak = n->kind == TK_BREAK;
    const int top = int(m_statements.size()) - 1; // the statement itself
    int target = -1;
    if (!n->name) {
        // Searches outwards from the innermost enclosing statement, so the nearest loop or switch
        // wins.
        for (int i = top - 1; i >= 0 && target < 0; --i) {
            const int kind = m_statements[size_t(i)]->kind;
            if (isLoop(kind) || (isBreak && kind == TK_SWITCH))
                target = i;
        }
        if (target < 0) {
            if (isBreak)
                syntaxError(QStringLiteral("'break' not in a 'for' or 'while' loop"));
            return;
        }
    } else {
        for (int i = top - 1; i >= 0 && target < 0; --i) {
            const ESNode *s = m_statements[size_t(i)];
            if (s->kind != NK_LABEL || s->name != n->name)
                continue;
            // Further labels on the same statement are passed over: in 'a: b: for (;;)' both a and
            // b lead to the loop, whose node holds the chains.
            int j = i + 1;
            while (j < top && m_statements[size_t(j)]->kind == NK_LABEL)
                ++j;
            // "L: break L;" labels the break itself, which leaves nothing.
            if (j < top)
                target = j;
        }
        if (target < 0)
            syntaxError(QStringLiteral("can't find label ") + n->name->text);
        // A labelled break may leave any kind of statement, a block for instance, but continue
        // needs a loop.
        if (!isBreak && !isLoop(m_statements[size_t(target)]->kind))
            syntaxError(QStringLiteral("labeled 'continue' doesn't mark a loop"));
    }
    // Leaving a with body closes its scope.
    for (int i = target + 1; i < top; ++i)
        if (m_statements[size_t(i)]->kind == TK_WITH)
            emit(OP_ENDWITH, n->line);
    ESNode *t = m_statements[size_t(target)];
    // The jump joins a chain on the target's node, which is patched once that statement's code has
    // been laid out.
    emitJump(OP_J, isBreak ? &t->breakChain : &t->continueChain, n->line);
}

// With keep set, exactly one value is left: that of an expression statement, or undefined for the
// other kinds.
void ESCompiler::genStatement(ESNode *n, bool keep)
{
    if (!n) {
        if (keep)
            emit(OP_UNDEFINED, m_line);
        return;
    }
    if (esNativeStackExhausted())
        syntaxError(QStringLiteral("program nested too deeply"));
    // Pushed before any nested statement is generated, since genBreakContinue takes the top entry
    // as itself and those below as its surroundings.
    m_statements.push_back(n);
    const int line = n->line;
    switch (n->kind) {
    case ';':
        genSequence(n);
        break;
    case TK_WHILE: {
        const int top = m_unit->length();
        genCondJump(n->c0, false, &n->breakChain);
        genStatement(n->c1, false);
        emitBackwardJump(OP_J, top, line);
        patchChain(n->continueChain, top);
        break;
    }
    case TK_FOR: {
        genExpression(n->c0, false);
        uint32_t test = noChain, repeat = noChain;
        // The layout is start, jump to test, body, step, test, so each round needs only one jump,
        // the one back to the body.
        emitJump(OP_J, &test, line);
        const int top = m_unit->length();
        genStatement(n->c3, false);
        const int next = m_unit->length();
        genExpression(n->c2, false);
        patchChain(test, m_unit->length());
        if (n->c1)
            genCondJump(n->c1, true, &repeat);
        else
            emitJump(OP_J, &repeat, line);
        patchChain(repeat, top);
        // Continue lands on the step expression; going to the top would repeat the body without
        // advancing.
        patchChain(n->continueChain, next);
        break;
    }
    case TK_DO: {
        const int top = m_unit->length();
        genStatement(n->c0, false);
        const int test = m_unit->length();
        genExpression(n->c1, true);
        emitBackwardJump(OP_JT, top, line);
        // Continue in a do loop goes to the condition, not to the top, so the loop can still end
        // there.
        patchChain(n->continueChain, test);
        break;
    }
    case NK_FORIN:
        genForIn(n);
        break;
    case TK_IF: {
        genExpression(n->c0, true);
        uint32_t otherwise = noChain;
        emitJump(OP_JF, &otherwise, line);
        genStatement(n->c1, false);
        if (n->c2) {
            uint32_t end = noChain;
            emitJump(OP_J, &end, line);
            patchChain(otherwise, m_unit->length());
            genStatement(n->c2, false);
            patchChain(end, m_unit->length());
        } else {
            patchChain(otherwise, m_unit->length());
        }
        break;
    }
    case TK_WITH:
        genExpression(n->c0, true);
        // Raised only after the object expression, which still belongs to the scope outside the
        // with.
        ++m_withDepth;
        emit(OP_WITH, line);
        genStatement(n->c1, false);
        emit(OP_ENDWITH, line);
        --m_withDepth;
        break;
    case TK_RETURN:
        if (n->c0) {
            genExpression(n->c0, true);
            emit(OP_RET, line);
        } else {
            emit(OP_RETU, line);
        }
        break;
    case TK_SWITCH:
        genSwitch(n);
        break;
    case NK_LABEL:
        genStatement(n->c0, false);
        break;
    case TK_BREAK:
    case TK_CONTINUE:
        genBreakContinue(n);
        break;
    default:
        // An expression statement supplies its own value, so it returns early, before the
        // undefined added below for other statements.
        genExpression(n, keep);
        patchChain(n->breakChain, m_unit->length());
        m_statements.pop_back();
        return;
    }
    // Breaks land before the undefined below, so a kept statement leaves a value on that path too.
    patchChain(n->breakChain, m_unit->length());
    if (keep)
        emit(OP_UNDEFINED, line);
    m_statements.pop_back();
}
