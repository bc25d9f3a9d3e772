#pragma once
// The document's include directives: the list shows each target with its blanks simplified.
#include "DocumentListMatcher.h"

class CodeEdit;

class IncludesMatcher : public DocumentListMatcher
{
public:
    // The list is copied: later edits of the document leave the chooser as it opened.
    IncludesMatcher(CodeEdit *editor, const QVector<QPair<int, QString>> &includes);
};
