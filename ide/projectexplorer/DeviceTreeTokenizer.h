#pragma once
// Splits device-tree source into tokens and hands them out one at a time: quoted texts and runs
// of name characters are single tokens, every other character one of its own.
#include <QStringList>

class DeviceTreeTokenizer
{
public:
    // Replaces the tokens with those of the text and starts again at the first.
    void tokenizeDeviceTree(const QString &text);
    // The next token; an empty text once all are taken.
    QString nextToken();

private:
    QStringList qls;
    int qlsIndex = 0;
};
