/*
 * Looks its query up once, at construction, and on activation hands it to whichever ToolHost is
 * current then.
 */
#include "WebSearchTool.h"
#include "ToolHost.h"

#include <gui/actions/GUIBuilder.h>

WebSearchTool::WebSearchTool(const QPixmap &pixmap, QObject *parent, const char *name)
    : InternalTool(pixmap, parent, name), query(GUIBuilder::lookupString(QLatin1String(name) + QLatin1String(".query")))
{
}

void WebSearchTool::execute()
{
    ToolHost::current()->searchWeb(query);
}
