// The editor's language-service commands: the position they are for, and the main window's
// requests that carry them out.
#include <input/CodeEditHost.h>
#include <widget/CodeEdit.h>

#include <QInputDialog>

namespace {

// The selection's top-left corner (the smaller line and the smaller column), or the caret.
CodeEditBufferPosition requestPosition(const CodeEdit &edit)
{
    if (!edit.hasSelection())
        return edit.caretPosition();
    return {qMin(edit.anchor[0].line, edit.anchor[1].line), qMin(edit.anchor[0].column, edit.anchor[1].column)};
}

// The start of the selection (a block's top-left corner, a stream's earlier end), or the caret.
CodeEditBufferPosition selectionStart(const CodeEdit &edit)
{
    if (edit.hasSelection() && edit.selectionMode == CodeEditTextQueries::StreamSelection)
        return qMin(edit.anchor[0], edit.anchor[1]);
    return requestPosition(edit);
}

} // namespace

void CodeEdit::goToDefinition(const CodeEditBufferPosition &position)
{
    CodeEditHost::current().goToDefinition(*this, position);
}

void CodeEdit::goToDefinition()
{
    goToDefinition(requestPosition(*this));
}

void CodeEdit::goToDeclaration(const CodeEditBufferPosition &position)
{
    CodeEditHost::current().goToDeclaration(*this, position);
}

void CodeEdit::goToDeclaration()
{
    goToDeclaration(requestPosition(*this));
}

void CodeEdit::findReferences()
{
    CodeEditHost::current().findReferences(*this, selectionStart(*this));
}

void CodeEdit::renameSymbol()
{
    if (!hasLanguageServer())
        return;
    bool fromWord = false;
    QInputDialog dialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog.setWindowTitle(QStringLiteral("Rename Symbol"));
    dialog.setLabelText(QStringLiteral("Enter new name"));
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(searchText(fromWord));
    if (dialog.exec() != QDialog::Accepted || dialog.textValue().isEmpty())
        return;
    CodeEditHost::current().renameSymbol(*this, caretPosition(), dialog.textValue());
}

void CodeEdit::switchSourceHeader()
{
    CodeEditHost::current().switchSourceHeader(*this);
}
