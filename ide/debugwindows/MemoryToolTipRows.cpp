#include "MemoryToolTipRows.h"

#include <mainwindow/CorvelWindow.h>

QString tipTableRow(const QString &label, const QString &value)
{
    const QString colour =
        corvelWindow ? corvelWindow->palette().color(QPalette::Disabled, QPalette::Text).name() : QStringLiteral("gray");
    return QStringLiteral("<tr><td align=\"right\" width=\"50%\"><b>%1</b>&nbsp;</td><td width=\"50%\">"
                          "<font color=\"%3\">&nbsp;%2</font></td></tr>")
        .arg(label, value, colour);
}
