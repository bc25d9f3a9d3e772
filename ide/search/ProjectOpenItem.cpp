/*
 * A list row that keeps its own copies of the file information, name and icon and works out its
 * cell texts on request.
 */
#include "ProjectOpenItem.h"

#include <base/core/DateTexts.h>
#include <base/core/SizeTexts.h>
#include <settings/EnvironmentSettings.h>

#include <limits>

ProjectOpenItem::ProjectOpenItem(Q3ListView *list, const QFileInfo &file, const QString &displayName,
                                 const QPixmap &icon)
    : CorvelListViewItem(list, nullptr), file(file), displayName(displayName), icon(icon)
{
}

QString ProjectOpenItem::text(int column) const
{
    switch (column) {
    case 0:
        return displayName.isEmpty() ? file.fileName() : displayName;
    case 1:
        if (file.isDir())
            return QString();
        // The formatter takes 32 bits, so larger sizes are capped: 5 GiB shows as just under 4
        // GiB, where a plain cast would wrap to 1 GiB.
        return formatKiloSize(uint32_t(std::min<qint64>(file.size(), std::numeric_limits<uint32_t>::max())),
                              EnvironmentSettings::sizeDisplayUnit(), QStringLiteral("B"), true) +
               QLatin1Char(' ');
    case 2:
        return QLatin1Char(' ') + QTx::formatDateTime(file.lastModified());
    default:
        return QString();
    }
}

const QPixmap *ProjectOpenItem::pixmap(int column) const
{
    return column == 0 && !icon.isNull() ? &icon : nullptr;
}
