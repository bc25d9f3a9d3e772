#pragma once
// The document's functions and methods as the editor lists them.
#include "DocumentListMatcher.h"

class MethodMatcher : public DocumentListMatcher
{
public:
    explicit MethodMatcher(const QVector<QPair<int, QString>> &methods);
};
