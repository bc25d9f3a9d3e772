#include "ESNativeArray.h"

#include "script/ESContext.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"

void ESNativeArray::setUp(ESContext *)
{
}

namespace {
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
} // namespace

void ESNativeArray::put(ESContext *context, ESObjectRecord *object, ESName *name, const ESValue *value)
{
    ESClass::put(context, object, name, value);
    ESName *length = esNames().length;
    if (name == length) {
        const ESValue n = esNumberValue(context->toUint32(*value));
        ESClass::put(context, object, length, &n);
        return;
    }
    const int64_t i = elementIndex(name);
    if (i >= 0 && i >= int64_t(context->toUint32(get(context, object, length)))) {
        const ESValue n = esNumberValue(double(i + 1));
        ESClass::put(context, object, length, &n);
    }
}
