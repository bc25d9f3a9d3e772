#include "MnemonicText.h"

QString stripAmpersands(const QString &text)
{
    return QString(text).remove(QLatin1Char('&'));
}

QString removeMnemonicMarkers(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 >= text.size() || text[i + 1] != QLatin1Char('&'))
                continue;
            ++i;
        }
        shown += text[i];
    }
    return shown;
}
