/*
 * Cuts the text into a list at once, which nextToken then walks by index: a = "b"; gives a, =, "b"
 * and ; as four tokens.
 */
#include "DeviceTreeTokenizer.h"

namespace {
bool isNameCharacter(QChar c)
{
    static const QString nameCharacters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789,._+-#");
    return nameCharacters.contains(c);
}
}

void DeviceTreeTokenizer::tokenizeDeviceTree(const QString &text)
{
    qls.clear();
    qlsIndex = 0;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('"')) {
            int close = i + 1;
            // A backslash skips the character after it, so an escaped quote does not end the text;
            // this step can pass the end of the input.
            while (close < text.size() && text.at(close) != QLatin1Char('"'))
                close += text.at(close) == QLatin1Char('\\') ? 2 : 1;
            // A quote that is never closed ends the splitting, and the tokens before it remain.
            if (close >= text.size())
                return;
            qls.append(text.mid(i, close + 1 - i));
            i = close + 1;
        } else if (isNameCharacter(c)) {
            const int start = i;
            while (i < text.size() && isNameCharacter(text.at(i)))
                ++i;
            qls.append(text.mid(start, i - start));
        } else {
            qls.append(QString(c));
            ++i;
        }
    }
}

QString DeviceTreeTokenizer::nextToken()
{
    return qlsIndex < qls.size() ? qls.at(qlsIndex++) : QString();
}
