#include "ESNativeArray.h"

#include "ESBuiltinMembers.h"
#include "ESNativeError.h"
#include "script/ESContext.h"
#include "script/ESException.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"
#include "script/ESProperty.h"

#include <cmath>

namespace {

enum { Array = 0, ToString = 2, ToLocaleString, Concat, Join, Pop, Push, Reverse, Shift, Slice, Sort };

const ESBuiltinMember members[] = {
    {"toString", 0, ToString}, {"toLocaleString", 0, ToLocaleString},
    {"concat", 0, Concat},     {"join", 1, Join},
    {"pop", 0, Pop},           {"push", 0, Push},
    {"reverse", 0, Reverse},   {"shift", 0, Shift},
    {"slice", 2, Slice},       {"sort", 1, Sort},
};

// The index an element name stands for, or -1 when it is not the canonical text of one.
int64_t elementIndex(const ESName *name)
{
    const QString &t = name->text;
    if (t.isEmpty() || t.size() > 10 || (t.size() > 1 && t[0] == QLatin1Char('0')))
        return -1;
    int64_t i = 0;
    for (const QChar ch : t) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return -1;
        i = i * 10 + (ch.unicode() - '0');
    }
    return i < 2147483647 ? i : -1;
}

// The members read and write elements and "length" through the receiver's own class.
struct Elements
{
    ESContext *context;
    ESObjectRecord *object;

    ESValue get(unsigned i) const { return object->esClass->get(context, object, esIndexName(i)); }
    void put(unsigned i, const ESValue &v) const { object->esClass->put(context, object, esIndexName(i), &v); }
    uint32_t length() const { return context->toUint32(object->esClass->get(context, object, esNames().length)); }
    void setLength(double n) const
    {
        const ESValue v = esNumberValue(n);
        object->esClass->put(context, object, esNames().length, &v);
    }
};

// Both joins in one loop: toString writes every element, join leaves out undefined and null ones.
QString joinElements(const Elements &e, const QString &separator, bool skipUndefined)
{
    QString text;
    const uint32_t n = e.length();
    for (uint32_t i = 0; i < n; ++i) {
        const ESValue v = e.get(i);
        if (skipUndefined && (v.isUndefined() || v.isNull()))
            continue;
        const QString piece = v.isNull() ? QString() : e.context->toString(v, 10);
        const bool separated = i > 0;
        e.context->checkStringLength(qint64(text.size()) + (separated ? separator.size() : 0) + piece.size());
        if (separated)
            text += separator;
        text += piece;
    }
    return text;
}

ESValue constructArray(ESContext *context, int argc, const ESValue *argv)
{
    if (argc == 1 && argv[0].isNumber()) {
        const uint32_t length = context->toUint32(argv[0]);
        if (double(length) != argv[0].number)
            context->throwError(context->rangeErrorClass->constructorObject(),
                                QStringLiteral("bad length in array constructor"));
        ESObjectRecord *array = context->newArray(0, nullptr);
        Elements{context, array}.setLength(length);
        return esObjectValue(array);
    }
    return esObjectValue(context->newArray(argc, argv));
}

ESValue concat(ESContext *context, ESObjectRecord *self, int argc, const ESValue *argv)
{
    ESObjectRecord *result = context->newArray(0, nullptr);
    const Elements out{context, result};
    unsigned j = 0;
    for (int a = -1; a < argc; ++a) {
        const ESValue v = a < 0 ? esObjectValue(self) : argv[a];
        if (v.isObject() && context->isArray(v.object)) {
            const Elements in{context, v.object};
            const uint32_t n = in.length();
            for (uint32_t k = 0; k < n; ++k) {
                const ESValue element = in.get(k);
                if (!element.isUndefined())
                    out.put(j++, element);
            }
        } else {
            out.put(j++, v);
        }
    }
    return esObjectValue(result);
}

ESValue pop(const Elements &e)
{
    const uint32_t n = e.length();
    if (n == 0) {
        e.setLength(0);
        return ESValue();
    }
    const ESValue last = e.get(n - 1);
    e.context->deleteIndex(e.object, n - 1);
    e.setLength(n - 1);
    return last;
}

ESValue push(const Elements &e, int argc, const ESValue *argv)
{
    double h = e.length();
    for (int i = 0; i < argc; ++i, ++h)
        e.put(unsigned(h), argv[i]);
    return esNumberValue(h);
}

void reverse(const Elements &e)
{
    const uint32_t n = e.length();
    for (uint32_t i = 0; i < n / 2; ++i) {
        const ESValue low = e.get(i), high = e.get(n - 1 - i);
        ESNativeArray::putElement(e.context, e.object, i, high);
        ESNativeArray::putElement(e.context, e.object, n - 1 - i, low);
    }
}

ESValue shift(const Elements &e)
{
    const uint32_t n = e.length();
    if (n == 0) {
        e.setLength(0);
        return ESValue();
    }
    const ESValue first = e.get(0);
    for (uint32_t i = 1; i < n; ++i)
        e.put(i - 1, e.get(i));
    e.context->deleteIndex(e.object, n - 1);
    e.setLength(n - 1);
    return first;
}

// A relative position (negative counts from the end) clamped to 0 .. length.
int64_t clampedPosition(int32_t position, uint32_t length)
{
    return position < 0 ? std::max<int64_t>(int64_t(length) + position, 0) : std::min<int64_t>(position, length);
}

