#pragma once
// An internal engine fault with its text; never caught inside the engine, hosts show the text.
#include <QString>

class ESFatalError
{
public:
    explicit ESFatalError(const QString &text) : text(text) {}
    QString text;
};
