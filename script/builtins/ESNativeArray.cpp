/*
 * Implements arrays as ordinary objects whose elements are properties named by the decimal text of
 * their index, with a numeric "length" property beside them. Script calls arrive in call, which
 * picks a function by member id and hands it an Elements view of the receiver; element writes go
 * back through the receiver's class, and for an array the put override then raises "length".
 * Because a length may be huge while few elements exist, most algorithms have a second path that
 * visits only the held indices. Both paths read "length" once at the start and work with that
 * value throughout.
 */
#include "ESNativeArray.h"

#include "ESBuiltinMembers.h"
#include "ESNativeError.h"
#include "script/ESContext.h"
#include "script/ESException.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"
#include "script/ESProperty.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Array has to stay 0, the id esDefineConstructor gives every constructor; the others only need to
// differ from it and from each other.
enum { Array = 0, ToString = 2, ToLocaleString, Concat, Join, Pop, Push, Reverse, Shift, Slice, Sort };

const ESBuiltinMember members[] = {
    {"toString", 0, ToString}, {"toLocaleString", 0, ToLocaleString},
    {"concat", 0, Concat},     {"join", 1, Join},
    {"pop", 0, Pop},           {"push", 0, Push},
    {"reverse", 0, Reverse},   {"shift", 0, Shift},
    {"slice", 2, Slice},       {"sort", 1, Sort},
};

// The index below the limit that an element name stands for, or -1 when it is not the
// canonical text of one.
int64_t elementIndex(const ESName *name, int64_t limit = 2147483647)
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
    return i < limit ? i : -1;
}

// The members read and write elements and "length" through the receiver's own class; reading
// an absent element interns no name (esExistingIndexName), as deleting one does not either.
struct Elements
{
    ESContext *context;
    ESObjectRecord *object;

    ESValue get(unsigned i) const
    {
        // Without an interned name for the index no object can hold such a property, so the answer
        // is undefined with no lookup.
        ESName *name = esExistingIndexName(i);
        return name ? object->esClass->get(context, object, name) : ESValue();
    }
    bool has(unsigned i) const
    {
        ESName *name = esExistingIndexName(i);
        return name && context->hasProperty(object, name);
    }
    void put(unsigned i, const ESValue &v) const { object->esClass->put(context, object, esIndexName(i), &v); }
    uint32_t length() const { return context->toUint32(object->esClass->get(context, object, esNames().length)); }
    void setLength(double n) const
    {
        const ESValue v = esNumberValue(n);
        object->esClass->put(context, object, esNames().length, &v);
    }
    // True when walking every index below n would cost far more than the properties held.
    bool sparse(uint32_t n) const
    {
        // Counts the property slots of the whole prototype chain, as inherited elements are
        // visible through get too. With 40 slots in the chain, lengths up to 2 * 40 + 64 = 144 are
        // walked index by index and 145 is sparse.
        size_t properties = 0;
        for (const ESObjectRecord *o = object; o; o = o->prototype)
            properties += o->properties.size();
        return n > 2 * properties + 64;
    }
    // The indices below n of the elements the object and its prototypes hold, ascending.
    std::vector<uint32_t> presentIndices(uint32_t n) const
    {
        std::vector<uint32_t> indices;
        for (const ESObjectRecord *o = object; o; o = o->prototype)
            for (const ESProperty &p : o->properties) {
                // Removed entries have a null name and are passed over.
                const int64_t i = p.name ? elementIndex(p.name, n) : -1;
                if (i >= 0 && i < n)
                    indices.push_back(uint32_t(i));
            }
        std::sort(indices.begin(), indices.end());
        // An index held by both the object and a prototype is listed twice until here.
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        return indices;
    }
    // Visits the indices from `from` up to `to`, only those of held elements when that range
    // is sparse.
    template <typename Visit> void forEach(uint32_t from, uint32_t to, Visit visit) const
    {
        // The test uses the width of the range, so a short slice of a huge array is walked
        // directly. In the sparse case the indices are gathered before the first visit, so a
        // visitor may change the object's properties without disturbing the iteration; elements
        // added meanwhile are not visited.
        if (to > from && sparse(to - from)) {
            for (uint32_t i : presentIndices(to))
                if (i >= from)
                    visit(i);
        } else {
            for (uint32_t i = from; i < to; ++i)
                visit(i);
        }
    }
};

