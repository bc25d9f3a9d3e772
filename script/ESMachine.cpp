// The bytecode machine: one switch over the opcode byte, working on the context's registers.
#include "ESContext.h"

#include "ESClass.h"
#include "ESClosure.h"
#include "ESCodeUnit.h"
#include "ESFatalError.h"
#include "ESName.h"
#include "ESObjectRecord.h"
#include "ESOpcode.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

const QString &textOf(const ESValue &v)
{
    return v.type == ESInternedString ? v.name->text : *v.string;
}

// An object value may hold a null pointer, so that is tested before callClosure, whose presence is
// what makes an object callable.
bool isCallable(const ESValue &v)
{
    return v.isObject() && v.object && v.object->callClosure;
}

enum Ordering { Less, NotLess, Unordered };

ESValue concatenation(ESContext *c, const QString &left, const QString &right)
{
    // Summed in 64 bits, where two int lengths can't overflow, and checked before the text is
    // allocated.
    c->checkStringLength(qint64(left.size()) + right.size());
    QString text;
    text.reserve(left.size() + right.size());
    text.append(left).append(right);
    return ESContext::stringValue(text);
}

} // namespace

// The machine's helpers live in a class of their own so the loop stays one readable switch.
class ESMachine
{
public:
    explicit ESMachine(ESContext *context) : c(context) {}

    // L < R with the number hint; Unordered when a number comparison meets NaN.
    Ordering compare(ESValue left, ESValue right)
    {
        if (left.isNumber() && right.isNumber())
            return order(left.number, right.number);
        c->toPrimitive(&left, ESNumber);
        c->toPrimitive(&right, ESNumber);
        // Text order applies when both sides are strings: "10" < "9" holds, while "10" < 9
        // compares 10 with 9 and doesn't.
        if (left.isString() && right.isString())
            return textOf(left) < textOf(right) ? Less : NotLess;
        return order(c->numberValue(left), c->numberValue(right));
    }

    // Takes copies, because the conversions change their operand in place and may run script that
    // reuses the stack slots. op must be one of the plain codes handled here; whatever reaches the
    // default is worked as OP_USHR.
    ESValue binary(uint8_t op, ESValue left, ESValue right)
    {
        switch (op) {
        case OP_ADD:
            if (left.isNumber() && right.isNumber())
                return esNumberValue(left.number + right.number);
            c->toPrimitive(&left, ESNoType);
            c->toPrimitive(&right, ESNoType);
            // One string is enough to join texts: 1 + "2" gives "12", while null + 1 finds no
            // string and adds 0 and 1.
            if (left.isString() || right.isString())
                return concatenation(c, c->toString(left, 10), c->toString(right, 10));
            return esNumberValue(c->numberValue(left) + c->numberValue(right));
        case OP_SUB:
            return esNumberValue(c->numberValue(left) - c->numberValue(right));
        case OP_MUL:
            return esNumberValue(c->numberValue(left) * c->numberValue(right));
        case OP_DIV:
            return esNumberValue(c->numberValue(left) / c->numberValue(right));
        case OP_MOD:
            return esNumberValue(remainder(c->numberValue(left), c->numberValue(right)));
        case OP_BITAND:
            return esNumberValue(int32_t(c->toUint32(left) & c->toUint32(right)));
        case OP_BITOR:
            return esNumberValue(int32_t(c->toUint32(left) | c->toUint32(right)));
        case OP_BITXOR:
            return esNumberValue(int32_t(c->toUint32(left) ^ c->toUint32(right)));
        case OP_SHL:
            // The shift is done unsigned and the count is cut to five bits, since C++ leaves
            // shifts of a 32-bit value by 32 or more undefined: 1 << 33 shifts by 1 and gives 2.
            return esNumberValue(int32_t(c->toUint32(left) << (c->toUint32(right) & 31)));
        case OP_SHR:
            // The signed left side copies the sign bit down, so -8 >> 1 is -4; OP_USHR fills with
            // zeros, so -1 >>> 0 is 4294967295.
            return esNumberValue(int32_t(c->toUint32(left)) >> (c->toUint32(right) & 31));
        default: // OP_USHR
            return esNumberValue(uint32_t(c->toInt32(left)) >> (c->toUint32(right) & 31));
        }
    }

