#pragma once
// The exception timing of one trace page: when each exception was last entered, and per name the
// shortest and longest duration with their rows, the count, the sum and the running spread.
#include <QMap>
#include <QString>
#include <cstdint>

class TListViewItem;

struct TraceDurationRecord
{
    uint32_t minimum = 0xFFFFFFFFu, maximum = 0;
    TListViewItem *minimumRow = nullptr, *maximumRow = nullptr;
    uint32_t count = 0, sum = 0;
    float mean = 0, m2 = 0;

    void add(uint32_t duration, TListViewItem *row);
    uint32_t meanDuration() const { return count ? sum / count : 0; }
    // The square root of M2 / count, rounded up.
    uint32_t standardDeviation() const;
};

class TraceStatistics
{
public:
    // The name of an exception entry or exit: the description's first word.
    static QString exceptionName(const QString &description);
    // Feeds one row of the page by kind; sets the row's duration where it has one.
    void addRow(TListViewItem *row, const QString &description, uint64_t timestamp);

    const QMap<QString, TraceDurationRecord> &records() const { return statistics; }

private:
    QMap<QString, uint32_t> starts;
    QMap<QString, TraceDurationRecord> statistics;
    uint64_t lastSchedule = 0;
};
