// The editor's case commands over the selection or the character at the caret.
#include <widget/CodeEdit.h>

#include <text/CodeEditCaseConversion.h>

namespace {

// The kinds the undo and redo menus name.
constexpr int UppercaseKind = 10;
constexpr int CaseKind = 11;
constexpr int SwitchCaseKind = 12;
constexpr int Drop = ClearSelection | ClearBlockSelection;

QChar upperChar(QChar c)
{
    return c.toUpper();
}

QChar lowerChar(QChar c)
{
    return c.toLower();
}

} // namespace

// Swaps the selected text for its converted form inside one edit. With reselect the old anchors
// are set again, which fits a result that fills the same range; the camel and split conversions
// pass false and end with Drop instead.
void CodeEditCaseCommands::convertSelection(QString (*convert)(const QString &), bool reselect)
{
    if (!checkEditable() || !hasSelection())
        return;
    // Both copies are taken before the edit, because replaceSelection moves the caret and the
    // anchors.
    const CodeEditSelection old = selection();
    const CodeEditViewPosition views[2] = {anchorView[0], anchorView[1]};
    beginEdit(HoldLineTracking, CaseKind);
    replaceSelection(convert(selectedText()));
    if (reselect) {
        selectRange(old.anchor0, old.anchor1, false);
        if (selectionMode == BlockSelection) {
            // Buffer anchors can't hold a block edge that lies beyond a short line, so the saved
            // screen corners are put back as well.
            anchorView[0] = views[0];
            anchorView[1] = views[1];
        }
    }
    endEdit(reselect ? RepaintAll : Drop);
}

void CodeEditCaseCommands::uppercaseSelection()
{
    convertSelection(CodeEditCaseConversion::upper, true);
}

void CodeEditCaseCommands::lowercaseSelection()
{
    convertSelection(CodeEditCaseConversion::lower, true);
}

void CodeEditCaseCommands::uppercaseHexSelection()
{
    convertSelection(CodeEditCaseConversion::upperHex, true);
}

void CodeEditCaseCommands::switchCaseSelection()
{
    convertSelection(CodeEditCaseConversion::switchCase, true);
}

void CodeEditCaseCommands::camelCaseSelection()
{
    convertSelection(CodeEditCaseConversion::camelCase, false);
}

void CodeEditCaseCommands::splitCaseSelection()
{
    convertSelection(CodeEditCaseConversion::splitCase, false);
}

// Overwriting leaves the caret behind the new character, so repeated calls walk along the line:
// "abc" with the caret at 1 becomes "aBc" with the caret at 2. At or past the line end nothing is
// converted and the caret just steps right.
void CodeEditCaseCommands::convertCharacter(QChar (*convert)(QChar))
{
    if (!checkEditable())
        return;
    beginEdit(0, CaseKind);
    const QString text = lines.lineText(caretLine);
    if (caretColumn >= 0 && caretColumn < text.size())
        overwriteCharacter(convert(text[caretColumn]));
    else
        codeEdit().charRight();
    endEdit();
}

void CodeEditCaseCommands::uppercaseCharacter()
{
    convertCharacter(upperChar);
}

void CodeEditCaseCommands::lowercaseCharacter()
{
    convertCharacter(lowerChar);
}

void CodeEditCaseCommands::switchCaseCharacter()
{
    convertCharacter(CodeEditCaseConversion::switchCase);
}

// Runs a case operation as one undo step. The outer edit fixes the kind: uppercase opens with 10,
// and the 11 that convertSelection passes is ignored because beginEdit is already nested. The
// number is recorded before the editable check, so a refused command still enters a macro.
void CodeEdit::caseCommand(int number, int kind, void (CodeEdit::*operation)(), void (CodeEdit::*wordOperation)())
{
    if (number)
        recordCommand(number);
    if (!checkEditable())
        return;
    beginEdit(0, kind);
    // An editor that overrides its word command changes the word its own way.
    if (!hasSelection() && wordOperation) {
        (this->*wordOperation)();
    } else {
        // If no word gets selected, the operation finds no selection and returns without a change.
        if (!hasSelection())
            selectWord();
        (this->*operation)();
    }
    endEdit();
}

void CodeEdit::uppercase()
{
    caseCommand(94, UppercaseKind, &CodeEdit::uppercaseSelection, &CodeEdit::uppercaseWord);
}

void CodeEdit::lowercase()
{
    caseCommand(95, CaseKind, &CodeEdit::lowercaseSelection, &CodeEdit::lowercaseWord);
}

void CodeEdit::uppercaseHex()
{
    caseCommand(96, UppercaseKind, &CodeEdit::uppercaseHexSelection);
}

void CodeEdit::switchcase()
{
    caseCommand(97, SwitchCaseKind, &CodeEdit::switchCaseSelection, &CodeEdit::switchCaseWord);
}

// Number 0 skips the recording; the playback table has no entry for this command.
void CodeEdit::camelcase()
{
    caseCommand(0, CaseKind, &CodeEdit::camelCaseSelection);
}

void CodeEdit::splitcase()
{
    caseCommand(0, CaseKind, &CodeEdit::splitCaseSelection);
}
