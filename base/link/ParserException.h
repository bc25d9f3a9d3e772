#pragma once
// The one failure of the expression lexer, parsers and evaluation: a single message text.
#include "HException.h"

#include <QString>

class ParserException : public HException
{
public:
    explicit ParserException(const QString &text);
    QString text() const;
};
