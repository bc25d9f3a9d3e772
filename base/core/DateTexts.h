#pragma once
// Date texts that history-like lists show: group headings relative to today and short dates.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace QTx {
QString dateGroupName(const QDate &date, const QDate &today = QDate::currentDate());
QString shortDateText(const QDate &date, bool monthOnly,
                      const QDate &today = QDateTime::currentDateTime().date());
// "dd/mm/yyyy hh:mm", or "(not available)".
QString formatDateTime(const QDateTime &dateTime);
// Milliseconds since 1970 for time stamps; time-outs use the monotonic clock instead.
int64_t wallClockMilliseconds();
}
