/*
 * Reads the URLs of dropped data as local file names, all or nothing.
 */
#include "Q3UriDrag.h"

#include <QUrl>

bool Q3UriDrag::canDecode(const QMimeData *source)
{
    return source && source->hasUrls();
}

bool Q3UriDrag::decodeLocalFiles(const QMimeData *source, QStringList &files)
{
    files.clear();
    if (!canDecode(source))
        return false;
    for (const QUrl &url : source->urls()) {
        if (!url.isLocalFile()) {
            // One entry that is not local rejects the list, including names already gathered.
            files.clear();
            return false;
        }
        files.append(url.toLocalFile());
    }
    return !files.isEmpty();
}
