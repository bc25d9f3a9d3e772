#pragma once
// Records a run of whole lines moved up or down.
#include "CodeEditAction.h"

class CodeEditMoveLinesAction : public CodeEditAction
{
public:
    CodeEditMoveLinesAction(int firstLine, int count, int delta) : firstLine(firstLine), count(count), delta(delta) {}
    void undo(CodeEditEditing &edit) override;
    void redo(CodeEditEditing &edit) override;
    QString description() const override;

    int firstLine;
    int count;
    // Negative when the lines moved up.
    int delta;
};
