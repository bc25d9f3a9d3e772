#include "DebuggerDisplaySettings.h"

#include <mainwindow/WindowLookups.h>

#include <base/link/ExpressionValue.h>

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

QString displayValueText(const ExpressionValue &value, int radix)
{
    const QString floatFormat = windowSettingText("Environment/Debugger/Floating Point Format Display");
    if (radix == 11)
        return value.toString(10, true, false, floatFormat);
    if (radix == 1)
        return value.toString(0, false, true, floatFormat);
    return value.toString(radix, false, false, floatFormat);
}
