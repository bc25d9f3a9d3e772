/*
 * Turns dates into group headings and short labels relative to a given today, formats full
 * date-times and reads the wall clock. The heading tests run from the nearest group to the
 * farthest, so each relies on the earlier ones having failed.
 */
#include "DateTexts.h"

#include <sys/time.h>

namespace QTx {

QString dateGroupName(const QDate &date, const QDate &today)
{
    if (date > today)
        return QStringLiteral("Future");
    const qint64 daysAgo = date.daysTo(today);
    if (daysAgo == 0)
        return QStringLiteral("Today");
    if (daysAgo == 1)
        return QStringLiteral("Yesterday");
    if (daysAgo <= 6)
        return QStringLiteral("Last Seven Days");
    // From here groups follow calendar weeks: if today is a Wednesday, monday is two days back,
    // and a date seven days ago gives -5, which is Last Week.
    const QDate monday = today.addDays(-(today.dayOfWeek() - 1));
    const qint64 fromMonday = monday.daysTo(date);
    if (fromMonday >= -6)
        return QStringLiteral("Last Week");
    if (fromMonday >= -13)
        return QStringLiteral("Two Weeks Ago");
    if (fromMonday >= -20)
        return QStringLiteral("Three Weeks Ago");
    // Starting from day 1 gives the first of the previous month whatever the month lengths: 31
    // March leads to 1 February.
    if (date >= QDate(today.year(), today.month(), 1).addMonths(-1))
        return QStringLiteral("Last Month");
    return daysAgo <= 364 ? QStringLiteral("Older") : QStringLiteral("Ancient");
}

QString shortDateText(const QDate &date, bool monthOnly, const QDate &today)
{
    if (date == today)
        return QStringLiteral("Today");
    if (date == today.addDays(-1))
        return QStringLiteral("Yesterday");
    // Week numbers repeat every year, so the year must match too.
    if (date.year() == today.year() && date.weekNumber() == today.weekNumber())
        return date.toString(QStringLiteral("dddd"));
    if (date.year() != today.year())
        return date.toString(QStringLiteral("MMM yyyy"));
    return date.toString(monthOnly ? QStringLiteral("MMM") : QStringLiteral("MMM d"));
}

QString formatDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QStringLiteral("(not available)");
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    return QString::asprintf("%02d/%02d/%02d %02d:%02d", d.day(), d.month(), d.year(), t.hour(), t.minute());
}

int64_t wallClockMilliseconds()
{
    timeval now;
    gettimeofday(&now, nullptr);
    // The seconds are widened first because the product does not fit 32 bits.
    return int64_t(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

} // namespace QTx