    // Converts in place, so *v afterwards refers to the object returned, a wrapper if it was a
    // primitive. Undefined and null end in toObject's type error.
    ESObjectRecord *objectOf(ESValue *v)
    {
        if (!v->isObject())
            c->toObject(v);
        return v->object;
    }

    ESObjectRecord *checkedCallee(const ESValue &f)
    {
        if (!isCallable(f))
            c->throwTypeError(QStringLiteral("not a function object"));
        return f.object;
    }

    // X forms: the key in A, the object on top of the stack, the right operand below it. Addition
    // converts the key before the object, the other forms the object first.
    void compoundProperty(uint8_t op)
    {
        ESName *key = op == OP_ADDX ? c->toPropertyName(c->accumulator) : nullptr;
        ESValue o = c->stack[--c->stackPointer];
        ESObjectRecord *object = objectOf(&o);
        if (!key)
            key = c->toPropertyName(c->accumulator);
        const ESValue current = object->esClass->get(c, object, key);
        const ESValue right = c->stack[--c->stackPointer];
        // Each X code must directly follow its plain code, as OP_ADDX follows OP_ADD, because op -
        // 1 picks the operation. The result stays in A as the value of the expression.
        c->accumulator = binary(uint8_t(op - 1), current, right);
        object->esClass->put(c, object, key, &c->accumulator);
    }

    // Member increments: the key in A, the object on top of the stack.
    void incrementProperty(double delta, bool post)
    {
        ESName *key = c->toPropertyName(c->accumulator);
        ESValue o = c->stack[--c->stackPointer];
        ESObjectRecord *object = objectOf(&o);
        // Converting first means a postfix form yields a number too: for a property holding "5", 6
        // is stored and A gets 5, or 6 for the prefix form.
        const double old = c->numberValue(object->esClass->get(c, object, key));
        const ESValue updated = esNumberValue(old + delta);
        object->esClass->put(c, object, key, &updated);
        c->accumulator = esNumberValue(post ? old : old + delta);
    }

    void incrementVariable(double delta, bool post)
    {
        ESName *name = c->accumulator.type == ESString ? esInternName(*c->accumulator.string) : c->accumulator.name;
        ESValue v;
        c->lookupVariable(name, &v);
        const double old = c->numberValue(v);
        c->accumulator = esNumberValue(old + delta);
        c->assignVariable(name, &c->accumulator);
        if (post)
            c->accumulator = esNumberValue(old);
    }

    ESValue typeOf(const ESValue &v)
    {
        const char *text;
        switch (v.type) {
        case ESUndefined:
            text = "undefined";
            break;
        case ESNull:
            text = "object";
            break;
        case ESBoolean:
            text = "boolean";
            break;
        case ESNumber:
            text = "number";
            break;
        case ESString:
        case ESInternedString:
            text = "string";
            break;
        default:
            text = isCallable(v) ? "function" : "object";
        }
        return ESContext::stringValue(QString::fromLatin1(text));
    }

    // Takes a snapshot of the names for a loop: a plain object with the names under 0, 1 and so
    // on, a length, and an index that OP_NEXT moves forward. For two names a and b it holds 0: a,
    // 1: b, index 0, length 2. Properties added or removed later don't change the list.
    ESObjectRecord *enumeration(ESValue v)
    {
        ESObjectRecord *object = objectOf(&v);
        std::vector<ESName *> names;
        for (ESObjectRecord *o = object; o; o = o->prototype)
            for (const ESProperty &p : o->properties)
                if (p.name && !(p.attributes & ESAttribute::DontEnum))
                    names.push_back(p.name);
        // Ordered by name identity, not by position; the intern index keeps that order reproducible
        // where the records' addresses would follow the allocator's history.
        std::sort(names.begin(), names.end(), [](ESName *a, ESName *b) { return a->index < b->index; });
        // unique drops neighbouring duplicates alone, so it needs the sort above; a name found on
        // both an object and its prototype is then listed once.
        names.erase(std::unique(names.begin(), names.end()), names.end());
        ESObjectRecord *e = c->newPlainObject();
        for (size_t i = 0; i < names.size(); ++i) {
            const ESValue n = esNameValue(names[i]);
            e->esClass->put(c, e, esIndexName(unsigned(i)), &n);
        }
        const ESValue zero = esNumberValue(0), count = esNumberValue(double(names.size()));
        c->put(e, 0, esNames().index, &zero);
        c->put(e, 0, esNames().length, &count);
        return e;
    }

