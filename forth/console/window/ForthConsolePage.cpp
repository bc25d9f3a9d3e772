#include "ForthConsolePage.h"
#include "FSConsole.h"

#include <console/ScriptWindow.h>

#include <QScrollArea>

void registerForthConsolePage()
{
    ScriptWindow::registerPage(QStringLiteral("Forth"),
                               [](QWidget *pages) { return scrolledConsole(new FSConsole(nullptr), pages); });
}
