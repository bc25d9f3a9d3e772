#include "HistoryManagerLists.h"
#include "HistoryManager.h"

#include <base/core/DateTexts.h>

#include <QFileInfo>
#include <QVariantMap>

QVariantList historyVariantList(const HistoryManager *store, int count, bool titleFromFileName, bool byPublication)
{
    enum { LastVisitedColumn = 7, PublishedColumn = 12 };
    QVariantList list;
    for (const Bookmark &entry :
         store->bookmarksSortedBy(byPublication ? PublishedColumn : LastVisitedColumn, 9999)) {
        if (count > 0 && list.size() >= count)
            break;
        const QDateTime date = byPublication ? entry.published() : entry.lastVisited();
        list.append(QVariantMap{
            {QStringLiteral("url"), entry.url()},
            {QStringLiteral("title"), titleFromFileName ? QFileInfo(entry.url()).fileName() : entry.title()},
            {QStringLiteral("date"), date},
            {QStringLiteral("coarse_date"), QTx::dateGroupName(date.date())},
        });
    }
    return list;
}
