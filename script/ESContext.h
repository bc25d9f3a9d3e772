#pragma once
// One script interpreter: the machine registers, the global object with the standard prototypes
// and native classes, the object pool, the compiled function bodies and the error reporting.
// Hosts create it with setUpGlobalObject, install their classes, then evaluate texts.
#include "ESValue.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class ESClass;
class ESActivation;
class ESCodeUnit;
class ESErrorClass;
class ESNativeGlobal;
struct ESCompletion;
struct ESMemberDescriptor;
struct ESName;
struct ESObjectRecord;

class ESContext
{
public:
    enum { StackCapacity = 1048576 };
    // Nested calls allowed before a script gets a RangeError instead of overflowing the host's stack.
    enum { MaxCallDepth = 3000 };

    ESContext();
    ESContext(const ESContext &) = delete;
    ESContext &operator=(const ESContext &) = delete;
    virtual ~ESContext();
    // Called before every instruction; answering false stops the running script.
    virtual bool poll();

    static ESContext *setUpGlobalObject(ESObjectRecord *globalObject, ESContext *context);

    ESCompletion *evaluate(ESCompletion *completion, const QString &fileName, const QString &sourceText);
    // For hosts that end at the first uncaught exception: throws HException with an Error's
    // message, or "uncaught exception - " and any other thrown value as text.
    void checkCompletion(const ESCompletion &completion);
    ESValue execute(ESCodeUnit *unit);
    void run(ESCodeUnit *unit);
    void callWithArguments(ESObjectRecord *function, ESObjectRecord *thisObject, int n, const ESValue *values,
                           ESValue *result);
    void callFunction(ESObjectRecord *function, ESObjectRecord *thisObject, int argc);
    ESObjectRecord *construct(ESObjectRecord *function, int argc, ESValue *argv);
    [[noreturn]] void throwError(ESObjectRecord *errorConstructor, const QString &message);
    [[noreturn]] void throwTypeError(const QString &message);
    [[noreturn]] void throwPlainError(const QString &message);
    [[noreturn]] void stackTooSmall();
    // Texts that scripts build are bounded, so a runaway loop gets a RangeError instead of
    // exhausting memory or overflowing a text length.
    void checkStringLength(qint64 length);

    ESObjectRecord *lookupVariable(ESName *name, ESValue *value);
    void assignVariable(ESName *name, const ESValue *value);
    bool deleteVariable(ESName *name);

    int addUnit(ESCodeUnit *unit);
    ESCodeUnit *unit(int index) const { return m_units[size_t(index)]; }
    int unitCount() const { return int(m_units.size()); }

    // Objects and properties.
    ESObjectRecord *allocateObject();
    void growObjectPool();
    ESObjectRecord *newObject(ESObjectRecord *prototype, ESClass *esClass);
    ESObjectRecord *newPlainObject();
    ESObjectRecord *newFunctionObject(ESObjectRecord *prototype, struct ESClosure *callClosure,
                                      struct ESClosure *constructClosure, ESClass *esClass);
    ESObjectRecord *newWrapperObject(ESObjectRecord *prototype, ESClass *esClass, const ESValue &value);
    ESObjectRecord *newBuiltinFunction(ESObjectRecord *holder, const ESMemberDescriptor *descriptor,
                                       ESObjectRecord *prototype, ESClass *esClass);
    ESObjectRecord *newBuiltinConstructor(const ESMemberDescriptor *descriptor, ESObjectRecord *prototypeObject,
                                          ESClass *esClass);
    // Gives a new script function its "length" and a fresh "prototype" object pointing back at it.
    void setUpFunctionObject(ESObjectRecord *function, int parameterCount);
    void put(ESObjectRecord *object, uint32_t attributes, ESName *name, const ESValue *value);
    ESValue get(ESObjectRecord *object, ESName *name);
    bool hasOwnProperty(ESObjectRecord *object, ESName *name);
    bool hasProperty(ESObjectRecord *object, ESName *name);
    bool propertyIsEnumerable(ESObjectRecord *object, ESName *name);
    bool deleteProperty(ESObjectRecord *object, ESName *name);
    bool deleteIndex(ESObjectRecord *object, unsigned i);
    bool isPrototypeOf(ESObjectRecord *object, const ESValue &value);

    static bool isUndefined(const ESValue &v) { return v.type == ESUndefined; }
    static bool isNull(const ESValue &v) { return v.type == ESNull; }
    static bool isString(const ESValue &v) { return v.isString(); }
    static bool isNumber(const ESValue &v) { return v.type == ESNumber; }
    static bool isObject(const ESValue &v) { return v.type == ESObject; }
    bool isStringObject(const ESObjectRecord *o) const;
    bool isNumberObject(const ESObjectRecord *o) const;
    bool isBooleanObject(const ESObjectRecord *o) const;
    bool isDateObject(const ESObjectRecord *o) const;
    bool isArray(const ESObjectRecord *o) const;
    bool isErrorObject(const ESObjectRecord *o) const;

