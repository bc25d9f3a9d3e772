#pragma once
// The find and replace commands' own steps: the shared find settings, replacing at a position and
// counting the highlight pattern's matches.
#include "CodeEditFoldCommands.h"

#include <base/core/FindParameters.h>

class CodeEditFindCommands : public CodeEditFoldCommands
{
public:
    // The shared find settings: the newest find and replace texts and the option switches.
    void currentFindParameters(FindParameters &parameters) const;
    // Replaces a text on one line with another, in one edit group, the caret after it.
    void replaceText(const CodeEditBufferPosition &position, const QString &oldText, const QString &newText,
                     bool record);
    // The matches of the highlight pattern in the document, and the 1-based one at the selection.
    int highlightMatchCount();
    int highlightMatchIndex();
    // Set by the find dialog while its "Replace in selection" box is checked.
    bool replaceInSelection = false;

private:
    friend class CodeEdit;
    void findFromCaret(int setFlags, int clearFlags);
};
