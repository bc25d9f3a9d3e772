/*
 * Gives script its Date objects: each one is a wrapper whose value is a number of milliseconds
 * counted from Julian day 0. For a member call, the id in function->memberId selects the work.
 * Readers turn the stored number into a QDateTime and pick a field or text from it. Setters split
 * the number into day and time within the day, replace some parts, join them again and store the
 * result. NaN stands for a date that has no calendar form and travels through the arithmetic
 * unchanged.
 */
#include "ESNativeDate.h"

#include "ESBuiltinMembers.h"
#include "script/ESContext.h"
#include "script/ESObjectRecord.h"
#include "script/ESProperty.h"

#include <QDateTime>
#include <cmath>
#include <limits>

namespace {

// The order carries meaning. In call, ids below SetTime only read the date and ToUTCString is the
// upper bound of valid ids; in getter, ids up to ToLocaleTimeString answer with text. A new member
// has to go into the range that fits it.
enum {
    Date = 0, ToString, ToDateString, ToTimeString, ToLocaleString, ToLocaleDateString, ToLocaleTimeString, ValueOf,
    GetTime, GetFullYear, GetUTCFullYear, GetMonth, GetUTCMonth, GetDate, GetUTCDate, GetDay, GetUTCDay, GetHours,
    GetUTCHours, GetMinutes, GetUTCMinutes, GetSeconds, GetUTCSeconds, GetMilliseconds, GetUTCMilliseconds,
    GetTimezoneOffset, SetTime, SetMilliseconds, SetUTCMilliseconds, SetSeconds, SetUTCSeconds, SetMinutes,
    SetUTCMinutes, SetHours, SetUTCHours, SetDate, SetUTCDate, SetMonth, SetUTCMonth, SetFullYear, SetUTCFullYear,
    ToUTCString
};

// Script name, a count and the id that call later finds in function->memberId.
const ESBuiltinMember members[] = {
    {"toString", 0, ToString},
    {"toDateString", 0, ToDateString},
    {"toTimeString", 0, ToTimeString},
    {"toLocaleString", 0, ToLocaleString},
    {"toLocaleDateString", 0, ToLocaleDateString},
    {"toLocaleTimeString", 0, ToLocaleTimeString},
    {"valueOf", 0, ValueOf},
    {"getTime", 0, GetTime},
    {"getFullYear", 0, GetFullYear},
    {"getUTCFullYear", 0, GetUTCFullYear},
    {"getMonth", 0, GetMonth},
    {"getUTCMonth", 0, GetUTCMonth},
    {"getDate", 0, GetDate},
    {"getUTCDate", 0, GetUTCDate},
    {"getDay", 0, GetDay},
    {"getUTCDay", 0, GetUTCDay},
    {"getHours", 0, GetHours},
    {"getUTCHours", 0, GetUTCHours},
    {"getMinutes", 0, GetMinutes},
    {"getUTCMinutes", 0, GetUTCMinutes},
    {"getSeconds", 0, GetSeconds},
    {"getUTCSeconds", 0, GetUTCSeconds},
    {"getMilliseconds", 0, GetMilliseconds},
    {"getUTCMilliseconds", 0, GetUTCMilliseconds},
    {"getTimezoneOffset", 0, GetTimezoneOffset},
    {"setTime", 1, SetTime},
    {"setMilliseconds", 1, SetMilliseconds},
    {"setUTCMilliseconds", 1, SetUTCMilliseconds},
    {"setSeconds", 2, SetSeconds},
    {"setUTCSeconds", 2, SetUTCSeconds},
    {"setMinutes", 2, SetMinutes},
    {"setUTCMinutes", 3, SetUTCMinutes},
    {"setHours", 4, SetHours},
    {"setUTCHours", 4, SetUTCHours},
    {"setDate", 1, SetDate},
    {"setUTCDate", 1, SetUTCDate},
    {"setMonth", 2, SetMonth},
    {"setUTCMonth", 2, SetUTCMonth},
    {"setFullYear", 3, SetFullYear},
    {"setUTCFullYear", 3, SetUTCFullYear},
    {"toUTCString", 0, ToUTCString},
};

const double msPerDay = 86400000.0;
const double twoTo52 = 4503599627370496.0;
// Days either side of day 0 that the calendar conversions and Qt represent; beyond them a time
// value has no date and its getters answer NaN.
const double dayRange = 1e9;

// The remainder that lies from 0 up to the divisor.
double modulo(double a, double b)
{
    // fmod takes the sign of the dividend, so times before day 0 need the shift: fmod(-1, 24) is
    // -1, which becomes 23.
    const double r = std::fmod(a, b);
    return r < 0 ? r + b : r;
}

// From 2^52 up a double has no fraction left, so x is already whole. NaN and the infinities fail
// the comparison and come back as they are.
double floorSmall(double x)
{
    return std::fabs(x) < twoTo52 ? std::floor(x) : x;
}

// The bound also keeps year, month and day within int when esDateFromJulianDay casts them, so test
// this before calling it.
bool hasDate(double t)
{
    return std::isfinite(t) && std::fabs(ESNativeDate::day(t)) < dayRange;
}

double timeOf(ESObjectRecord *date)
{
    return date->value.isNumber() ? date->value.number : esNaN;
}

ESValue text(const QString &s)
{
    return ESContext::stringValue(s);
}

} // namespace

