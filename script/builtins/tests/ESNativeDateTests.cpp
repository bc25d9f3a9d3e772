// Date arithmetic: Julian day numbers, the time-value fields, the setters' rules and the texts.
#include "script/builtins/ESNativeDate.h"
#include "script/tests/ESTestContext.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <cmath>
#include <random>

// Checks the calendar and time arithmetic behind script dates at two levels: first the conversion
// functions called directly, then the members as a script sees them. The random round trips use
// generators with fixed seeds, so a failing day or time value comes up again on the next run. The
// script cases share one ESTestContext, but each text first builds its own date, so none depends
// on what an earlier one did to d. The last test reads the real clock and therefore brackets its
// value.
TEST(ESNativeDateTest, JulianDaysOfCalendarDates)
{
    // Months count from 1 here but from 0 in makeDay, so 29 February 2000 is (2000, 2, 29) here
    // and (2000, 1, 29) there.
    EXPECT_EQ(esJulianDayFromDate(1970, 1, 1), 2440588);
    EXPECT_EQ(esJulianDayFromDate(2000, 1, 1), 2451545);
    const QDate first = esDateFromJulianDay(0);
    EXPECT_EQ(QString("%1-%2-%3").arg(first.year()).arg(first.month()).arg(first.day()), "-4713-11-24");
    EXPECT_FALSE(esDateFromJulianDay(esJulianDayFromDate(0, 6, 1)).isValid()) << "QDate has no year 0";
    // The two conversions invert each other, and agree with Qt's calendar from year 1 on.
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
        // Day numbers up to 3999999 reach past the year 6000 and so cross year 0, whose days give
        // no valid QDate and cannot be converted back.
        const double day = double(random() % 4000000);
        const QDate date = esDateFromJulianDay(day);
        if (!date.isValid())
            continue;
        ASSERT_EQ(esJulianDayFromDate(date.year(), date.month(), date.day()), day);
        if (date.year() >= 1) {
            ASSERT_EQ(date.toJulianDay(), qint64(day));
        }
    }
}

TEST(ESNativeDateTest, FieldsOfEveryTimeValueRebuildIt)
{
    using D = ESNativeDate;
    std::mt19937_64 random(11);
    for (int i = 0; i < 5000; ++i) {
        const double t = double(int64_t(random() % 800000000000000000ULL) - 400000000000000000LL) / 1000;
        // The fields count whole milliseconds, so the fraction goes first. Rounding down matters
        // before day 0: -0.25 belongs to millisecond -1, the last one of day -1.
        const double whole = std::floor(t);
        const double rebuilt = D::makeDate(
            D::day(whole), D::makeTime(D::hourFromTime(whole), D::minFromTime(whole), D::secFromTime(whole),
                                       D::msFromTime(whole)));
        ASSERT_EQ(rebuilt, whole) << t;
    }
    // Month 1 is February, and 2001 has no 29th; the result is NaN rather than 1 March.
    EXPECT_TRUE(std::isnan(D::makeDay(2001, 1, 29)));
    EXPECT_EQ(D::makeDay(2000, 1, 29), esJulianDayFromDate(2000, 2, 29));
    // QDate decides which dates exist: no year 0, but years far beyond two million.
    EXPECT_TRUE(std::isnan(D::makeDay(0, 5, 1)));
    EXPECT_EQ(D::makeDay(3000000, 0, 1), esJulianDayFromDate(3000000, 1, 1));
    EXPECT_TRUE(std::isnan(D::makeDay(1e10, 0, 1)));
    EXPECT_TRUE(std::isnan(D::makeDay(2000, 12, 1)));
    EXPECT_TRUE(std::isnan(D::makeTime(esNaN, 0, 0, 0)));
    // -0.0 compares equal to 0.0, so only the sign bit can show that the zero became positive.
    EXPECT_FALSE(std::signbit(D::timeClip(-0.0)));
    // The sum stays below 2^53 and is therefore exact, one past the upper limit. There is no
    // matching lower limit, as the next check shows.
    EXPECT_TRUE(std::isnan(D::timeClip(8.64e15 + 1)));
    EXPECT_EQ(D::timeClip(-9e15), -9e15);
}

