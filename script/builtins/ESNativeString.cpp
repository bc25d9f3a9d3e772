/*
 * Implements String objects: setUp registers the constructor, fromCharCode and the prototype
 * members, and get and put treat "length" specially. call works in two stages. The first switch
 * handles the ids that need no text from the this object, or that insist on a String object; the
 * rest first turn the this object into a text, then run in the second switch on that copy. Results
 * go to argv[0], so arguments are read before it is written.
 */
#include "ESNativeString.h"

#include "ESBuiltinMembers.h"
#include "script/ESContext.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"
#include "script/ESProperty.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// The order matters: call refuses ids above Trim, so Trim has to stay last and a new member goes
// before it.
enum {
    String = 0, FromCharCode, ToString, ValueOf, CharAt, CharCodeAt, Concat, IndexOf, LastIndexOf, LocaleCompare,
    Match, Replace, Search, Slice, Split, Substring, ToLowerCase, ToLocaleLowerCase, ToUpperCase,
    ToLocaleUpperCase, Trim
};

const ESBuiltinMember statics[] = {{"fromCharCode", 0, FromCharCode}};

const ESBuiltinMember members[] = {
    {"toString", 0, ToString},
    {"valueOf", 0, ValueOf},
    {"charAt", 1, CharAt},
    {"charCodeAt", 1, CharCodeAt},
    {"concat", 0, Concat},
    {"indexOf", 2, IndexOf},
    {"lastIndexOf", 2, LastIndexOf},
    {"localeCompare", 1, LocaleCompare},
    {"match", 1, Match},
    {"replace", 2, Replace},
    {"search", 1, Search},
    {"slice", 2, Slice},
    {"split", 2, Split},
    {"substring", 2, Substring},
    {"toLowerCase", 0, ToLowerCase},
    {"toLocaleLowerCase", 0, ToLocaleLowerCase},
    {"toUpperCase", 0, ToUpperCase},
    {"toLocaleUpperCase", 0, ToLocaleUpperCase},
    {"trim", 0, Trim},
};

ESValue text(const QString &s)
{
    return ESContext::stringValue(s);
}

// A position argument as an index of a text of the given length, clamped to 0 .. length;
// negative positions count from the end when fromEnd is set.
int position(ESContext *c, const ESValue &v, int length, bool fromEnd)
{
    // With length 5, -2 gives 3 when counting from the end and 0 otherwise; -9 gives 0 and 8 gives
    // 5 either way. The sum length + p cannot overflow, since p is negative and length is not.
    const int p = esClampToInt(c->toInteger(v));
    if (p < 0)
        return fromEnd ? std::max(length + p, 0) : 0;
    return std::min(p, length);
}

ESValue fromCharCode(ESContext *c, int argc, const ESValue *argv)
{
    QString s;
    s.reserve(argc);
    // One UTF-16 unit is added per argument, with the number wrapped to 16 bits: 65601 becomes 65,
    // "A". A character beyond 65535 therefore takes two arguments, its surrogates.
    for (int i = 0; i < argc; ++i)
        s += QChar(c->toUint16(argv[i]));
    return text(s);
}

ESValue lastIndexOf(ESContext *c, const QString &s, const ESValue &search, const ESValue &pos)
{
    const QString what = c->toString(search, 10);
    double start = pos.isUndefined() ? s.size() : c->toInteger(pos);
    if (start < 0)
        start = 0;
    // The last place where the search text still fits: "abc" in "abcabc" starts at 6 - 3 = 3 at
    // the latest. The minimum is taken on doubles, so an infinite start is cut down before the
    // conversion to int.
    const int last = int(std::min<double>(start, s.size() - what.size()));
    if (what.isEmpty())
        return esNumberValue(std::min<double>(start, s.size()));
    // A negative last means the search text is longer than s. It must not reach
    // QString::lastIndexOf, which counts negative positions from the end.
    return esNumberValue(last < 0 ? -1 : s.lastIndexOf(what, last));
}

ESValue replace(ESContext *c, QString s, const ESValue &search, const ESValue &replacement)
{
    const QString before = c->toString(search, 10), after = c->toString(replacement, 10);
    // The length is checked before the new text is built, in 64 bits so that the product cannot
    // wrap. Ten letters "a" with "a" replaced by "aa" give 10 + 10 * 1 = 20.
    c->checkStringLength(qint64(s.size()) + qint64(s.count(before)) * (after.size() - before.size()));
    return text(s.replace(before, after));
}

} // namespace

int esClampToInt(double x)
{
    // NaN would pass both comparisons below as false and reach int(x), which is undefined for it.
    if (std::isnan(x))
        return 0;
    // The bounds are tested before converting because a double outside the int range has no
    // defined conversion. The minimum is written as a difference since 2147483648 does not fit an
    // int literal.
    if (x <= -2147483648.0)
        return -2147483647 - 1;
    if (x >= 2147483647.0)
        return 2147483647;
    return int(x);
}

void ESNativeString::setUp(ESContext *context)
{
    context->stringPrototype->value = text(QString());
    esPutNumber(context, context->stringPrototype, ESAttribute::Constant, "length", 1);
    ESObjectRecord *constructor = esDefineConstructor(context, "String", 1, context->stringPrototype, this);
    esDefineMembers(context, constructor, this, "String.", statics);
    esDefineMembers(context, context->stringPrototype, this, "String.prototype.", members);
}

