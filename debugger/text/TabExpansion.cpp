#include "TabExpansion.h"

QByteArray expandTabs(const QByteArray &text)
{
    QByteArray out;
    // Room for twice the input, so text with few tabs never grows the output.
    out.reserve(2 * text.size());
    for (const char c : text) {
        if (c == '\t')
            out.append(8 - out.size() % 8, ' ');
        else
            out.append(c);
    }
    return out;
}