    // Arrays for host code.
    ESObjectRecord *newArray(int n, const ESValue *values);
    ESObjectRecord *newByteArray(const uint8_t *bytes, int n);
    ESObjectRecord *newUint16Array(const uint16_t *units, int n);
    ESObjectRecord *newUint32Array(const uint32_t *words, int n);
    ESObjectRecord *newStringArray(const QStringList &texts);
    uint8_t *toByteArray(const ESValue &value, int *count);
    uint16_t *toUint16Array(const ESValue &value, int *count);
    int32_t *toInt32Array(const ESValue &value, int *count);
    uint32_t *toUint32Array(const ESValue &value, int *count);
    QStringList toStringList(const ESValue &value);

    // Conversions and comparisons.
    bool toBoolean(const ESValue &value);
    void toNumber(ESValue *value);
    double numberValue(const ESValue &value);
    double toInteger(const ESValue &value);
    int32_t toInt32(const ESValue &value);
    uint32_t toUint32(const ESValue &value);
    uint16_t toUint16(const ESValue &value);
    uint8_t toUint8(const ESValue &value);
    QString toString(const ESValue &value, int radix = 10);
    void toObject(ESValue *value);
    ESValue objectValue(const ESValue &value);
    void toPrimitive(ESValue *value, int hint);
    void defaultValue(ESObjectRecord *object, int hint, ESValue *result);
    ESName *toPropertyName(const ESValue &value);
    bool strictEquals(const ESValue &x, const ESValue &y);
    bool equals(ESValue x, ESValue y);
    void wrapPrimitive(ESValue *value);
    void primitiveValue(ESValue *value);
    ESValue primitiveValueOf(const ESValue &value);
    ESObjectRecord *constructObject(int argc, const ESValue *argv);
    // Texts the engine computes are interned.
    static ESValue stringValue(const QString &text);
    static double textToNumber(const QString &text);
    static QString numberToText(double d, int radix = 10);

    // The global class, which keeps the directories load searches; defined with that class.
    ESNativeGlobal *nativeGlobal() const;

    // Machine registers.
    ESValue accumulator;
    ESValue scratch;
    ESValue *stack = nullptr;
    int32_t stackCapacity = 0;
    int32_t stackPointer = 0;
    ESObjectRecord *scopeChain = nullptr;
    ESObjectRecord *objectPrototype = nullptr;
    ESObjectRecord *functionPrototype = nullptr;
    ESObjectRecord *stringPrototype = nullptr;
    ESObjectRecord *numberPrototype = nullptr;
    ESObjectRecord *booleanPrototype = nullptr;
    ESObjectRecord *arrayPrototype = nullptr;
    ESObjectRecord *datePrototype = nullptr;
    ESObjectRecord *globalObject = nullptr;
    ESObjectRecord *thisObject = nullptr;
    ESValue *argumentBase = nullptr;
    int32_t argumentCount = 0;
    // Arguments the caller really passed, before padding to the parameter count ("arguments.length").
    int32_t passedArgumentCount = 0;
    int32_t callDepth = 0;
    qint64 maxStringLength = qint64(1) << 27;

    // Native classes, owned by the context. The built-ins layer creates them (esCreateNativeClasses),
    // so the core knows them only as classes; the error classes also give their constructors.
    ESClass *globalClass = nullptr;
    ESClass *arrayClass = nullptr;
    ESClass *functionClass = nullptr;
    ESErrorClass *errorClass = nullptr;
    ESErrorClass *evalErrorClass = nullptr;
    ESClass *numberClass = nullptr;
    ESClass *stringClass = nullptr;
    ESClass *booleanClass = nullptr;
    ESErrorClass *referenceErrorClass = nullptr;
    ESErrorClass *rangeErrorClass = nullptr;
    ESErrorClass *syntaxErrorClass = nullptr;
    ESErrorClass *typeErrorClass = nullptr;
    ESClass *dateClass = nullptr;
    ESClass *objectClass = nullptr;
    ESClass *mathClass = nullptr;
    ESActivation *activationClass = nullptr;

    uint32_t currentLine = 0;
    QString sourceText;
    QString fileName;

private:
    struct Registers;
    Registers saveRegisters() const;
    void restoreRegisters(const Registers &registers);
    ESObjectRecord *arrayArgument(const ESValue &value, int *count);

    ESObjectRecord *m_allObjects = nullptr;
    ESObjectRecord *m_freeObjects = nullptr;
    std::vector<std::unique_ptr<ESObjectRecord[]>> m_objectBlocks;
    std::vector<ESCodeUnit *> m_units;
    QString *m_globalText = nullptr;
};

inline ESValue esArgument(int argc, const ESValue *argv, int i)
{
    return i < argc ? argv[i] : ESValue();
}
