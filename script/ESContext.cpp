/*
 * Moves control between host and script: evaluate compiles a text and passes it to execute, while
 * callFunction performs a script or native call and leaves the result in accumulator. Arguments
 * and plain locals live on one value stack; a body that needs named variables gets an activation
 * object linked from scopeChain instead. Registers are put back by hand on normal return and from
 * a saved copy after an exception, so code that changes one must provide for both.
 * setUpGlobalObject has to come first, because it creates the stack, classes and prototypes.
 */
#include "ESContext.h"

#include "ESClass.h"
#include "ESErrorClass.h"
#include "ESClosure.h"
#include "ESCodeUnit.h"
#include "ESCompletion.h"
#include "ESEngineHooks.h"
#include "ESException.h"
#include "ESFatalError.h"
#include "ESMemberDescriptor.h"
#include "ESName.h"
#include "ESNativeStack.h"
#include "ESObjectRecord.h"

#include <base/core/HException.h>

#include <cstdlib>
#include <new>
#include <type_traits>

namespace {
// Pushes between two per-call capacity checks are bounded by one unit's code, its locals and the
// padding of one call; this reserve above the capacity holds them.
const int32_t stackReserve = 4 * 65536;
const int objectBlockSize = 64;
} // namespace

// What has to be put back after a failed call. Stack contents are not copied, as resetting
// stackPointer drops whatever was pushed above it. saveRegisters fills this by position, so a
// field added or moved here must change there too; scopeChain and thisObject share a type and
// would swap without a compile error.
struct ESContext::Registers
{
    ESValue accumulator;
    int32_t stackPointer;
    ESObjectRecord *scopeChain;
    ESObjectRecord *thisObject;
    ESValue *argumentBase;
    int32_t argumentCount;
    int32_t passedArgumentCount;
    int32_t callDepth;
};

ESContext::ESContext() = default;

ESContext::~ESContext()
{
    std::free(stack);
    delete objectClass;
    delete booleanClass;
    delete arrayClass;
    delete globalClass;
    delete errorClass;
    delete rangeErrorClass;
    delete referenceErrorClass;
    delete syntaxErrorClass;
    delete typeErrorClass;
    delete evalErrorClass;
    delete numberClass;
    delete mathClass;
    delete stringClass;
    delete functionClass;
    delete dateClass;
    delete activationClass;
    // Objects own their closures and closures their code, so this walk has to finish before
    // m_objectBlocks frees the records it follows. A closure must belong to a single object, and
    // its code must not also sit in m_units, which is deleted separately below.
    for (ESObjectRecord *o = m_allObjects; o; o = o->nextAllocated) {
        if (o->callClosure) {
            delete o->callClosure->code;
            delete o->callClosure;
        }
        // newBuiltinConstructor uses one closure in both roles; without the comparison it would be
        // deleted twice.
        if (o->constructClosure && o->constructClosure != o->callClosure) {
            delete o->constructClosure->code;
            delete o->constructClosure;
        }
    }
    m_objectBlocks.clear();
    for (ESCodeUnit *u : m_units)
        delete u;
    delete m_globalText;
}

bool ESContext::poll()
{
    return true;
}

