#include "InternalBuildTool.h"

#include <build/builders/ToolCorvelBuilder.h>
#include <gui/shell/ToolHost.h>

InternalBuildTool::InternalBuildTool(const QPixmap &pixmap, QObject *parent, const char *name, const char *title,
                                     const char *message)
    : Tool(pixmap, parent, name), title(QLatin1String(title))
{
    this->message = QLatin1String(message);
}

InternalBuildTool::~InternalBuildTool() = default;

bool InternalBuildTool::isApplicable()
{
    return element() && countItems(element()) > 0;
}

void InternalBuildTool::prepareOutput()
{
    preparePage(title);
    if (!builder)
        builder = std::make_unique<ToolCorvelBuilder>(this, log, ToolHost::current()->showCommandLines());
}