// Both joins: toString writes every element, join leaves out undefined and null ones. A sparse
// array's join visits only the elements it holds, so a huge length costs no time.
QString joinElements(const Elements &e, const QString &separator, bool skipUndefined)
{
    ESContext *c = e.context;
    QString text;
    const uint32_t n = e.length();
    // When every element is written the separators alone set a minimum length, so an impossible
    // result is detected before the loop over n begins.
    if (n > 0 && !skipUndefined)
        c->checkStringLength(qint64(n - 1) * separator.size());
    auto append = [&](uint32_t i) {
        const ESValue v = e.get(i);
        if (skipUndefined && (v.isUndefined() || v.isNull()))
            return;
        const QString piece = v.isNull() ? QString() : c->toString(v, 10);
        // The separator depends on the index and not on what was written before, so with a comma
        // ["a", undefined, "b"] joins to "a,b" and [undefined, "b"] to ",b".
        const bool separated = i > 0;
        // Checked on a 64-bit sum before the text grows.
        c->checkStringLength(qint64(text.size()) + (separated ? separator.size() : 0) + piece.size());
        if (separated)
            text += separator;
        text += piece;
    };
    if (skipUndefined) {
        e.forEach(0, n, append);
    } else {
        for (uint32_t i = 0; i < n; ++i)
            append(i);
    }
    return text;
}

