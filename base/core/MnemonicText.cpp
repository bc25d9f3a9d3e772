#include "MnemonicText.h"

QString stripAmpersands(const QString &text)
{
    return QString(text).remove(QLatin1Char('&'));
}
