#pragma once
// The class of Date objects: the Date constructor, the members of Date.prototype and the date
// arithmetic behind them. A time value counts milliseconds from the start of Julian day 0; local
// time and UTC are the same numbers.
#include "script/ESClass.h"

class QDate;
class QDateTime;

class ESNativeDate : public ESClass
{
public:
    ESNativeDate() : ESClass("Date") {}
    void setUp(ESContext *context);
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;
    ESObjectRecord *construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv) override;

    // The receiver's date and time; a receiver that is not a Date gets a TypeError.
    static QDateTime thisDateTime(ESContext *context, ESObjectRecord *thisObject);
    static QDateTime toDateTime(double t);
    static double timeValue(const QDateTime &dateTime);

    static double day(double t);
    static double timeWithinDay(double t);
    static double hourFromTime(double t);
    static double minFromTime(double t);
    static double secFromTime(double t);
    static double msFromTime(double t);
    static double yearFromTime(double t);
    static double monthFromTime(double t);
    static double dateFromTime(double t);

    static double makeTime(double hour, double minute, double second, double millisecond);
    static double makeDay(double year, double month, double date);
    static double makeDate(double day, double time);
    static double timeClip(double t);
    static double localTime(double t) { return t; }
    static double utc(double t) { return t; }
};

// Julian day numbers of proleptic Gregorian dates (month 1 to 12, astronomical years) and back.
double esJulianDayFromDate(double year, double month, double day);
QDate esDateFromJulianDay(double x);
