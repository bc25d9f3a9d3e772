/*
 * Translates the environment's settings into radix codes and a floating-point format, and prints
 * values with them. Codes 1 and 11 are not bases but stand for characters and unsigned decimal,
 * and displayValueText turns them into flags. The settings are asked at each call, whereas a text
 * view keeps what it was built with.
 */
#include "DebuggerDisplaySettings.h"

#include <mainwindow/WindowLookups.h>

#include <base/core/FloatFormatValidator.h>
#include <base/link/ExpressionValue.h>
#include <debugger/variables/TextVariableView.h>

int defaultDisplayRadix()
{
    const QString text = windowSettingText("Environment/Debugger/Default Variable Display Mode");
    if (text == QLatin1String("Hexadecimal"))
        return 16;
    if (text == QLatin1String("Decimal"))
        return 10;
    if (text == QLatin1String("Binary"))
        return 2;
    if (text == QLatin1String("Unsigned Decimal"))
        return 11;
    if (text == QLatin1String("ASCII"))
        return 1;
    return 8;
}

QString displayFloatFormat()
{
    // A hand-edited or imported settings file may hold any text; it goes to printf with a double.
    const QString text = windowSettingText("Environment/Debugger/Floating Point Format Display");
    return FloatFormatValidator::isValid(text.toUtf8().constData()) ? text : QStringLiteral("%g");
}

QString displayValueText(const ExpressionValue &value, int radix)
{
    const QString floatFormat = displayFloatFormat();
    // Neither 11 nor 1 reaches toString as a base: 11 becomes base 10 with the unsigned flag, 1
    // becomes radix 0 with the character flag.
    if (radix == 11)
        return value.toString(10, true, false, floatFormat);
    if (radix == 1)
        return value.toString(0, false, true, floatFormat);
    return value.toString(radix, false, false, floatFormat);
}

namespace {

struct TipRow
{
    const char *setting, *label;
    int radix;
};
// The formats of the extended tool tip, in the order of its rows.
const TipRow tipRows[] = {
    {"Decimal", "Decimal:&nbsp;", 10}, {"Hexadecimal", "Hexadecimal:&nbsp;", 16}, {"Binary", "Binary:&nbsp;", 2},
    {"Octal", "Octal:&nbsp;", 8},      {"ASCII", "ASCII:&nbsp;", 1},               {"Unsigned Decimal", "Unsigned:&nbsp;", 11},
};

bool tipRowOn(const TipRow &row)
{
    // The joined key is a temporary that lives until the call returns, so the pointer into it
    // holds that long.
    return windowSettingOn((QByteArray("Environment/Debugger/Extended Tooltip Display Mode/") + row.setting).constData());
}

} // namespace

bool anyExtendedTipFormat()
{
    for (const TipRow &row : tipRows)
        if (tipRowOn(row))
            return true;
    return false;
}

QString extendedTipRows(const ExpressionValue &value)
{
    QString text;
    // The value is escaped because its characters may include "<" or "&"; the label is not, as it
    // carries its own "&nbsp;". One arg call fills both places, so a "%1" within the value is left
    // alone.
    for (const TipRow &row : tipRows)
        if (tipRowOn(row))
            text += QStringLiteral("<tr><td align=\"right\"><b>%1</b></td><td>%2</td></tr>")
                        .arg(QLatin1String(row.label), displayValueText(value, row.radix).toHtmlEscaped());
    return text;
}

std::unique_ptr<TextVariableView> displaySettingsTextView()
{
    // The view gets one more than the array setting: 33 for the default of 32.
    return std::make_unique<TextVariableView>(
        defaultDisplayRadix(), windowSettingInt("Environment/Debugger/Maximum Array Elements Displayed", 32) + 1,
        false, false, true, windowSettingOn("Environment/Debugger/Display Char Ptr As String"),
        displayFloatFormat(), false);
}