// Counts months in c from March of the year -4800, so that a leap day falls at the end of a
// counted year. The terms c / 48, c / 1200 and c / 4800 are the leap rules for 4, 100 and 400
// years. For 1 January 1970, c is 81238, e is 2470991 and the result is 2440588.
double esJulianDayFromDate(double year, double month, double day)
{
    const double c = 12 * year + month + 57597;
    const double e = std::floor((2 * (c - 12 * std::floor(c / 12)) + 7 + 365 * c) / 12);
    return 38 + std::floor(c / 4800) - std::floor(c / 1200) + e + day + std::floor(c / 48) - 32083;
}

// The inverse of esJulianDayFromDate: n counts centuries, i the years within one, and j the months
// of a year that starts in March. For 2440588, n is 68, i is 69 and j is 11, so k is 1 and moves
// the date into January 1970. The caller keeps x within dayRange.
QDate esDateFromJulianDay(double x)
{
    x = std::floor(x);
    double l = x + 68569;
    const double n = std::floor(4 * l / 146097);
    l = l - std::floor((146097 * n + 3) / 4);
    const double i = std::floor(4000 * (l + 1) / 1461001);
    l = l - std::floor(1461 * i / 4) + 31;
    const double j = std::floor(80 * l / 2447);
    const double day = l - std::floor(2447 * j / 80);
    const double k = std::floor(j / 11);
    const double month = j + 2 - 12 * k;
    const double year = 100 * (n - 49) + i + k;
    return QDate(int(year), int(month), int(day));
}

// Rounds down rather than towards zero, so a time before day 0 belongs to the day before: day(-1)
// is -1.
double ESNativeDate::day(double t)
{
    return std::floor(t / msPerDay);
}

// Lies from 0 to just under msPerDay for negative times too: -1 gives 86399999, the last
// millisecond of day -1.
double ESNativeDate::timeWithinDay(double t)
{
    return t - day(t) * msPerDay;
}

// Like the minute, second and millisecond below, this wraps upwards: for t = -1 they read 23, 59,
// 59 and 999.
double ESNativeDate::hourFromTime(double t)
{
    return modulo(std::floor(t / 3600000), 24);
}

double ESNativeDate::minFromTime(double t)
{
    return modulo(std::floor(t / 60000), 60);
}

double ESNativeDate::secFromTime(double t)
{
    return modulo(std::floor(t / 1000), 60);
}

double ESNativeDate::msFromTime(double t)
{
    return modulo(t, 1000);
}

namespace {
// The calendar date of a time value; invalid where it has none, and in the astronomical year 0,
// which QDate does not know.
QDate dateOf(double t)
{
    return hasDate(t) ? esDateFromJulianDay(ESNativeDate::day(t)) : QDate();
}
} // namespace

double ESNativeDate::yearFromTime(double t)
{
    const QDate date = dateOf(t);
    return date.isValid() ? date.year() : esNaN;
}

// Months count from 0 here and in makeDay, while QDate and esJulianDayFromDate count them from 1.
double ESNativeDate::monthFromTime(double t)
{
    const QDate date = dateOf(t);
    return date.isValid() ? date.month() - 1 : esNaN;
}

double ESNativeDate::dateFromTime(double t)
{
    const QDate date = dateOf(t);
    return date.isValid() ? date.day() : esNaN;
}

// The fields carry astronomical years, so before year 1 Qt's texts, weekdays and epoch times
// (which count without a year 0) stand one year off; the fields themselves always agree.
QDateTime ESNativeDate::toDateTime(double t)
{
    if (!hasDate(t))
        return QDateTime();
    // A time within one day fits an int; the cast drops a fraction of a millisecond.
    const int w = int(timeWithinDay(t));
    const QTime time(int(hourFromTime(w)), int(minFromTime(w)), int(secFromTime(w)), int(msFromTime(w)));
    return QDateTime(esDateFromJulianDay(day(t)), time, Qt::LocalTime);
}

