#pragma once
// Told of every change of an editor document's text, as the range replaced and the new text; the
// editor's language-server document listens here.
#include "CodeEditBufferPosition.h"

#include <QString>

class CodeEditChangeListener
{
public:
    virtual ~CodeEditChangeListener() = default;
    virtual void textChanged(const CodeEditBufferPosition &from, const CodeEditBufferPosition &to,
                             const QString &text) = 0;
};