    ESObjectRecord *closure(int unitIndex)
    {
        ESObjectRecord *f = c->newObject(c->functionPrototype, c->functionClass);
        // Each function object gets its own clone of the unit and captures the scope chain current
        // at this moment. Calling and constructing share one ESClosure, so a change made through
        // one field shows in the other.
        ESCodeUnit *code = c->unit(unitIndex)->clone();
        ESClosure *cl = new ESClosure{code->parameterCount, code->localCount, code, c->scopeChain};
        f->callClosure = cl;
        f->constructClosure = cl;
        c->setUpFunctionObject(f, code->parameterCount);
        return f;
    }

    // Copies the values, so later writes to a parameter don't show in this object. It goes by
    // passedArgumentCount, not by argumentCount, which the slot arithmetic in run uses.
    ESObjectRecord *argumentsObject()
    {
        ESObjectRecord *a = c->newPlainObject();
        for (int32_t i = 0; i < c->passedArgumentCount; ++i)
            a->append(esIndexName(unsigned(i)), 0, c->argumentBase[i]);
        a->append(esNames().length, ESAttribute::DontEnum, esNumberValue(c->passedArgumentCount));
        return a;
    }

    // Tests constructClosure, not callClosure, so a function can be callable and still be refused
    // by new.
    ESObjectRecord *checkedConstructor(const ESValue &f)
    {
        if (!f.isObject() || !f.object || !f.object->constructClosure)
            c->throwTypeError(QStringLiteral("new must be given a constructor object"));
        return f.object;
    }

private:
    // The remainder with the dividend's sign; whole operands take the integer path.
    static double remainder(double l, double r)
    {
        // Below 2^53 doubles hold whole numbers exactly and fit an int64_t. r != 0 must be checked
        // too, as an integer division by zero is undefined; fmod gives NaN for it.
        if (std::fabs(l) < 9007199254740992.0 && std::fabs(r) < 9007199254740992.0 && r != 0 && l == std::trunc(l) &&
            r == std::trunc(r)) {
            const int64_t q = int64_t(l) % int64_t(r);
            // An integer zero has no sign, so it is put back: -4 % 2 gives negative zero, while -5
            // % 3 gives -2 directly.
            return q == 0 && std::signbit(l) ? -0.0 : double(q);
        }
        return std::fmod(l, r);
    }

    static Ordering order(double l, double r)
    {
        if (std::isnan(l) || std::isnan(r))
            return Unordered;
        return l < r ? Less : NotLess;
    }

    ESContext *c;
};