ESValue constructArray(ESContext *context, int argc, const ESValue *argv)
{
    // A single number is a length and anything else is a list of elements: Array(3) has length 3
    // and no elements, Array("3") has one element. The round trip through uint32 refuses 3.5
    // (becomes 3), -1 (becomes 4294967295) and NaN (becomes 0).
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
    // The next free index of the result, advanced only when something is stored. Undefined
    // elements and holes of array operands therefore close up: [1, undefined].concat(2) gives [1,
    // 2].
    unsigned j = 0;
    // Round -1 stands for the receiver, which is treated just like the arguments after it.
    for (int a = -1; a < argc; ++a) {
        const ESValue v = a < 0 ? esObjectValue(self) : argv[a];
        if (v.isObject() && context->isArray(v.object)) {
            const Elements in{context, v.object};
            in.forEach(0, in.length(), [&](uint32_t k) {
                const ESValue element = in.get(k);
                if (!element.isUndefined())
                    out.put(j++, element);
            });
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
        // Writing the 0 back gives a receiver that had no usable length a proper one.
        e.setLength(0);
        return ESValue();
    }
    const ESValue last = e.get(n - 1);
    // The element is read first and deleted explicitly, then the length is lowered to match.
    e.context->deleteIndex(e.object, n - 1);
    e.setLength(n - 1);
    return last;
}

ESValue push(const Elements &e, int argc, const ESValue *argv)
{
    // A double, so that counting goes on past 4294967295: with that length, two pushed values go
    // under the names "4294967295" and "4294967296". For arrays the class's put raises "length" as
    // each value is stored.
    double h = e.length();
    for (int i = 0; i < argc; ++i, ++h) {
        // Past the last index the name is the number's text, never a wrapped-around index.
        ESName *name = h < 4294967296.0 ? esIndexName(unsigned(h)) : esInternName(ESContext::numberToText(h));
        e.object->esClass->put(e.context, e.object, name, &argv[i]);
    }
    return esNumberValue(h);
}

void reverse(const Elements &e)
{
    const uint32_t n = e.length();
    auto swap = [&](uint32_t i) {
        // Both ends are read before either is written. putElement turns undefined into a deletion,
        // so a hole moves to the mirrored place as a hole.
        const ESValue low = e.get(i), high = e.get(n - 1 - i);
        ESNativeArray::putElement(e.context, e.object, i, high);
        ESNativeArray::putElement(e.context, e.object, n - 1 - i, low);
    };
    if (!e.sparse(n)) {
        for (uint32_t i = 0; i < n / 2; ++i)
            swap(i);
        return;
    }
    // Pairs of two holes stay as they are; the others are swapped in the same order.
    std::vector<uint32_t> lows;
    // Each held index is mapped to the lower one of its pair: with n = 1000, an element at 990
    // gives 9. The middle of an odd length is its own mirror and is skipped. A pair with both ends
    // held yields the same low index twice, and a second swap would undo the first, hence the
    // unique below.
    for (uint32_t p : e.presentIndices(n))
        if (p != n - 1 - p)
            lows.push_back(std::min(p, n - 1 - p));
    std::sort(lows.begin(), lows.end());
    lows.erase(std::unique(lows.begin(), lows.end()), lows.end());
    for (uint32_t i : lows)
        swap(i);
}

ESValue shift(const Elements &e)
{
    const uint32_t n = e.length();
    if (n == 0) {
        e.setLength(0);
        return ESValue();
    }
    const ESValue first = e.get(0);
    if (!e.sparse(n)) {
        for (uint32_t i = 1; i < n; ++i)
            e.put(i - 1, e.get(i));
    } else {
        // Storing every hole as an undefined element would fill memory; the held elements move
        // down and the places they leave become holes.
        std::vector<uint32_t> targets;
        // A held element at p affects two places: p - 1 receives it, and p receives its successor
        // or becomes a hole. With elements at 0 and 500 and n = 1000 the targets are 0, 499 and
        // 500; 499 takes the element and the other two are deleted. The last index is left to the
        // deletion that follows both branches.
        for (uint32_t p : e.presentIndices(n)) {
            if (p >= 1)
                targets.push_back(p - 1);
            if (p + 1 < n)
                targets.push_back(p);
        }
        std::sort(targets.begin(), targets.end());
        targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
        // Ascending order matters: place t is filled from t + 1 before t + 1 is itself
        // overwritten.
        for (uint32_t t : targets) {
            if (e.has(t + 1))
                e.put(t, e.get(t + 1));
            else
                e.context->deleteIndex(e.object, t);
        }
    }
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
    if (to > from)
        e.forEach(uint32_t(from), uint32_t(to), [&](uint32_t i) {
            // Asking has instead of comparing with undefined keeps holes as holes while still
            // copying an element that holds undefined.
            if (e.has(i))
                out.put(unsigned(i - from), e.get(i));
        });
    return esObjectValue(result);
}

// Shell sort of n elements reached through get and put. Whatever the comparison answers the
// passes end, and an element held aside while its neighbours move is written back before an
// exception of the comparison leaves, so no element is lost or doubled.
template <typename Get, typename Put, typename After>
void shellSort(int64_t n, Get get, Put put, After after)
{
    // For n = 100 the gaps are 20, 7, 2, 1. From two elements on the last gap is always 1, which
    // finishes the order; for n of 1 or less there is no pass.
    for (int64_t h = (n + 3) / 5; h > 0; h = (h + 1) / 3) {
        for (int64_t o = n - 1; o >= h; --o) {
            const ESValue x = get(o - h);
            // hole is the place last vacated by a moved neighbour, or -1 while nothing has moved
            // and x still stands where it was read.
            int64_t v = o, hole = -1;
            try {
                for (;;) {
                    const ESValue w = get(v);
                    if (!after(x, w))
                        break;
                    put(v - h, w);
                    hole = v;
                    // v rises on every round that does not break, so even a comparison that always
                    // answers "after" runs out at n.
                    v += h;
                    if (v >= n)
                        break;
                }
            } catch (...) {
                if (hole >= 0)
                    put(hole, x);
                throw;
            }
            if (hole >= 0)
                put(hole, x);
        }
    }
}

void sort(const Elements &e, const ESValue &compareFunction)
{
    ESContext *c = e.context;
    // An object counts as a function when it has a callClosure.
    if (!compareFunction.isUndefined() && !(compareFunction.isObject() && compareFunction.object->callClosure))
        c->throwPlainError(QStringLiteral("Array.prototype.sort argument is not a function"));
    const int32_t n = int32_t(e.length());
    // True when x belongs after w; undefined goes last.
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
        // A comparison result that is not a number counts as "after", the same as a positive one.
        return order > 0 || std::isnan(order);
    };
    // A zero length goes this way too, and shellSort then makes no pass.
    if (n <= 0 || !e.sparse(uint32_t(n))) {
        shellSort(
            n, [&](int64_t i) { return e.get(unsigned(i)); },
            [&](int64_t i, const ESValue &v) { ESNativeArray::putElement(c, e.object, unsigned(i), v); }, after);
        return;
    }
    // A sparse array sorts the elements it holds and ends with them at the front; the holes,
    // which sort last as undefined, stay holes.
    const std::vector<uint32_t> present = e.presentIndices(uint32_t(n));
    std::vector<ESValue> values;
    for (uint32_t i : present)
        values.push_back(e.get(i));
    // Stores the values from index 0 up and deletes the old places beyond them: elements at 5 and
    // 900 end up at 0 and 1, and both old indices are deleted. Old places below values.size() have
    // just been rewritten and must be kept.
    auto write = [&] {
        for (size_t i = 0; i < values.size(); ++i)
            ESNativeArray::putElement(c, e.object, unsigned(i), values[i]);
        for (uint32_t i : present)
            if (i >= values.size())
                c->deleteIndex(e.object, i);
    };
    try {
        shellSort(
            int64_t(values.size()), [&](int64_t i) { return values[size_t(i)]; },
            [&](int64_t i, const ESValue &v) { values[size_t(i)] = v; }, after);
    } catch (...) {
        // The sort worked on copies, so after an exception the partly sorted values are stored
        // before it goes on to the caller.
        write();
        throw;
    }
    write();
}

} // namespace

