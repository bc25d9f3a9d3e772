#include "HelpSearchText.h"

#include <cstring>

bool isSearchWordChar(unsigned char byte)
{
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9'))
        return true;
    return byte != 0 && std::strchr("!#$%&-/@\\_", byte) != nullptr;
}

QList<QByteArray> tokenizeSearchText(const QByteArray &text)
{
    QList<QByteArray> words;
    int start = -1;
    for (int i = 0; i <= text.size(); ++i) {
        const bool inWord = i < text.size() && isSearchWordChar(static_cast<unsigned char>(text[i]));
        if (inWord && start < 0)
            start = i;
        else if (!inWord && start >= 0) {
            words.append(text.mid(start, i - start));
            start = -1;
        }
    }
    return words;
}
