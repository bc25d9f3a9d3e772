/*
 * Times the exceptions and schedule events of rows fed in trace order. An entry stores its start
 * under the exception's name; a later exit of that name takes the difference as its row's duration
 * and adds it to the name's record. Rows with timestamp 0 give no time.
 */
#include "TraceStatistics.h"
#include "TListViewItem.h"

#include <cmath>

void TraceDurationRecord::add(uint32_t duration, TListViewItem *row)
{
    if (duration < minimum) {
        minimum = duration;
        minimumRow = row;
    }
    if (duration > maximum) {
        maximum = duration;
        maximumRow = row;
    }
    sum += duration;
    ++count;
    // Running mean and squared deviations, without storing the durations: 10 then 20 gives mean 15
    // and m2 50, so a deviation of 5.
    const float delta = float(duration) - mean;
    mean += delta / float(count);
    m2 += delta * (float(duration) - mean);
}

uint32_t TraceDurationRecord::standardDeviation() const
{
    return count ? uint32_t(std::ceil(std::sqrt(m2 / float(count)))) : 0;
}

QString TraceStatistics::exceptionName(const QString &description)
{
    return description.section(QLatin1Char(' '), 0, 0);
}

void TraceStatistics::addRow(TListViewItem *row, const QString &description, uint64_t timestamp)
{
    switch (row->kind) {
    case 2:
        // An error may have lost entries: no exit after it can be timed against an earlier entry.
        starts.clear();
        break;
    case 8:
        if (timestamp != 0)
            starts.insert(exceptionName(description), uint32_t(timestamp));
        break;
    case 16: {
        const QString name = exceptionName(description);
        if (timestamp == 0 || !starts.contains(name))
            break;
        // Both are the low 32 bits, so the difference holds across a wrap: 0xFFFFFFF0 to
        // 0x100000010 gives 0x20.
        row->duration = uint32_t(timestamp) - starts.value(name);
        statistics[name].add(row->duration, row);
        break;
    }
    case 1024:
        if (timestamp == 0)
            break;
        if (lastSchedule != 0)
            row->duration = uint32_t(timestamp - lastSchedule);
        lastSchedule = timestamp;
        break;
    default: break;
    }
}