// Reads the calendar and clock fields back instead of Qt's epoch time, so no time zone shift
// enters. Midnight on 1 January 1970 gives 2440588 * 86400000 = 210866803200000.
double ESNativeDate::timeValue(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return esNaN;
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    return esJulianDayFromDate(date.year(), date.month(), date.day()) * msPerDay + time.hour() * 3600000.0 +
           time.minute() * 60000.0 + time.second() * 1000.0 + time.msec();
}

// The parts may exceed their usual ranges and makeDate carries the surplus: hour 25 gives 90000000
// ms, which reads back as 01:00 on the next day.
double ESNativeDate::makeTime(double hour, double minute, double second, double millisecond)
{
    return floorSmall(hour) * 3600000 + floorSmall(minute) * 60000 + floorSmall(second) * 1000 +
           floorSmall(millisecond);
}

// Takes a month from 0 to 11 and cuts fractions off. Nothing carries over into another month or
// year: month 1 with date 30 gives NaN. The finite test comes first because the range comparisons
// below would let NaN through to the int casts.
double ESNativeDate::makeDay(double year, double month, double date)
{
    if (!std::isfinite(year) || !std::isfinite(month) || !std::isfinite(date))
        return esNaN;
    const double y = std::trunc(year), m = std::trunc(month) + 1, d = std::trunc(date);
    // QDate decides; a year beyond its int cannot even be asked.
    if (std::fabs(y) > std::numeric_limits<int>::max() || m < 1 || m > 12 || d < 1 || d > 31 ||
        !QDate::isValid(int(y), int(m), int(d)))
        return esNaN;
    return esJulianDayFromDate(y, m, d);
}

double ESNativeDate::makeDate(double day, double time)
{
    return day * msPerDay + time;
}

double ESNativeDate::timeClip(double t)
{
    if (!std::isfinite(t))
        return t;
    if (t > 8.64e15)
        return esNaN;
    // Adding 0 turns -0 into +0 and leaves other numbers as they are.
    return t + 0;
}

// Callers use thisObject right after this returns, so it also serves as their null and type check.
// That holds only because throwTypeError leaves by an exception.
QDateTime ESNativeDate::thisDateTime(ESContext *context, ESObjectRecord *thisObject)
{
    if (!thisObject || !context->isDateObject(thisObject))
        context->throwTypeError(QStringLiteral("Date object required"));
    return toDateTime(timeOf(thisObject));
}

// The prototype must exist by now. The constructor and the members are registered with this
// object, which is how their calls reach call and construct.
void ESNativeDate::setUp(ESContext *context)
{
    ESObjectRecord *prototype = context->datePrototype;
    prototype->value = esNumberValue(esNaN);
    esPutNumber(context, prototype, ESAttribute::Constant, "length", 7);
    esDefineConstructor(context, "Date", 1, prototype, this);
    esDefineMembers(context, prototype, this, "Date.prototype.", members);
}

