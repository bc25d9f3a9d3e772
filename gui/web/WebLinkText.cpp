/*
 * Tells local files from other links and builds the matching text.
 */
#include "WebLinkText.h"

#include <QUrl>

QString webLinkText(const QUrl &link)
{
    if (!link.isLocalFile())
        return link.toString();
    return link.toLocalFile() + (link.hasFragment() ? QLatin1Char('#') + link.fragment() : QString());
}