// With a null context a new one is created, which the caller then owns. A global object supplied
// by the host needs its esClass set beforehand, since put and lookupVariable call through it, and
// its prototype is replaced by objectPrototype.
ESContext *ESContext::setUpGlobalObject(ESObjectRecord *globalObject, ESContext *context)
{
    if (!context)
        context = new ESContext;
    ESContext *c = context;
    const ESEngineHooks &hooks = ESEngineHooks::installed();
    const ESWellKnownNames &names = esNames();
    esPrimeIndexNames();

    // The classes have to exist before the first newObject below, because newObject copies the
    // class pointer as it is at that moment.
    hooks.createNativeClasses(c);
    c->activationClass = new ESActivation;

    // Zeroed pages are undefined values: the system maps them on first use, so a context that
    // runs a short script touches only the little stack it needs.
    static_assert(ESUndefined == 0 && std::is_trivially_copyable_v<ESValue> &&
                  std::is_trivially_destructible_v<ESValue>);
    // Room for 1048576 + 262144 = 1310720 values, while stackCapacity is set to the first number
    // alone. callFunction compares against that and lets the pushes that follow run into the rest.
    c->stack = static_cast<ESValue *>(std::calloc(size_t(StackCapacity + stackReserve), sizeof(ESValue)));
    if (!c->stack)
        throw std::bad_alloc();
    c->stackCapacity = StackCapacity;
    c->stackPointer = 0;
    c->scopeChain = nullptr;
    c->argumentBase = nullptr;
    c->argumentCount = 0;

    if (!globalObject) {
        globalObject = c->newObject(nullptr, c->globalClass);
        globalObject->value = esNameValue(names.globalText);
    }
    c->globalObject = globalObject;
    c->thisObject = globalObject;

    // objectPrototype comes first because the other prototypes link to it; its own null prototype
    // is where their chains end. The global object was made earlier and so gets its link
    // afterwards.
    c->objectPrototype = c->newObject(nullptr, c->objectClass);
    c->functionPrototype = c->newObject(c->objectPrototype, c->functionClass);
    c->arrayPrototype = c->newObject(c->objectPrototype, c->arrayClass);
    c->stringPrototype = c->newObject(c->objectPrototype, c->stringClass);
    c->numberPrototype = c->newObject(c->objectPrototype, c->numberClass);
    c->booleanPrototype = c->newObject(c->objectPrototype, c->booleanClass);
    c->datePrototype = c->newObject(c->objectPrototype, c->dateClass);
    globalObject->prototype = c->objectPrototype;

    hooks.setUpNativeClasses(c);

    ESClosure *closure = new ESClosure;
    closure->scope = c->scopeChain;
    c->functionPrototype->callClosure = closure;
    c->functionPrototype->value = esNameValue(esInternName(QStringLiteral("Function.prototype")));
    const ESValue zero = esNumberValue(0);
    c->put(c->functionPrototype, ESAttribute::DontEnum, names.length, &zero);
    return c;
}

// ---- object pool and properties ----

void ESContext::growObjectPool()
{
    // Each new object goes on two lists: nextFree for those ready to hand out, nextAllocated for
    // the destructor's walk. Growth adds a separate array and the vector moves just the pointers
    // to the arrays, so existing objects keep their addresses.
    std::unique_ptr<ESObjectRecord[]> block(new ESObjectRecord[objectBlockSize]);
    for (int i = 0; i < objectBlockSize; ++i) {
        ESObjectRecord *o = &block[size_t(i)];
        o->nextFree = m_freeObjects;
        m_freeObjects = o;
        o->nextAllocated = m_allObjects;
        m_allObjects = o;
    }
    m_objectBlocks.push_back(std::move(block));
}

ESObjectRecord *ESContext::allocateObject()
{
    if (!m_freeObjects)
        growObjectPool();
    ESObjectRecord *o = m_freeObjects;
    m_freeObjects = o->nextFree;
    o->nextFree = nullptr;
    return o;
}

ESObjectRecord *ESContext::newObject(ESObjectRecord *prototype, ESClass *esClass)
{
    ESObjectRecord *o = allocateObject();
    o->prototype = prototype;
    o->esClass = esClass;
    return o;
}

ESObjectRecord *ESContext::newPlainObject()
{
    return newObject(objectPrototype, objectClass);
}

ESObjectRecord *ESContext::newFunctionObject(ESObjectRecord *prototype, ESClosure *callClosure,
                                             ESClosure *constructClosure, ESClass *esClass)
{
    ESObjectRecord *o = newObject(prototype, esClass);
    o->callClosure = callClosure;
    o->constructClosure = constructClosure;
    return o;
}

ESObjectRecord *ESContext::newWrapperObject(ESObjectRecord *prototype, ESClass *esClass, const ESValue &value)
{
    ESObjectRecord *o = newObject(prototype, esClass);
    o->value = value;
    return o;
}

