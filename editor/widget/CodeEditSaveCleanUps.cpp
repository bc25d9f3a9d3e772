// What a save does to the text before it writes it: trailing-space deletion, tabs and formatting.
#include "CodeEdit.h"
#include "EditorSettingValue.h"

#include <documents/CodeEditDocument.h>
#include <format/CodeEditFormatting.h>

namespace {
enum TabCleanUp { KeepTabs = 0, TabsToSpaces = 1, SpacesToTabs = 2 };
}

void CodeEdit::cleanUpForSave()
{
    const int tabs = editorIntSetting("Text Editor/Cleanup Tabs On Save", KeepTabs);
    const bool trim = editorBoolSetting("Text Editor/Delete Trailing Space On Save", false);
    const bool format = editorBoolSetting("Text Editor/Format On Save", false);
    if (!trim && tabs != TabsToSpaces && tabs != SpacesToTabs && !format)
        return;
    const int top = topLine();
    const CodeEditBufferPosition at = caretPosition();
    beginEdit();
    if (trim)
        deleteTrailingWhitespace();
    if (tabs == TabsToSpaces || tabs == SpacesToTabs) {
        beginEdit();
        const int last = lines.lineCount() - 1;
        if (tabs == TabsToSpaces) {
            selectAll();
            untabify(0, last);
        } else {
            tabify(0, last);
        }
        setTopLine(top);
        setCaretPosition(at);
        endEdit();
    }
    if (format) {
        // The text must be formatted before it is written.
        runClangFormat(false);
        formatter().waitForClangFormat();
    }
    endEdit();
}