// The members of this class are function objects of the class too, whose internal value is their
// qualified name: the length rules are for String objects only, so 'x'.indexOf.length reads the
// member's declared length and not the length of "String.prototype.indexOf".
namespace {
bool isStringText(const ESObjectRecord *object)
{
    return !object->callClosure && object->value.isString();
}
} // namespace

ESValue ESNativeString::get(ESContext *context, ESObjectRecord *object, ESName *name)
{
    // The length is worked out from the internal text at each read, so no stored property has to
    // be kept in step with it. Names are compared by pointer, which relies on their being
    // interned.
    if (name == esNames().length && isStringText(object))
        return esNumberValue(context->toString(object->value, 10).size());
    return ESClass::get(context, object, name);
}

void ESNativeString::put(ESContext *context, ESObjectRecord *object, ESName *name, const ESValue *value)
{
    // A put to length on an object without a callClosure is dropped silently, with no script
    // error; member functions still take it through the base class.
    if (name != esNames().length || object->callClosure)
        ESClass::put(context, object, name, value);
}

void ESNativeString::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
                          ESValue *argv)
{
    ESContext *c = context;
    const int id = function->memberId;
    const ESValue a0 = esArgument(argc, argv, 0), a1 = esArgument(argc, argv, 1);
    switch (id) {
    case String:
        argv[0] = text(c->toString(a0, 10));
        return;
    case FromCharCode:
        argv[0] = fromCharCode(c, argc, argv);
        return;
    case ToString:
    case ValueOf:
        if (!thisObject || !c->isStringObject(thisObject))
            c->throwTypeError(id == ToString ? QStringLiteral("String.prototype.toString called on non-String object")
                                             : QStringLiteral("String.prototype.valueOf called on non-String object"));
        argv[0] = thisObject->value;
        return;
    default:
        break;
    }
    if (id > Trim)
        esBadCall(c);

    ESObjectRecord *self = thisObject ? thisObject : c->globalObject;
    // A String object's internal text is read directly; other objects go through the general
    // conversion, so these members can be borrowed by, say, an array.
    const QString s = c->isStringObject(self) ? c->toString(self->value, 10) : c->toString(esObjectValue(self), 10);
    const int length = s.size();
    switch (id) {
    case CharAt:
    case CharCodeAt: {
        const double p = c->toInteger(a0);
        // The range is tested on the double, so a huge or infinite position never reaches the
        // conversion to int. With length 3, position 3 is outside: charAt gives an empty text and
        // charCodeAt NaN.
        const bool inside = p >= 0 && p < length;
        if (id == CharAt)
            argv[0] = text(inside ? QString(s[int(p)]) : QString());
        else
            argv[0] = esNumberValue(inside ? s[int(p)].unicode() : esNaN);
        return;
    }
    case Concat: {
        QString result = s;
        for (int i = 0; i < argc; ++i) {
            const QString piece = c->toString(argv[i], 10);
            // Checked before the piece is appended, so a result over the limit ends in an error
            // before it is built.
            c->checkStringLength(qint64(result.size()) + piece.size());
            result += piece;
        }
        argv[0] = text(result);
        return;
    }
    case IndexOf:
        // A negative start is raised to 0 because QString::indexOf would count it from the end.
        argv[0] = esNumberValue(
            s.indexOf(c->toString(a0, 10), a1.isUndefined() ? 0 : std::max(esClampToInt(c->toInteger(a1)), 0)));
        return;
    case LastIndexOf:
        argv[0] = lastIndexOf(c, s, a0, a1);
        return;
    case LocaleCompare:
        argv[0] = esNumberValue(s.localeAwareCompare(c->toString(a0, 10)));
        return;
    case Match:
        argv[0] = ESValue();
        return;
    case Replace:
        argv[0] = replace(c, s, a0, a1);
        return;
    case Search:
        argv[0] = esNumberValue(s.indexOf(c->toString(a0, 10)));
        return;
    case Slice:
    case Substring: {
        // On "abcdef", slice(4, 1) is empty, while substring(4, 1) swaps its bounds and gives
        // "bcd". slice(-3) gives "def", but substring(-3) starts at 0 and gives the whole text.
        const bool slice = id == Slice;
        const int from = position(c, a0, length, slice);
        const int to = a1.isUndefined() ? length : position(c, a1, length, slice);
        if (slice)
            argv[0] = text(to > from ? s.mid(from, to - from) : QString());
        else
            argv[0] = text(s.mid(std::min(from, to), std::abs(to - from)));
        return;
    }
    case Split:
        // Empty parts are kept, so "a,,b" split at "," gives three elements.
        argv[0] = esObjectValue(c->newStringArray(s.split(c->toString(a0, 10), Qt::KeepEmptyParts)));
        return;
    case ToLowerCase:
    case ToLocaleLowerCase:
        argv[0] = text(s.toLower());
        return;
    case ToUpperCase:
    case ToLocaleUpperCase:
        argv[0] = text(s.toUpper());
        return;
    case Trim:
        argv[0] = text(s.simplified());
        return;
    }
}

ESObjectRecord *ESNativeString::construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv)
{
    if (function->memberId != String)
        esBadConstruct(context);
    // The text is converted before the wrapper is made, so a conversion that throws leaves no
    // half-built object.
    return context->newWrapperObject(context->stringPrototype, this,
                                     text(context->toString(esArgument(argc, argv, 0), 10)));
}