TEST(ESNativeDateTest, MembersOfADate)
{
    ESTestContext t;
    // setHours gets all four arguments because an omitted one makes the whole date NaN.
    const QString day = QStringLiteral("var d = new Date(); d.setFullYear(2000, 1, 29); d.setHours(10, 0, 0, 0); ");
    // Optional setter arguments start with the smallest unit: setMinutes(20, 5, 7) sets 5
    // milliseconds and 7 seconds and reads 20:7.5. Too many milliseconds carry upwards: 1500 on
    // top of 59 seconds gives the next minute and 0.500.
    const struct
    {
        const char *source;
        QString result;
    } cases[] = {
        {"d.toString()", QDateTime(QDate(2000, 2, 29), QTime(10, 0)).toString(Qt::TextDate)},
        {"d.toLocaleString() == d.toString() && d.toUTCString() == d.toString()", "true"},
        {"d.toDateString()", QDate(2000, 2, 29).toString(Qt::TextDate)},
        {"d.toTimeString() + ' ' + d.toLocaleTimeString()", "10:00:00 10:00:00"},
        {"d.getTime()", QString::number(QDateTime(QDate(2000, 2, 29), QTime(10, 0)).toMSecsSinceEpoch())},
        {"d.valueOf() == (2451604 * 86400000 + 10 * 3600000)", "true"},
        {"d.setHours(10, 250, 30, 15); d.getHours() + ':' + d.getMinutes() + ':' + d.getSeconds() + '.' + d.getMilliseconds()",
         "10:15:30.250"},
        {"d.setMinutes(20, 5, 7); d.getMinutes() + ':' + d.getSeconds() + '.' + d.getMilliseconds()", "20:7.5"},
        {"d.setUTCMinutes(20, 5, 7); d.getUTCMinutes() + ':' + d.getUTCSeconds() + '.' + d.getUTCMilliseconds()",
         "20:7.5"},
        {"d.setSeconds(59, 999); d.setMilliseconds(1500); d.getMinutes() + ':' + d.getSeconds() + '.' + d.getMilliseconds()",
         "1:0.500"},
        {"d.setDate(15); d.getDate() + ' ' + d.getMonth() + ' ' + d.getHours()", "15 1 10"},
        {"d.setUTCFullYear(2001, 0, 1); d.getUTCFullYear() + ' ' + d.getUTCMonth() + ' ' + d.getUTCDate() + ' ' + d.getUTCDay()",
         "2001 0 1 1"},
        {"d.setMonth(0, 15); d.getMonth() + ' ' + d.getDate() + ' ' + d.getHours()", "0 15 10"},
        {"d.setUTCMonth(11, 31); d.getMonth() + ' ' + d.getDate()", "11 31"},
        {"d.setUTCDate(1); d.getDate()", "1"},
        {"d.setUTCHours(23, 0, 0, 0); d.getHours()", "23"},
        {"d.setUTCSeconds(5, 6); d.getSeconds() + d.getMilliseconds() * 100", "605"},
        {"d.setUTCMilliseconds(7); d.getMilliseconds()", "7"},
        {"d.getTimezoneOffset()", "0"},
        {"d.setTime(1000.75); d.valueOf()", "1000.75"},
        {"d.setTime(1000.75); d.setMilliseconds(3); d.valueOf()", "1003"},
        {"d.setTime(NaN); d.getFullYear() + ' ' + d.toString() + ' ' + d.setHours(1, 0, 0, 0)", "NaN Invalid Date NaN"},
        {"d.setTime(Infinity); d.getDate() + ' ' + d.toDateString()", "NaN Invalid Date"},
        {"d.setTime(NaN); var n = 0; var one = {valueOf: function () { n++; return 1; }};"
         " d.setHours(one, one, one, one) + ' ' + n", "NaN 4"},
        {"var o = {}; o.f = Date.prototype.setTime; o.f(5)", "5"},
        {"var o = {f: Date.prototype.getTimezoneOffset}; o.f()", "0"},
        {"Date.prototype.getFullYear() + ' ' + Date.prototype.length", "NaN 7"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(t.run(day + QString::fromLatin1(c.source)).toStdString(), c.result.toStdString()) << c.source;
}

TEST(ESNativeDateTest, ANewDateIsTheLocalTimeNow)
{
    ESTestContext t;
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const double value = t.run("(new Date()).getTime()").toDouble();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    EXPECT_GE(value, double(before));
    EXPECT_LE(value, double(after));
    EXPECT_EQ(t.run("(new Date()).getFullYear()"), QString::number(QDate::currentDate().year()));
    // valueOf counts from Julian day 0 and getTime from 1970, which is 2440588 days or
    // 210866803200000 milliseconds later. The two days of slack cover the offset of the local
    // zone.
    EXPECT_EQ(t.run("var d = new Date(); Math.abs(d.valueOf() - (d.getTime() + 210866803200000)) < 86400000 * 2"),
              "true");
}