ESObjectRecord *ESContext::newBuiltinFunction(ESObjectRecord *holder, const ESMemberDescriptor *d,
                                              ESObjectRecord *prototype, ESClass *esClass)
{
    ESClosure *closure = new ESClosure;
    closure->parameterCount = d->length;
    ESObjectRecord *f = newFunctionObject(prototype, closure, nullptr, functionClass);
    // Set before the puts below, which go through the class of f. With a memberId of zero or more,
    // callFunction and construct also hand the work to this class instead of looking for code in
    // the closure.
    f->esClass = esClass;
    f->value = esNameValue(d->qualifiedName);
    f->memberId = d->memberId;
    const ESValue length = esNumberValue(d->length);
    put(f, ESAttribute::Constant, esNames().length, &length);
    const ESValue fv = esObjectValue(f);
    put(holder, ESAttribute::DontEnum, d->name, &fv);
    if (d->help) {
        const ESValue help = stringValue(QString::fromUtf8(d->help));
        put(f, ESAttribute::DontEnum, esInternName(QStringLiteral("help")), &help);
    }
    return f;
}

ESObjectRecord *ESContext::newBuiltinConstructor(const ESMemberDescriptor *d, ESObjectRecord *prototypeObject,
                                                 ESClass *esClass)
{
    ESObjectRecord *f = newBuiltinFunction(globalObject, d, functionPrototype, esClass);
    f->constructClosure = f->callClosure;
    const ESValue p = esObjectValue(prototypeObject);
    put(f, ESAttribute::Constant, esNames().prototype, &p);
    const ESValue fv = esObjectValue(f);
    put(prototypeObject, ESAttribute::DontEnum, esNames().constructor, &fv);
    return f;
}

void ESContext::setUpFunctionObject(ESObjectRecord *function, int parameterCount)
{
    const ESValue length = esNumberValue(parameterCount);
    put(function, ESAttribute::DontEnum, esNames().length, &length);
    ESObjectRecord *prototype = newPlainObject();
    const ESValue pv = esObjectValue(prototype), fv = esObjectValue(function);
    put(function, ESAttribute::DontEnum, esNames().prototype, &pv);
    put(prototype, ESAttribute::DontEnum, esNames().constructor, &fv);
}

void ESContext::put(ESObjectRecord *object, uint32_t attributes, ESName *name, const ESValue *value)
{
    // Only DontEnum is recorded, and only on a new property: callers request ReadOnly for values that
    // the engine itself updates later (an array's length), so the other bits stay unapplied.
    const bool hide = (attributes & ESAttribute::DontEnum) && !object->findOwn(name);
    // Presence was tested before this call, since afterwards a new property would look like an old
    // one. The second lookup is needed because the class may not have added the property, and
    // because adding one can move the property vector.
    object->esClass->put(this, object, name, value);
    if (hide)
        if (ESProperty *p = object->findOwn(name))
            p->attributes |= ESAttribute::DontEnum;
}

ESValue ESContext::get(ESObjectRecord *object, ESName *name)
{
    return object->esClass->get(this, object, name);
}

bool ESContext::hasOwnProperty(ESObjectRecord *object, ESName *name)
{
    return object->findOwn(name) != nullptr;
}

bool ESContext::hasProperty(ESObjectRecord *object, ESName *name)
{
    for (ESObjectRecord *o = object; o; o = o->prototype)
        if (o->findOwn(name))
            return true;
    return false;
}

bool ESContext::propertyIsEnumerable(ESObjectRecord *object, ESName *name)
{
    const ESProperty *p = object->findOwn(name);
    return p && !(p->attributes & ESAttribute::DontEnum);
}

// An absent property counts as deleted and answers true; DontDelete answers false and keeps the
// value. The slot is overwritten with an empty property but stays in the vector, so the properties
// behind it keep their index.
bool ESContext::deleteProperty(ESObjectRecord *object, ESName *name)
{
    ESProperty *p = object->findOwn(name);
    if (!p)
        return true;
    if (p->attributes & ESAttribute::DontDelete)
        return false;
    *p = ESProperty();
    return true;
}

// A text never interned is no property anywhere, so deleting an absent element interns nothing.
bool ESContext::deleteIndex(ESObjectRecord *object, unsigned i)
{
    ESName *name = esExistingIndexName(i);
    return !name || deleteProperty(object, name);
}

bool ESContext::isPrototypeOf(ESObjectRecord *object, const ESValue &value)
{
    if (!value.isObject())
        return false;
    for (ESObjectRecord *o = value.object->prototype; o; o = o->prototype)
        if (o == object)
            return true;
    return false;
}