// Runs one unit until a return instruction, a false poll or an exception. The top of the operand
// stack lives in the accumulator A and the values below it in stack, so a push first spills A and
// a pop reloads it. pc is local while the registers belong to the context, so a nested run started
// by a call or conversion must leave the stack balanced.
void ESContext::run(ESCodeUnit *code)
{
    ESMachine m(this);
    const uint8_t *const bytes = code->code.data();
    const int32_t *const lines = code->lines.data();
    const double *const numbers = code->numbers.data();
    // A plain ESContext skips the poll call on each instruction; a derived class gets it.
    const bool polling = typeid(*this) != typeid(ESContext);
    ESValue &A = accumulator;
    int pc = 0;

// Operands are stored high byte first and read relative to pc: U16(1) is the first, U16(3) the
// second. Moving pc before the last read would fetch the wrong bytes.
#define U16(o) (uint16_t(bytes[pc + (o)] << 8 | bytes[pc + (o) + 1]))
// v is copied before A is spilled, so the spill can't overwrite a stack slot that v refers to.
#define LOAD(v) do { const ESValue loaded_ = (v); stack[stackPointer++] = A; A = loaded_; } while (0)
#define POP() (A = stack[--stackPointer])
#define TAKE() (stack[--stackPointer])
// Slots are positions in the global object's properties, fixed in the compiled code, so a global
// must keep its position as long as such code can run.
#define GLOBAL(slot) (globalObject->properties[slot].value)
// Reads the innermost scope node, so it holds just while that node carries the activation. OP_WITH
// puts another node in front, and slot numbers would then index a different object.
#define ACTIVATION() (scopeChain->value.object->properties)

    for (;;) {
        if (polling && !poll())
            return;
        // lines is indexed by byte offset like the code, so it needs an entry at each
        // instruction's first byte.
        currentLine = uint32_t(lines[pc]);
        const uint8_t op = bytes[pc];
        switch (op) {
        case OP_NUM:
            LOAD(esNumberValue(numbers[U16(1)]));
            pc += 3;
            break;
        case OP_NUM_0:
        case OP_NUM_1:
        case OP_NUM_2:
        case OP_NUM_3:
        case OP_NUM_4:
            LOAD(esNumberValue(op - OP_NUM_0));
            pc += 1;
            break;
        case OP_NUM_M1:
            LOAD(esNumberValue(-1));
            pc += 1;
            break;
        case OP_NULL:
            LOAD(esNullValue());
            pc += 1;
            break;
        case OP_TRUE:
        case OP_FALSE:
            LOAD(esBoolean(op == OP_TRUE));
            pc += 1;
            break;
        case OP_UNDEFINED:
            LOAD(ESValue());
            pc += 1;
            break;
        case OP_THIS:
            LOAD(esObjectValue(thisObject));
            pc += 1;
            break;
        case OP_STR:
            LOAD(esNameValue(esNameAtCodeIndex(U16(1))));
            pc += 3;
            break;
        case OP_NEW: {
            ESObjectRecord *f = m.checkedConstructor(A);
            A = esObjectValue(construct(f, 0, nullptr));
            pc += 1;
            break;
        }
        case OP_NEWA: {
            const int argc = U16(1);
            ESObjectRecord *f = m.checkedConstructor(A);
            // The arguments are read in place, so they are dropped after the call: with argc 2 and
            // stackPointer 10 they are in slots 8 and 9, and stackPointer ends at 8.
            ESObjectRecord *o = construct(f, argc, stack + stackPointer - argc);
            stackPointer -= argc;
            A = esObjectValue(o);
            pc += 3;
            break;
        }
        case OP_DROP:
            POP();
            pc += 1;
            break;
        case OP_DUP:
            stack[stackPointer++] = A;
            pc += 1;
            break;
        case OP_VOID:
            A = ESValue();
            pc += 1;
            break;
        case OP_TYPEOF:
            A = m.typeOf(A);
            pc += 1;
            break;
        case OP_ENUM:
            A = esObjectValue(m.enumeration(A));
            pc += 1;
            break;
        case OP_NEXT: {
            if (!A.isObject())
                throw ESFatalError(QStringLiteral("tos isn't a property object"));
            ESObjectRecord *e = A.object;
            const double i = numberValue(e->esClass->get(this, e, esNames().index));
            const double n = numberValue(e->esClass->get(this, e, esNames().length));
            // While names remain, the name replaces the enumeration object in A and control jumps
            // to the target; code that loops must keep another copy of that object on the stack.
            // At the end the object is popped and control falls through.
            if (i < n) {
                const ESValue next = esNumberValue(i + 1);
                e->esClass->put(this, e, esNames().index, &next);
                A = e->esClass->get(this, e, esIndexName(unsigned(i)));
                pc = U16(1);
            } else {
                POP();
                pc += 3;
            }
            break;
        }
        case OP_CLOSURE:
            LOAD(esObjectValue(m.closure(U16(1))));
            pc += 3;
            break;
        case OP_MKARRAY: {
            const int n = U16(1);
            // Spilling A puts all n elements on the stack with the last on top, so they are stored
            // from n - 1 down to 0. With n = 0 the spill just saves the value that will lie under
            // the new array.
            stack[stackPointer++] = A;
            ESObjectRecord *array = newObject(arrayPrototype, arrayClass);
            const ESValue zero = esNumberValue(0);
            put(array, ESAttribute::DontEnum | ESAttribute::DontDelete, esNames().length, &zero);
            for (int i = n - 1; i >= 0; --i) {
                const ESValue v = TAKE();
                array->esClass->put(this, array, esIndexName(unsigned(i)), &v);
            }
            A = esObjectValue(array);
            pc += 3;
            break;
        }
        case OP_NEWOBJ:
            LOAD(esObjectValue(newPlainObject()));
            pc += 1;
            break;
        case OP_WITH: {
            ESObjectRecord *scope = m.objectOf(&A);
            // The node links to the old chain through prototype and keeps the object in value.
            // OP_ENDWITH takes off one such node, so the two must come in pairs.
            ESObjectRecord *node = newObject(nullptr, nullptr);
            node->prototype = scopeChain;
            node->value = esObjectValue(scope);
            scopeChain = node;
            POP();
            pc += 1;
            break;
        }
        case OP_ENDWITH:
            scopeChain = scopeChain->prototype;
            pc += 1;
            break;
        case OP_INITF: {
            // No conversion is done here, so the slot must hold an object. The object returns to
            // A, so further properties can be added in a row.
            ESObjectRecord *o = TAKE().object;
            o->esClass->put(this, o, esNameAtCodeIndex(U16(1)), &A);
            A = esObjectValue(o);
            pc += 3;
            break;
        }
        case OP_CALLW: {
            // A is saved first, since lookupVariable writes the function into it; the saved value
            // is the last argument, if there are any.
            stack[stackPointer++] = A;
            ESObjectRecord *holder = lookupVariable(esNameAtCodeIndex(U16(1)), &A);
            // A function found among another function's variables is called with the global this,
            // never with the activation object that holds it.
            if (holder->esClass == activationClass)
                holder = globalObject;
            callFunction(m.checkedCallee(A), holder, U16(3));
            pc += 5;
            break;
        }
        case OP_CALLF: {
            ESObjectRecord *o = m.objectOf(&A);
            ESObjectRecord *f = m.checkedCallee(o->esClass->get(this, o, esNameAtCodeIndex(U16(1))));
            callFunction(f, o, U16(3));
            pc += 5;
            break;
        }
        case OP_CALLG:
        case OP_CALLA:
        case OP_CALLAM:
        case OP_CALLL:
        case OP_CALLLM: {
            const uint16_t k = U16(1);
            stack[stackPointer++] = A;
            A = esObjectValue(globalObject);
            // k counts from the first argument, or from the first local, which lies argumentCount
            // further on: with argumentCount 2, local 1 is slot 3. The same layout holds at
            // argumentBase and in the activation's properties. f is a copy taken before the call.
            const ESValue f = op == OP_CALLG ? GLOBAL(k)
                              : op == OP_CALLA ? argumentBase[k]
                              : op == OP_CALLL ? argumentBase[argumentCount + k]
                              : op == OP_CALLAM ? ACTIVATION()[k].value
                                                : ACTIVATION()[size_t(argumentCount + k)].value;
            callFunction(m.checkedCallee(f), globalObject, U16(3));
            pc += 5;
            break;
        }
        case OP_CALLX: {
            ESName *key = esInternName(toString(A, 10));
            POP();
            ESObjectRecord *o = m.objectOf(&A);
            callFunction(m.checkedCallee(o->esClass->get(this, o, key)), o, U16(1));
            pc += 3;
            break;
        }
        case OP_CALLV:
            callFunction(m.checkedCallee(A), globalObject, U16(1));
            pc += 3;
            break;
        case OP_GETW: {
            stack[stackPointer++] = A;
            lookupVariable(esNameAtCodeIndex(U16(1)), &A);
            pc += 3;
            break;
        }
        case OP_GETF: {
            ESObjectRecord *o = m.objectOf(&A);
            A = o->esClass->get(this, o, esNameAtCodeIndex(U16(1)));
            pc += 3;
            break;
        }
        case OP_GETG:
            LOAD(GLOBAL(U16(1)));
            pc += 3;
            break;
        case OP_GETA:
            LOAD(argumentBase[U16(1)]);
            pc += 3;
            break;
        case OP_GETL:
            LOAD(argumentBase[argumentCount + U16(1)]);
            pc += 3;
            break;
        case OP_GETAM:
            LOAD(ACTIVATION()[U16(1)].value);
            pc += 3;
            break;
        case OP_GETLM:
            LOAD(ACTIVATION()[size_t(argumentCount + U16(1))].value);
            pc += 3;
            break;
        case OP_GETX: {
            // The object lies below the key and is converted before it; undefined thus raises its
            // type error before the key can run any script.
            ESValue o = TAKE();
            ESObjectRecord *object = m.objectOf(&o);
            A = object->esClass->get(this, object, toPropertyName(A));
            pc += 1;
            break;
        }
        case OP_PUTW:
            assignVariable(esNameAtCodeIndex(U16(1)), &A);
            POP();
            pc += 3;
            break;
        case OP_PUTF: {
            const ESValue v = TAKE();
            ESObjectRecord *o = m.objectOf(&A);
            o->esClass->put(this, o, esNameAtCodeIndex(U16(1)), &v);
            POP();
            pc += 3;
            break;
        }
        case OP_PUTG:
            GLOBAL(U16(1)) = A;
            POP();
            pc += 3;
            break;
        case OP_PUTA:
            argumentBase[U16(1)] = A;
            POP();
            pc += 3;
            break;
        case OP_PUTL:
            argumentBase[argumentCount + U16(1)] = A;
            POP();
            pc += 3;
            break;
        case OP_PUTAM:
            ACTIVATION()[U16(1)].value = A;
            POP();
            pc += 3;
            break;
        case OP_PUTLM:
            ACTIVATION()[size_t(argumentCount + U16(1))].value = A;
            POP();
            pc += 3;
            break;
        case OP_PUTX: {
            // The stack holds value, object and key from the bottom up, the key being in A. The
            // final POP loads what lay below them, so the assigned value is gone unless the code
            // duplicated it first.
            ESValue o = TAKE();
            const ESValue v = TAKE();
            ESObjectRecord *object = m.objectOf(&o);
            object->esClass->put(this, object, toPropertyName(A), &v);
            POP();
            pc += 1;
            break;
        }
        case OP_ADD:
        case OP_SUB:
        case OP_MUL: {
            // The popped slot is still readable, as nothing is pushed before l is used, and binary
            // receives a copy. In the number case A's type is already right, so just its number
            // changes.
            const ESValue &l = stack[--stackPointer];
            if (l.isNumber() && A.isNumber())
                A.number = op == OP_ADD ? l.number + A.number
                           : op == OP_SUB ? l.number - A.number
                                          : l.number * A.number;
            else
                A = m.binary(op, l, A);
            pc += 1;
            break;
        }
        case OP_DIV:
        case OP_MOD:
        case OP_BITAND:
        case OP_BITOR:
        case OP_BITXOR:
        case OP_SHL:
        case OP_SHR:
        case OP_USHR: {
            const ESValue l = TAKE();
            A = m.binary(op, l, A);
            pc += 1;
            break;
        }
        case OP_ADDX:
        case OP_SUBX:
        case OP_MULX:
        case OP_DIVX:
        case OP_MODX:
        case OP_BITANDX:
        case OP_BITORX:
        case OP_BITXORX:
        case OP_SHLX:
        case OP_SHRX:
        case OP_USHRX:
            m.compoundProperty(op);
            pc += 1;
            break;
        case OP_INCG:
        case OP_DECG: {
            const uint16_t slot = U16(1);
            ESValue &v = GLOBAL(slot);
            const double delta = op == OP_INCG ? 1 : -1;
            if (v.isNumber()) {
                v.number += delta;
            } else {
                const double d = numberValue(v) + delta; // may run script code
                // The slot is indexed afresh, because script run by the conversion may add globals
                // and move the storage that v refers to.
                GLOBAL(slot) = esNumberValue(d);
            }
            pc += 3;
            break;
        }
        case OP_INCA:
        case OP_INCL:
        case OP_DECA:
        case OP_DECL: {
            // Arguments start at argumentBase and locals argumentCount slots later. These forms
            // change the slot and leave no result in A.
            ESValue &v = argumentBase[(op == OP_INCL || op == OP_DECL ? argumentCount : 0) + U16(1)];
            const double delta = op == OP_INCA || op == OP_INCL ? 1 : -1;
            if (v.isNumber())
                v.number += delta;
            else
                v = esNumberValue(numberValue(v) + delta);
            pc += 3;
            break;
        }
        case OP_INCM:
        case OP_INCLM:
        case OP_DECAM:
        case OP_DECLM: {
            const size_t k = size_t((op == OP_INCLM || op == OP_DECLM ? argumentCount : 0) + U16(1));
            ESObjectRecord *activation = scopeChain->value.object;
            const double d = numberValue(activation->properties[k].value) + (op == OP_INCM || op == OP_INCLM ? 1 : -1);
            activation->properties[k].value = esNumberValue(d);
            pc += 3;
            break;
        }
        case OP_PREINCX:
        case OP_POSTINCX:
            m.incrementVariable(1, op == OP_POSTINCX);
            pc += 1;
            break;
        case OP_PREDECX:
        case OP_POSTDECX:
            m.incrementVariable(-1, op == OP_POSTDECX);
            pc += 1;
            break;
        case OP_PREINCP:
        case OP_POSTINCP:
            m.incrementProperty(1, op == OP_POSTINCP);
            pc += 1;
            break;
        case OP_PREDECP:
        case OP_POSTDECP:
            m.incrementProperty(-1, op == OP_POSTDECP);
            pc += 1;
            break;
        case OP_DELETEW: {
            stack[stackPointer++] = A;
            A = esBoolean(deleteVariable(esNameAtCodeIndex(U16(1))));
            pc += 3;
            break;
        }
        case OP_DELETEX: {
            ESValue o = TAKE();
            ESObjectRecord *object = m.objectOf(&o);
            A = esBoolean(deleteProperty(object, toPropertyName(A)));
            pc += 1;
            break;
        }
        case OP_LT: {
            const ESValue l = TAKE();
            const Ordering r = m.compare(l, A);
            A = r == Unordered ? ESValue() : esBoolean(r == Less);
            pc += 1;
            break;
        }
        case OP_LE: {
            const ESValue l = TAKE();
            const Ordering r = m.compare(A, l);
            A = esBoolean(r != Less);
            pc += 1;
            break;
        }
        case OP_EQ:
        case OP_NE: {
            const ESValue l = TAKE();
            const ESValue e = esBoolean(equals(l, A));
            A = op == OP_EQ ? e : esNot(e);
            pc += 1;
            break;
        }
        case OP_IDENTITY:
        case OP_NIDENTITY: {
            const ESValue l = TAKE();
            const ESValue e = esBoolean(strictEquals(A, l));
            A = op == OP_IDENTITY ? e : esNot(e);
            pc += 1;
            break;
        }
        case OP_LOGNOT:
            A = esBoolean(!toBoolean(A));
            pc += 1;
            break;
        case OP_BITNOT:
            A = esNumberValue(int32_t(~toUint32(A)));
            pc += 1;
            break;
        case OP_POS:
            toNumber(&A);
            pc += 1;
            break;
        case OP_NEG:
            toNumber(&A);
            A.number = -A.number;
            pc += 1;
            break;
        case OP_LOGAND:
        case OP_LOGOR:
            // OP_LOGOR jumps on true and OP_LOGAND on false, keeping the left value in A as the
            // result. Otherwise it is dropped and the right side runs: 0 || 5 drops 0 and goes on
            // to 5, while 0 && 5 jumps with 0.
            if (toBoolean(A) == (op == OP_LOGOR)) {
                pc = U16(1);
            } else {
                POP();
                pc += 3;
            }
            break;
        case OP_J:
            pc = U16(1);
            break;
        case OP_JT:
        case OP_JF: {
            const bool jump = toBoolean(A) == (op == OP_JT);
            POP();
            pc = jump ? U16(1) : pc + 3;
            break;
        }
        case OP_JT_DROP:
            // A true test drops both itself and the value below it; a false one drops the test
            // alone, so that value is back in A for another comparison.
            if (toBoolean(A)) {
                POP();
                POP();
                pc = U16(1);
            } else {
                POP();
                pc += 3;
            }
            break;
        case OP_JLT: {
            const ESValue &l = stack[--stackPointer];
            // Two numbers are compared directly. Unordered counts as not less, so a loop test that
            // meets NaN falls through.
            const bool less = l.isNumber() && A.isNumber() ? l.number < A.number : m.compare(l, A) == Less;
            POP();
            pc = less ? U16(1) : pc + 3;
            break;
        }
        case OP_RET:
            return;
        case OP_RETU:
            // Spills A as a load of undefined would, so the stack ends at the depth it has when a
            // value is pushed and then returned by OP_RET.
            stack[stackPointer++] = A;
            A = ESValue();
            return;
        case OP_ARGUMENTS:
            LOAD(esObjectValue(m.argumentsObject()));
            pc += 1;
            break;
        default:
            // Prints the offending instruction first. The throw must not return, or the loop would
            // meet the same pc again.
            esDisassemble(globalObject, code, pc);
            throwTypeError(QStringLiteral("??"));
        }
    }
#undef U16
#undef LOAD
#undef POP
#undef TAKE
#undef GLOBAL
#undef ACTIVATION
}
