/*
 * Turns a value into the HTML rows of a data tip and wraps rows in a titled table. One table ties
 * each format code to its setting and label, and both the test for a format and the rows are
 * driven by it. The settings are asked at each call, so a change shows in the next tip.
 */
#include "DataTipText.h"

#include "DebuggerDisplaySettings.h"
#include "VariableView.h"

#include <mainwindow/WindowLookups.h>

#include <base/link/ExpressionValue.h>

namespace {
struct TipMode
{
    int format;
    const char *setting, *label;
};
// In the order the rows appear.
const TipMode tipModes[] = {
    {10, "Environment/Debugger/Extended Tooltip Display Mode/Decimal", "Decimal:&nbsp;"},
    {16, "Environment/Debugger/Extended Tooltip Display Mode/Hexadecimal", "Hexadecimal:&nbsp;"},
    {2, "Environment/Debugger/Extended Tooltip Display Mode/Binary", "Binary:&nbsp;"},
    {8, "Environment/Debugger/Extended Tooltip Display Mode/Octal", "Octal:&nbsp;"},
    {1, "Environment/Debugger/Extended Tooltip Display Mode/ASCII", "ASCII:&nbsp;"},
    {11, "Environment/Debugger/Extended Tooltip Display Mode/Unsigned Decimal", "Unsigned:&nbsp;"},
};

QString rendering(const ExpressionValue &value, int format)
{
    // Code 11 is no base: it stands for base 10 with the unsigned flag on.
    if (format == 11)
        return value.toString(10, true, false, QString(), 0);
    // Only the decimal row follows the user's floating-point format; the others pass an empty one.
    const QString floatFormat = format == 10 ? displayFloatFormat() : QString();
    return value.toString(format, false, format == 1, floatFormat, 0);
}
} // namespace

bool extendedTooltipModeEnabled(int format)
{
    for (const TipMode &mode : tipModes)
        if (mode.format == format)
            return windowSettingOn(mode.setting);
    return false;
}

bool anyExtendedTooltipMode()
{
    // These codes repeat those of tipModes. A mode added there but not here would go unnoticed
    // when it is the only one switched on.
    for (int format : {1, 2, 8, 10, 11, 16})
        if (extendedTooltipModeEnabled(format))
            return true;
    return false;
}

QString extendedValueRows(const ExpressionValue &value)
{
    QString rows;
    // A value that is not a number gets no rows, even with modes switched on.
    if (!value.isNumeric())
        return rows;
    for (const TipMode &mode : tipModes)
        if (windowSettingOn(mode.setting))
            rows += VariableView::tooltipRow(QLatin1String(mode.label), rendering(value, mode.format));
    return rows;
}

QString dataTipFrame(const QString &title, const QString &body)
{
    // Both texts are inserted as markup; the body has to be table rows, such as extendedValueRows
    // returns.
    return QStringLiteral("<center><b>&nbsp;&nbsp;&nbsp;<u>") + title +
           QStringLiteral("</u>&nbsp;&nbsp;&nbsp;</b></center><p><table border=\"0\" cellpadding=\"0\" "
                          "cellspacing=\"0\">") +
           body + QStringLiteral("</table></p><p></p>");
}
