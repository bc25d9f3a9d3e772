#include "QObjectESClass.h"

#include <base/core/Logging.h>
#include <script/ESContext.h>
#include <script/ESMemberDescriptor.h>
#include <script/ESObjectRecord.h>

#include <QMetaMethod>
#include <QMetaType>
#include <QObject>
#include <QStringList>

#include <vector>

namespace {
void logUnsupported(const QByteArray &typeName)
{
    if (logMask & 1)
        logMessage("error", 1, "Unsupported type %s", typeName.constData());
}

// How one meta type crosses: a script value into a default-constructed argument, and a returned
// value back into a script value.
struct TypeConversion
{
    int type;
    void (*fill)(ESContext *context, void *data, const ESValue &value);
    ESValue (*result)(ESContext *context, const void *data);
};

const TypeConversion conversions[] = {
    {QMetaType::Bool,
     [](ESContext *context, void *data, const ESValue &value) {
         *static_cast<bool *>(data) = context->toBoolean(value);
     },
     [](ESContext *, const void *data) { return esBoolean(*static_cast<const bool *>(data)); }},
    {QMetaType::Int,
     [](ESContext *context, void *data, const ESValue &value) {
         *static_cast<int *>(data) = int(context->toUint32(value));
     },
     [](ESContext *, const void *data) { return esNumberValue(*static_cast<const int *>(data)); }},
    {QMetaType::UInt,
     [](ESContext *context, void *data, const ESValue &value) {
         *static_cast<unsigned *>(data) = unsigned(context->toInt32(value));
     },
     [](ESContext *, const void *data) { return esNumberValue(*static_cast<const unsigned *>(data)); }},
    {QMetaType::Double,
     [](ESContext *context, void *data, const ESValue &value) {
         *static_cast<double *>(data) = context->toInteger(value);
     },
     [](ESContext *, const void *data) { return esNumberValue(*static_cast<const double *>(data)); }},
    {QMetaType::QString,
     [](ESContext *context, void *data, const ESValue &value) {
         *static_cast<QString *>(data) = context->toString(value);
     },
     [](ESContext *, const void *data) { return ESContext::stringValue(*static_cast<const QString *>(data)); }},
    {QMetaType::QStringList,
     [](ESContext *context, void *data, const ESValue &value) {
         *static_cast<QStringList *>(data) = context->toStringList(value);
     },
     [](ESContext *context, const void *data) {
         return esObjectValue(context->newStringArray(*static_cast<const QStringList *>(data)));
     }},
};

// Null for a type without a conversion.
const TypeConversion *conversionOf(int type)
{
    for (const TypeConversion &conversion : conversions)
        if (conversion.type == type)
            return &conversion;
    return nullptr;
}

// Fills a default-constructed argument of the meta type from the script value; false for a type
// without a conversion, which keeps its default.
bool fillArgument(ESContext *context, int type, void *data, const ESValue &value)
{
    const TypeConversion *conversion = conversionOf(type);
    if (conversion)
        conversion->fill(context, data, value);
    return conversion;
}

// The script value of a returned value; false for a type without a conversion.
bool resultValue(ESContext *context, int type, const void *data, ESValue *result)
{
    const TypeConversion *conversion = conversionOf(type);
    if (conversion)
        *result = conversion->result(context, data);
    return conversion;
}

// Values of meta types, destroyed in their types when the call is over.
class MetaValues
{
public:
    ~MetaValues()
    {
        for (size_t i = 0; i < data.size(); ++i)
            if (data[i])
                QMetaType::destroy(types[i], data[i]);
    }
    void *add(int type)
    {
        types.push_back(type);
        data.push_back(type == QMetaType::Void || type == QMetaType::UnknownType ? nullptr : QMetaType::create(type));
        return data.back();
    }
    void **vector() { return data.data(); }

private:
    std::vector<int> types;
    std::vector<void *> data;
};
} // namespace

QObjectESClass::QObjectESClass(const char *name, QObject *object) : ESClass(name), wrapped(object) {}

ESObjectRecord *QObjectESClass::install(ESContext *context)
{
    ESObjectRecord *holder = ESClass::install(context);
    const QMetaObject *meta = wrapped->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Method)
            continue;
        // Overloads share the name: the one defined last replaces the others.
        const QByteArray name = method.name();
        const QByteArray qualified = "corvel.prototype." + name;
        ESMemberDescriptor descriptor;
        esDefineBuiltinMember(&descriptor, name.constData(), qualified.constData(), int(method.parameterNames().size()),
                              0, i, nullptr);
        context->newBuiltinFunction(holder, &descriptor, context->functionPrototype, this);
    }
    return holder;
}

void QObjectESClass::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc, ESValue *argv)
{
    const QMetaMethod method = wrapped->metaObject()->method(function->memberId);
    if (!method.isValid())
        return;
    const int count = int(method.parameterNames().size());
    MetaValues values;
    const int returnType = method.returnType();
    values.add(returnType);
    if (returnType == QMetaType::UnknownType)
        logUnsupported(method.typeName());
    for (int k = 0; k < count; ++k) {
        const int type = method.parameterType(k);
        void *data = values.add(type);
        if (!data) {
            // Without a value of its type the method cannot be called at all.
            logUnsupported(method.parameterTypes().value(k));
            return;
        }
        if (!fillArgument(context, type, data, esArgument(argc, argv, k)))
            logUnsupported(method.parameterTypes().value(k));
    }
    QMetaObject::metacall(wrapped, QMetaObject::InvokeMetaMethod, function->memberId, values.vector());
    if (returnType != QMetaType::Void && returnType != QMetaType::UnknownType
        && !resultValue(context, returnType, values.vector()[0], &argv[0]))
        logUnsupported(method.typeName());
}
