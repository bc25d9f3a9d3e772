#pragma once
// The document's functions and methods as the editor lists them.
#include "DocumentListMatcher.h"

class CodeEdit;

class MethodMatcher : public DocumentListMatcher
{
public:
    // The list is copied: later edits of the document leave the chooser as it opened.
    MethodMatcher(CodeEdit *editor, const QVector<QPair<int, QString>> &methods);
};
