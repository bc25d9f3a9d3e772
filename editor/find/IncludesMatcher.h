#pragma once
// The document's include directives: the list shows each target with its blanks simplified.
#include "DocumentListMatcher.h"

class IncludesMatcher : public DocumentListMatcher
{
public:
    explicit IncludesMatcher(const QVector<QPair<int, QString>> &includes);
};
