#include "CodeEditCommandIds.h"
#include "CodeEditEditing.h"
#include "CodeEditMacroRecorder.h"

namespace {
enum Kind { UppercaseKind = 10, LowercaseKind = 11, SwitchCaseKind = 12 };

// One UTF-16 unit at a time, so that the text keeps its length and the selection its ends.
QString mapUnits(const QString &text, QChar (*map)(QChar))
{
    QString out = text;
    for (QChar &c : out)
        c = map(c);
    return out;
}

QChar upper(QChar c)
{
    return c.toUpper();
}

QChar lower(QChar c)
{
    return c.toLower();
}

QChar switched(QChar c)
{
    return c.toUpper() == c ? c.toLower() : c.toUpper();
}
} // namespace

void CodeEditEditing::selectWord()
{
    int start, end;
    if (!wordRangeAtCaret(start, end))
        return;
    setSelection({{caret.line, start}, {caret.line, end}, CodeEditSelection::Stream});
    setCaretPosition({caret.line, end});
}

void CodeEditEditing::caseCommand(int id, void (CodeEditEditing::*conversion)())
{
    recordCommand(id);
    if (!confirmEditable())
        return;
    if (!hasSelection())
        selectWord();
    if (hasSelection())
        (this->*conversion)();
}

void CodeEditEditing::uppercase()
{
    caseCommand(CodeEditCommand::Uppercase, &CodeEditEditing::uppercaseSelection);
}

void CodeEditEditing::lowercase()
{
    caseCommand(CodeEditCommand::Lowercase, &CodeEditEditing::lowercaseSelection);
}

void CodeEditEditing::uppercaseHex()
{
    caseCommand(CodeEditCommand::UppercaseHex, &CodeEditEditing::uppercaseHexSelection);
}

void CodeEditEditing::switchcase()
{
    caseCommand(CodeEditCommand::Switchcase, &CodeEditEditing::switchCaseSelection);
}

void CodeEditEditing::convertSelection(const std::function<QString(const QString &)> &convert)
{
    if (!confirmEditable() || !hasSelection())
        return;
    const CodeEditSelection range = selection();
    const QString text = selectedText();
    const QString converted = convert(text);
    if (converted == text)
        return;
    replaceSelection(converted);
    setSelection(range);
}

void CodeEditEditing::uppercaseSelection()
{
    beginEdit(HoldLineTracking, UppercaseKind);
    convertSelection([](const QString &t) { return mapUnits(t, upper); });
    endEdit();
}

void CodeEditEditing::lowercaseSelection()
{
    beginEdit(HoldLineTracking, LowercaseKind);
    convertSelection([](const QString &t) { return mapUnits(t, lower); });
    endEdit();
}

void CodeEditEditing::uppercaseHexSelection()
{
    beginEdit(HoldLineTracking, UppercaseKind);
    convertSelection([](const QString &t) {
        return mapUnits(t, upper).replace(QStringLiteral("0X"), QStringLiteral("0x"));
    });
    endEdit();
}

void CodeEditEditing::switchCaseSelection()
{
    beginEdit(HoldLineTracking, SwitchCaseKind);
    convertSelection([](const QString &t) { return mapUnits(t, switched); });
    endEdit();
}

void CodeEditEditing::camelCaseSelection()
{
    beginEdit(HoldLineTracking, SwitchCaseKind);
    if (confirmEditable() && hasSelection()) {
        QString out;
        bool pending = false;
        for (const QChar c : selectedText()) {
            if (c == QLatin1Char('_')) {
                if (pending)
                    out += c;
                pending = true;
            } else {
                out += pending && c.isLetter() ? c.toUpper() : c;
                pending = false;
            }
        }
        if (pending)
            out += QLatin1Char('_');
        replaceSelection(out);
    }
    endEdit(ClearSelection | ClearBlockSelection);
}

void CodeEditEditing::splitCaseSelection()
{
    beginEdit(HoldLineTracking, SwitchCaseKind);
    if (confirmEditable() && hasSelection()) {
        QString out;
        bool afterLower = false;
        for (const QChar c : selectedText()) {
            if (c.category() == QChar::Letter_Lowercase) {
                out += c;
                afterLower = true;
            } else if (c.category() == QChar::Letter_Uppercase && afterLower) {
                out += QLatin1Char('_');
                out += c.toLower();
                afterLower = false;
            } else {
                out += c;
                afterLower = false;
            }
        }
        replaceSelection(out);
    }
    endEdit(ClearSelection | ClearBlockSelection);
}
