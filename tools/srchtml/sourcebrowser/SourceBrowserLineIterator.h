#pragma once
// Supplies the lines of the source being parsed, without their line terminators.
#include <QString>

class SourceBrowserLineIterator
{
public:
    // False at the end of the input.
    virtual bool readLine(QString &line) = 0;
    virtual ~SourceBrowserLineIterator() = default;
};