void ESNativeArray::setUp(ESContext *context)
{
    esPutNumber(context, context->arrayPrototype, ESAttribute::DontEnum | ESAttribute::DontDelete, "length", 0);
    esDefineConstructor(context, "Array", 0, context->arrayPrototype, this);
    esDefineMembers(context, context->arrayPrototype, this, "Array.prototype.", members);
}

// Storing through the base class comes first, then "length" is brought in line. The base put is
// also used for "length" itself, so the rule does not call itself again.
void ESNativeArray::put(ESContext *context, ESObjectRecord *object, ESName *name, const ESValue *value)
{
    ESClass::put(context, object, name, value);
    ESName *length = esNames().length;
    // Names are interned, so comparing pointers is enough.
    if (name == length) {
        // Replaces the raw value just stored with its uint32 form, so a length assigned as "5"
        // reads back as the number 5.
        const ESValue n = esNumberValue(context->toUint32(*value));
        ESClass::put(context, object, length, &n);
        // Kept out of for-in loops, which should list the elements alone.
        object->findOwn(length)->attributes |= ESAttribute::DontEnum;
        return;
    }
    const int64_t i = elementIndex(name);
    // Only an index at or past the end raises the length: with length 10, storing at 12 makes it
    // 13 and storing at 3 changes nothing.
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

// The result is returned in argv[0], so argv needs room for one value even when argc is 0. The
// arguments are read before that slot is assigned.
void ESNativeArray::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
                         ESValue *argv)
{
    // A call without a receiver works on the global object.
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
    // Only the constructor has id 0, so applying new to a member such as join ends in the error.
    if (function->memberId != Array)
        esBadConstruct(context);
    return esCallAndWrap(context, function, argc, argv);
}
