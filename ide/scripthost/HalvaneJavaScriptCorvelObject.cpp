#include "HalvaneJavaScriptCorvelObject.h"

#include <ide/debug/DebugTerminalWidget.h>

HalvaneJavaScriptCorvelObject::HalvaneJavaScriptCorvelObject(QObject *parent, QWidget *mainWindow,
                                                             DebugTerminalWidget *terminal)
    : JavaScriptCorvelObject(parent, mainWindow)
{
    if (terminal)
        connect(terminal, &DebugTerminalWidget::textAppended, this,
                &HalvaneJavaScriptCorvelObject::debugTerminalTextAppended);
}