// This and the similar tests below compare class pointers. The classes belong to one context, so a
// string object made by another context answers false.
bool ESContext::isStringObject(const ESObjectRecord *o) const
{
    return o->esClass == stringClass;
}

bool ESContext::isNumberObject(const ESObjectRecord *o) const
{
    return o->esClass == numberClass;
}

bool ESContext::isBooleanObject(const ESObjectRecord *o) const
{
    return o->esClass == booleanClass;
}

bool ESContext::isDateObject(const ESObjectRecord *o) const
{
    return o->esClass == dateClass;
}

bool ESContext::isArray(const ESObjectRecord *o) const
{
    return o->esClass == arrayClass;
}

bool ESContext::isErrorObject(const ESObjectRecord *o) const
{
    return o->esClass == errorClass;
}

// ---- arrays for host code ----

ESObjectRecord *ESContext::newArray(int n, const ESValue *values)
{
    ESObjectRecord *a = newObject(arrayPrototype, arrayClass);
    const ESValue length = esNumberValue(n);
    put(a, ESAttribute::Constant, esNames().length, &length);
    for (int i = 0; i < n; ++i)
        a->esClass->put(this, a, esIndexName(unsigned(i)), &values[i]);
    return a;
}

namespace {
template <typename T> ESObjectRecord *numberArray(ESContext *context, const T *data, int n)
{
    std::vector<ESValue> values(size_t(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i)
        values[size_t(i)] = esNumberValue(double(data[i]));
    return context->newArray(n, values.data());
}
} // namespace

ESObjectRecord *ESContext::newByteArray(const uint8_t *bytes, int n)
{
    return numberArray(this, bytes, n);
}

ESObjectRecord *ESContext::newUint16Array(const uint16_t *units, int n)
{
    return numberArray(this, units, n);
}

ESObjectRecord *ESContext::newUint32Array(const uint32_t *words, int n)
{
    return numberArray(this, words, n);
}

ESObjectRecord *ESContext::newStringArray(const QStringList &texts)
{
    std::vector<ESValue> values;
    values.reserve(size_t(texts.size()));
    for (const QString &t : texts)
        values.push_back(stringValue(t));
    return newArray(int(values.size()), values.data());
}

// Throws a script Error for a value that is not an array. The count comes from the length property
// as a signed 32-bit number, and zero or less gives 0, so callers can size buffers with it.
ESObjectRecord *ESContext::arrayArgument(const ESValue &value, int *count)
{
    if (!value.isObject() || !isArray(value.object))
        throwPlainError(QStringLiteral("array argument expected"));
    const int32_t n = toInt32(get(value.object, esNames().length));
    *count = n > 0 ? n : 0;
    return value.object;
}

namespace {
// The caller owns the result and frees it with delete[]; a count of 0 gives null. The cast to T
// keeps the low bits, so a converted 300 becomes 300 - 256 = 44 in a uint8_t.
template <typename T, typename Convert>
T *elementsOf(ESContext *context, ESObjectRecord *array, int *count, Convert convert)
{
    if (*count == 0)
        return nullptr;
    T *result = new T[size_t(*count)];
    for (int i = 0; i < *count; ++i)
        result[i] = T(convert(context->get(array, esIndexName(unsigned(i)))));
    return result;
}
} // namespace

uint8_t *ESContext::toByteArray(const ESValue &value, int *count)
{
    ESObjectRecord *a = arrayArgument(value, count);
    return elementsOf<uint8_t>(this, a, count, [this](const ESValue &v) { return toUint32(v); });
}

uint16_t *ESContext::toUint16Array(const ESValue &value, int *count)
{
    ESObjectRecord *a = arrayArgument(value, count);
    return elementsOf<uint16_t>(this, a, count, [this](const ESValue &v) { return toUint32(v); });
}

int32_t *ESContext::toInt32Array(const ESValue &value, int *count)
{
    ESObjectRecord *a = arrayArgument(value, count);
    return elementsOf<int32_t>(this, a, count, [this](const ESValue &v) { return toInt32(v); });
}

uint32_t *ESContext::toUint32Array(const ESValue &value, int *count)
{
    ESObjectRecord *a = arrayArgument(value, count);
    return elementsOf<uint32_t>(this, a, count, [this](const ESValue &v) { return toUint32(v); });
}

QStringList ESContext::toStringList(const ESValue &value)
{
    int count = 0;
    ESObjectRecord *a = arrayArgument(value, &count);
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << toString(get(a, esIndexName(unsigned(i))), 10);
    return texts;
}

// ---- names on the scope chain ----

ESObjectRecord *ESContext::lookupVariable(ESName *name, ESValue *value)
{
    // A chain node is an object record used as a list cell: value.object is the scope and
    // prototype the next outer node. The innermost scope that has the name, itself or through its
    // prototypes, wins. Otherwise the global object is read and returned, whether or not it has
    // the name.
    for (ESObjectRecord *node = scopeChain; node; node = node->prototype) {
        ESObjectRecord *scope = node->value.object;
        if (hasProperty(scope, name)) {
            *value = scope->esClass->get(this, scope, name);
            return scope;
        }
    }
    *value = globalObject->esClass->get(this, globalObject, name);
    return globalObject;
}

void ESContext::assignVariable(ESName *name, const ESValue *value)
{
    // hasProperty also accepts an inherited name, and the put then goes to the scope object, not
    // to the prototype that holds it. Without a match the value goes to the global object, even if
    // the name is new there.
    for (ESObjectRecord *node = scopeChain; node; node = node->prototype) {
        ESObjectRecord *scope = node->value.object;
        if (hasProperty(scope, name)) {
            scope->esClass->put(this, scope, name, value);
            return;
        }
    }
    globalObject->esClass->put(this, globalObject, name, value);
}

bool ESContext::deleteVariable(ESName *name)
{
    for (ESObjectRecord *node = scopeChain; node; node = node->prototype) {
        ESObjectRecord *scope = node->value.object;
        if (scope->findOwn(name))
            return deleteProperty(scope, name);
    }
    return false;
}

// The context takes ownership and deletes the unit in its destructor. The result is the index that
// unit() takes, 0 for the first unit added.
int ESContext::addUnit(ESCodeUnit *unit)
{
    if (m_units.size() == m_units.capacity())
        m_units.reserve(m_units.empty() ? 1 : m_units.capacity() * 2);
    m_units.push_back(unit);
    return int(m_units.size() - 1);
}

// ---- calls ----

void ESContext::callFunction(ESObjectRecord *function, ESObjectRecord *thisObj, int argc)
{
    // Expects the argc arguments as the topmost stack values; on return they are popped and the
    // result is in accumulator. Capacity is compared once here and the pushes below rely on the
    // reserve, so a new path that pushes without bound needs its own check.
    if (stackPointer > stackCapacity)
        stackTooSmall();
    const ESClosure *closure = function->callClosure;
    if (!closure)
        throwTypeError(QStringLiteral("can only call function objects"));
    if (callDepth >= MaxCallDepth || esNativeStackExhausted())
        throwError(rangeErrorClass->constructorObject(), QStringLiteral("call stack overflow"));
    const int32_t passed = argc;
    // Missing arguments become undefined, so slots up to parameterCount exist. With 1 argument for
    // 3 parameters, two values are pushed, argc becomes 3 and base still lands on the first
    // argument, while passed keeps 1.
    while (argc < closure->parameterCount) {
        stack[stackPointer++] = ESValue();
        ++argc;
    }
    const int32_t base = stackPointer - argc;
    ESValue *argv = stack + base;

    // A native function works on argv in place and leaves its result in argv[0]. With argc 0 that
    // is the slot just above the stack top, which the reserve keeps allocated even at full
    // capacity. scopeChain, thisObject and the argument registers stay those of the caller.
    if (function->memberId >= 0) {
        ++callDepth;
        function->esClass->call(this, function, thisObj, argc, argv);
        // An exception skips this and the restores at the end of the function; callWithArguments
        // and evaluate then reset callDepth with the other registers.
        --callDepth;
        accumulator = argv[0];
        stackPointer = base;
        return;
    }
    ESCodeUnit *code = closure->code;
    if (!code) {
        // Function.prototype has a closure without code: calling it answers undefined.
        accumulator = ESValue();
        stackPointer = base;
        return;
    }

    ESObjectRecord *const savedThis = thisObject;
    ESObjectRecord *const savedScope = scopeChain;
    ESValue *const savedBase = argumentBase;
    const int32_t savedCount = argumentCount;
    const int32_t savedPassed = passedArgumentCount;
    scopeChain = closure->scope;
    argumentBase = argv;
    argumentCount = argc;
    passedArgumentCount = passed;
    const int32_t locals = closure->localCount;
    // Both branches lay values out as parameters, surplus arguments, locals, so local j is at argc
    // + j in either. With 2 parameters, 3 arguments and 1 local, slots 0 and 1 are the parameters,
    // 2 is a nameless argument and 3 is the local, copied from names[2].
    if (code->needsActivation) {
        ESObjectRecord *node = newObject(nullptr, nullptr);
        node->prototype = scopeChain;
        ESObjectRecord *activation = newObject(nullptr, activationClass);
        node->value = esObjectValue(activation);
        scopeChain = node;
        const int32_t parameters = closure->parameterCount;
        std::vector<ESProperty> &props = activation->properties;
        props.reserve(size_t(argc + locals));
        for (int32_t i = 0; i < parameters; ++i)
            props.push_back(code->names[size_t(i)]);
        for (int32_t i = parameters; i < argc; ++i)
            props.push_back(ESProperty{nullptr, ESAttribute::DontEnum, ESValue()});
        for (int32_t i = 0; i < locals; ++i)
            props.push_back(code->names[size_t(parameters + i)]);
        // Copied last, since the name table entries pushed above bring their own values.
        for (int32_t i = 0; i < argc; ++i)
            props[size_t(i)].value = argv[i];
    } else {
        for (int32_t i = 0; i < locals; ++i)
            stack[stackPointer++] = ESValue();
    }
    // A call without a this object (built-ins calling back, host code) runs with the global one.
    thisObject = thisObj ? thisObj : globalObject;
    ++callDepth;
    run(code);
    --callDepth;
    scopeChain = savedScope;
    stackPointer = base;
    thisObject = savedThis;
    argumentBase = savedBase;
    argumentCount = savedCount;
    passedArgumentCount = savedPassed;
}

ESContext::Registers ESContext::saveRegisters() const
{
    return Registers{accumulator, stackPointer, scopeChain, thisObject, argumentBase, argumentCount,
                     passedArgumentCount, callDepth};
}

void ESContext::restoreRegisters(const Registers &r)
{
    accumulator = r.accumulator;
    stackPointer = r.stackPointer;
    scopeChain = r.scopeChain;
    thisObject = r.thisObject;
    argumentBase = r.argumentBase;
    argumentCount = r.argumentCount;
    passedArgumentCount = r.passedArgumentCount;
    callDepth = r.callDepth;
}

// Keeps accumulator intact for the caller by pushing it beneath the arguments. Starting at
// stackPointer 10 with 2 values, accumulator goes to slot 10 and the values to 11 and 12;
// callFunction ends with stackPointer at 11, so the final pop reads slot 10 and leaves the pointer
// at 10.
void ESContext::callWithArguments(ESObjectRecord *function, ESObjectRecord *thisObj, int n, const ESValue *values,
                                  ESValue *result)
{
    if (stackPointer + n > stackCapacity)
        stackTooSmall();
    const Registers saved = saveRegisters();
    stack[stackPointer++] = accumulator;
    for (int i = 0; i < n; ++i)
        stack[stackPointer++] = values[i];
    try {
        callFunction(function, thisObj, n);
    } catch (...) {
        // A host that catches the error goes on with the registers it called with.
        restoreRegisters(saved);
        throw;
    }
    *result = accumulator;
    accumulator = stack[--stackPointer];
}

ESObjectRecord *ESContext::construct(ESObjectRecord *function, int argc, ESValue *argv)
{
    ESObjectRecord *result;
    if (function->memberId < 0) {
        // The new object's prototype is whatever the function's prototype property holds at this
        // moment; a value that is not an object falls back to objectPrototype.
        const ESValue p = function->esClass->get(this, function, esNames().prototype);
        ESObjectRecord *prototype = p.isObject() && p.object ? p.object : objectPrototype;
        ESObjectRecord *o = newObject(prototype, objectClass);
        ESValue r;
        callWithArguments(function, o, argc, argv, &r);
        // An object returned by the function replaces the new one; another result, such as 5, is
        // ignored and o is used.
        result = r.isObject() && r.object ? r.object : o;
    } else {
        result = function->esClass->construct(this, function, argc, argv);
    }
    if (!result)
        throwPlainError(toString(function->value, 10) + QStringLiteral(" failed to generate an object"));
    return result;
}

// ---- errors ----

void ESContext::throwError(ESObjectRecord *errorConstructor, const QString &message)
{
    const QStringList lines = sourceText.split(QLatin1Char('\n'));
    ESValue m = stringValue(message);
    ESObjectRecord *error = construct(errorConstructor, 1, &m);
    const ESWellKnownNames &names = esNames();
    if (!fileName.isEmpty()) {
        const ESValue f = stringValue(fileName);
        put(error, 0, names.fileName, &f);
    }
    if (currentLine != 0 && currentLine <= uint32_t(lines.size())) {
        const ESValue l = esNumberValue(currentLine);
        put(error, 0, names.lineNumber, &l);
        const ESValue s = stringValue(lines[int(currentLine - 1)]);
        put(error, 0, names.sourceLine, &s);
    }
    throw ESException(esObjectValue(error));
}

void ESContext::throwTypeError(const QString &message)
{
    throwError(typeErrorClass->constructorObject(), message);
}

void ESContext::throwPlainError(const QString &message)
{
    throwError(errorClass->constructorObject(), message);
}

void ESContext::checkStringLength(qint64 length)
{
    // The limit itself is allowed: with the default of 1 << 27, a length of 134217728 passes and
    // 134217729 throws.
    if (length > maxStringLength)
        throwError(rangeErrorClass->constructorObject(), QStringLiteral("string too long"));
}

void ESContext::stackTooSmall()
{
    throw ESFatalError(QStringLiteral("virtual machine stack too small"));
}

// ---- running programs ----

ESValue ESContext::execute(ESCodeUnit *code)
{
    // The unit leaves the accumulator it was entered with above the stack; restoring both directly
    // also holds when poll stopped the unit before it got that far.
    const ESValue entered = accumulator;
    const int32_t base = stackPointer;
    run(code);
    const ESValue result = accumulator;
    accumulator = entered;
    stackPointer = base;
    return result;
}

ESCompletion *ESContext::evaluate(ESCompletion *completion, const QString &file, const QString &text)
{
    const Registers saved = saveRegisters();
    completion->text.clear();
    const ESEngineHooks &hooks = ESEngineHooks::installed();
    try {
        // Set before compiling, because throwError reads both to give an error its file name and
        // source line, and it may be called during compilation too.
        fileName = file;
        sourceText = text;
        // The unit is freed when the try block is left, normally or by an exception, so
        // compileProgram must hand over one that addUnit has not stored, or it would be deleted
        // twice.
        std::unique_ptr<ESCodeUnit> program(hooks.compileProgram(this, text));
        completion->value = execute(program.get());
        completion->status = ESCompletion::Normal;
    } catch (const ESException &e) {
        hooks.clearPendingFunctions();
        // The next text starts from clean registers, not from where the error left them.
        restoreRegisters(saved);
        completion->status = ESCompletion::Thrown;
        completion->value = e.value;
    } catch (...) {
        hooks.clearPendingFunctions();
        restoreRegisters(saved);
        throw;
    }
    return completion;
}

void ESContext::checkCompletion(const ESCompletion &completion)
{
    if (completion.status != ESCompletion::Thrown)
        return;
    const ESValue &thrown = completion.value;
    // The test walks the prototype chain, so errors whose prototype derives from this one report
    // their message too. Throwing the number 42 instead gives "uncaught exception - 42".
    if (thrown.isObject() && isPrototypeOf(errorClass->prototypeObject(), thrown))
        throw HException(toString(get(thrown.object, esInternName(QStringLiteral("message"))), 10).toLocal8Bit().toStdString());
    throw HException("uncaught exception - " + toString(thrown, 10).toLocal8Bit().toStdString());
}
