#include "ForthConsolePage.h"
#include "FSConsole.h"

#include <console/ScriptWindow.h>

void registerForthConsolePage()
{
    ScriptWindow::registerPage(QStringLiteral("Forth"),
                               [](QWidget *pages) { return new FSConsole(pages); });
}