ESValue slice(const Elements &e, const ESValue &start, const ESValue &end)
{
    ESContext *c = e.context;
    const uint32_t n = e.length();
    const int64_t from = clampedPosition(c->toInt32(start), n);
    const int64_t to = end.isUndefined() ? n : clampedPosition(c->toInt32(end), n);
    ESObjectRecord *result = c->newArray(0, nullptr);
    const Elements out{c, result};
    for (int64_t i = from; i < to; ++i)
        if (c->hasProperty(e.object, esIndexName(unsigned(i))))
            out.put(unsigned(i - from), e.get(unsigned(i)));
    return esObjectValue(result);
}

// Shell sort in place. Whatever the comparison answers the passes end, and an element held
// aside while its neighbours move is written back before an exception of the comparison leaves,
// so no element is lost or doubled.
void sort(const Elements &e, const ESValue &compareFunction)
{
    ESContext *c = e.context;
    if (!compareFunction.isUndefined() && !(compareFunction.isObject() && compareFunction.object->callClosure))
        c->throwPlainError(QStringLiteral("Array.prototype.sort argument is not a function"));
    const int64_t n = int32_t(e.length());
    // True when x belongs after w.
    auto after = [&](const ESValue &x, const ESValue &w) {
        if (x.isUndefined())
            return !w.isUndefined();
        if (w.isUndefined())
            return false;
        if (compareFunction.isUndefined())
            return c->toString(w, 10) < c->toString(x, 10);
        const ESValue arguments[2] = {x, w};
        ESValue result;
        c->callWithArguments(compareFunction.object, e.object, 2, arguments, &result);
        const double order = c->numberValue(result);
        return order > 0 || std::isnan(order);
    };
    for (int64_t h = (n + 3) / 5; h > 0; h = (h + 1) / 3) {
        for (int64_t o = n - 1; o >= h; --o) {
            const ESValue x = e.get(unsigned(o - h));
            int64_t v = o, hole = -1;
            try {
                for (;;) {
                    const ESValue w = e.get(unsigned(v));
                    if (!after(x, w))
                        break;
                    ESNativeArray::putElement(c, e.object, unsigned(v - h), w);
                    hole = v;
                    v += h;
                    if (v >= n)
                        break;
                }
            } catch (...) {
                if (hole >= 0)
                    ESNativeArray::putElement(c, e.object, unsigned(hole), x);
                throw;
            }
            if (hole >= 0)
                ESNativeArray::putElement(c, e.object, unsigned(hole), x);
        }
    }
}

} // namespace

void ESNativeArray::setUp(ESContext *context)
{
    esPutNumber(context, context->arrayPrototype, 0, "length", 0);
    esDefineConstructor(context, "Array", 0, context->arrayPrototype, this);
    esDefineMembers(context, context->arrayPrototype, this, "Array.prototype.", members);
}

void ESNativeArray::put(ESContext *context, ESObjectRecord *object, ESName *name, const ESValue *value)
{
    ESClass::put(context, object, name, value);
    ESName *length = esNames().length;
    if (name == length) {
        const ESValue n = esNumberValue(context->toUint32(*value));
        ESClass::put(context, object, length, &n);
        // Kept out of for-in loops, which should list the elements alone.
        object->findOwn(length)->attributes |= ESDontEnum;
        return;
    }
    const int64_t i = elementIndex(name);
    if (i >= 0 && i >= int64_t(context->toUint32(get(context, object, length)))) {
        const ESValue n = esNumberValue(double(i + 1));
        ESClass::put(context, object, length, &n);
    }
}

void ESNativeArray::putElement(ESContext *context, ESObjectRecord *object, unsigned index, const ESValue &value)
{
    if (value.isUndefined())
        context->deleteIndex(object, index);
    else
        object->esClass->put(context, object, esIndexName(index), &value);
}

QString ESNativeArray::joinForToString(ESContext *context, ESObjectRecord *array, const QString &separator)
{
    return joinElements(Elements{context, array}, separator, false);
}

void ESNativeArray::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
                         ESValue *argv)
{
    ESObjectRecord *self = thisObject ? thisObject : context->globalObject;
    const Elements e{context, self};
    const ESValue a0 = esArgument(argc, argv, 0);
    switch (function->memberId) {
    case Array:
        argv[0] = constructArray(context, argc, argv);
        return;
    case ToString:
    case ToLocaleString:
        if (!context->isArray(self))
            context->throwTypeError(QStringLiteral("Array.prototype.toString requires an array"));
        argv[0] = ESContext::stringValue(joinForToString(context, self, QStringLiteral(",")));
        return;
    case Concat:
        argv[0] = concat(context, self, argc, argv);
        return;
    case Join:
        argv[0] = ESContext::stringValue(
            joinElements(e, a0.isUndefined() ? QStringLiteral(",") : context->toString(a0, 10), true));
        return;
    case Pop:
        argv[0] = pop(e);
        return;
    case Push:
        argv[0] = push(e, argc, argv);
        return;
    case Reverse:
        reverse(e);
        argv[0] = esObjectValue(self);
        return;
    case Shift:
        argv[0] = shift(e);
        return;
    case Slice:
        argv[0] = slice(e, a0, esArgument(argc, argv, 1));
        return;
    case Sort:
        sort(e, a0);
        argv[0] = esObjectValue(self);
        return;
    default:
        esBadCall(context);
    }
}

ESObjectRecord *ESNativeArray::construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv)
{
    if (function->memberId != Array)
        esBadConstruct(context);
    return esCallAndWrap(context, function, argc, argv);
}