namespace {

// The getters: a field of the receiver's time value, NaN when it has no date.
ESValue getter(int id, const QDateTime &dt, double t)
{
    // An invalid date has no fields to read, so texts become a fixed phrase and numbers NaN.
    if (!dt.isValid())
        return id <= ToLocaleTimeString || id == ToUTCString ? text(QStringLiteral("Invalid Date"))
                                                             : esNumberValue(esNaN);
    switch (id) {
    case ToString:
    case ToLocaleString:
    case ToUTCString: return text(dt.toString(Qt::TextDate));
    case ToDateString:
    case ToLocaleDateString: return text(dt.date().toString(Qt::TextDate));
    case ToTimeString:
    case ToLocaleTimeString: return text(dt.time().toString(Qt::TextDate));
    case GetTime: return esNumberValue(double(dt.toMSecsSinceEpoch()));
    // Year, month and date come from t through the helpers, which gives the month counted from 0;
    // dt would count it from 1.
    case GetFullYear:
    case GetUTCFullYear: return esNumberValue(ESNativeDate::yearFromTime(t));
    case GetMonth:
    case GetUTCMonth: return esNumberValue(ESNativeDate::monthFromTime(t));
    case GetDate:
    case GetUTCDate: return esNumberValue(ESNativeDate::dateFromTime(t));
    case GetDay:
    case GetUTCDay: return esNumberValue(dt.date().dayOfWeek());
    case GetHours:
    case GetUTCHours: return esNumberValue(dt.time().hour());
    case GetMinutes:
    case GetUTCMinutes: return esNumberValue(dt.time().minute());
    case GetSeconds:
    case GetUTCSeconds: return esNumberValue(dt.time().second());
    default: return esNumberValue(dt.time().msec());
    }
}

// The setters' new time value from t and the arguments; an optional argument missing from the
// call keeps the field it stands for.
double setField(ESContext *c, int id, double t, int argc, const ESValue *argv, double first)
{
    // Goes by the argument count alone, so an undefined that is passed explicitly gets converted
    // and does not keep the old field.
    auto optional = [&](int i, double kept) { return argc > i ? c->numberValue(argv[i]) : kept; };
    using D = ESNativeDate;
    // Clock setters reuse day and date setters reuse within, so neither kind disturbs the other
    // half.
    const double day = D::day(t), within = D::timeWithinDay(t);
    const double h = D::hourFromTime(t), m = D::minFromTime(t), s = D::secFromTime(t), ms = D::msFromTime(t);
    switch (id) {
    case SetMilliseconds:
    case SetUTCMilliseconds: return D::makeDate(day, D::makeTime(h, m, s, first));
    // For 10:20:30.400, setSeconds(75) makes 37275400 ms, which reads 10:21:15.400.
    case SetSeconds:
    case SetUTCSeconds: return D::makeDate(day, D::makeTime(h, m, first, optional(1, ms)));
    case SetMinutes:
    case SetUTCMinutes: return D::makeDate(day, D::makeTime(h, first, optional(2, s), optional(1, ms)));
    case SetHours:
    case SetUTCHours: return D::makeDate(day, D::makeTime(first, optional(3, m), optional(2, s), optional(1, ms)));
    case SetDate:
    case SetUTCDate: return D::makeDate(D::makeDay(D::yearFromTime(t), D::monthFromTime(t), first), within);
    case SetMonth:
    case SetUTCMonth:
        return D::makeDate(D::makeDay(D::yearFromTime(t), first, optional(1, D::dateFromTime(t))), within);
    // Just the two full-year setters arrive here, as call deals with SetTime, the readers and
    // ToUTCString beforehand.
    default:
        return D::makeDate(
            D::makeDay(first, optional(1, D::monthFromTime(t)), optional(2, D::dateFromTime(t))), within);
    }
}

// SetTime is absent because it sets a whole time value and call finishes it before asking.
bool isUtcSetter(int id)
{
    return id == SetUTCMilliseconds || id == SetUTCSeconds || id == SetUTCMinutes || id == SetUTCHours ||
           id == SetUTCDate || id == SetUTCMonth || id == SetUTCFullYear;
}

} // namespace

void ESNativeDate::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
                        ESValue *argv)
{
    ESContext *c = context;
    const int id = function->memberId;
    if (id <= Date || id > ToUTCString)
        esBadCall(c);
    if (id == GetTimezoneOffset) {
        argv[0] = esNumberValue(0);
        return;
    }
    // Replaces the whole time value without reading the old one, so it can give a date to an
    // object that holds NaN.
    if (id == SetTime) {
        ESObjectRecord *self = thisObject ? thisObject : c->globalObject;
        self->value = esNumberValue(timeClip(c->numberValue(esArgument(argc, argv, 0))));
        argv[0] = self->value;
        return;
    }
    // valueOf returns the stored number itself, but only after thisDateTime has checked the
    // receiver.
    if (id < SetTime || id == ToUTCString) {
        const QDateTime dt = thisDateTime(c, thisObject);
        argv[0] = id == ValueOf ? thisObject->value : getter(id, dt, timeOf(thisObject));
        return;
    }
    // Converted before the date is read, so if the conversion alters the receiver, the setter
    // works on the altered value.
    const double first = c->numberValue(esArgument(argc, argv, 0));
    const QDateTime dt = thisDateTime(c, thisObject);
    // A date whose time value is NaN still converts every argument used, and stays NaN.
    const bool utcSetter = isUtcSetter(id);
    double t = timeValue(dt);
    // Local setters edit local time, and utc below has to undo exactly what localTime did here.
    if (!utcSetter)
        t = localTime(t);
    t = setField(c, id, t, argc, argv, first);
    if (!utcSetter)
        t = utc(t);
    // Stored last: if converting an argument throws, the object keeps its old time value.
    thisObject->value = esNumberValue(timeClip(t));
    argv[0] = thisObject->value;
}

ESObjectRecord *ESNativeDate::construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *)
{
    // Prototype members share this class, so new can be tried on them as well; only the
    // constructor's id passes.
    if (function->memberId != Date)
        esBadConstruct(context);
    // With arguments nothing is read from them, and the date reads as time value 0.
    const double t = argc == 0 ? timeValue(QDateTime::currentDateTime()) : 0;
    return context->newWrapperObject(context->datePrototype, this, esNumberValue(t));
}
