/*
 * Builds rich-text markup around the URL's human-readable form.
 */
#include "ResultToolTips.h"

#include <QUrl>

QString urlResultToolTip(const QUrl &url)
{
    return QLatin1String("<center><p>") + url.toString() + QLatin1String("</p></center>");
}
