#pragma once
// An undo record: one change that an editor can reverse and perform again.
#include <QString>

class CodeEditEditing;

class CodeEditAction
{
public:
    virtual void undo(CodeEditEditing &edit) = 0;
    virtual void redo(CodeEditEditing &edit) = 0;
    virtual ~CodeEditAction() = default;
    virtual QString description() const = 0;

protected:
    // Long texts are shown by their first characters only.
    static QString shortened(const QString &text);
};
