#pragma once
// What the pop-up tests share: typing as the key handler types, the editor's code templates
// replaced for a test, and a screenshot of an editor with its pop-up over it.
#include <widget/tests/window/CodeEditWidgetSupport.h>

#include <commands/EditFlag.h>
#include <lsp/WorkspaceEdit.h>
#include <popups/CodeEditCodeActionPopup.h>
#include <popups/CodeEditTemplateSuggestion.h>

#include <WindowScreenshot.h>

#include <QPainter>

// Inserts the text at the caret in a typing step that may open suggestions.
inline void typeText(CodeEdit &edit, const QString &text)
{
    edit.beginEdit(0, 9);
    edit.insertTextAtCaret(text);
    edit.endEdit(TypedCharacter);
}

class ScopedTemplates
{
public:
    explicit ScopedTemplates(const QList<CodeEditTemplate> &list) : list(list) { setCodeTemplates(&this->list); }
    ~ScopedTemplates() { setCodeTemplates(nullptr); }

private:
    QList<CodeEditTemplate> list;
};

// Code actions applied as the main window applies them, to the files the open editors show.
class ScopedWorkspaceEdits
{
public:
    ScopedWorkspaceEdits()
    {
        CodeEditCodeActionPopup::workspaceEditHandler = [](const JSON::Value &edit) {
            LanguageServer::applyWorkspaceEdit(edit, [](const Path &path) -> CodeEditEditing * {
                for (CodeEdit *editor : CodeEdit::editors())
                    if (editor->path() == path)
                        return editor;
                return nullptr;
            });
        };
    }
    ~ScopedWorkspaceEdits() { CodeEditCodeActionPopup::workspaceEditHandler = nullptr; }
};

// The window's screenshot with the pop-up drawn where it stands over it.
inline void saveScreenshot(QWidget *window, QWidget *popup)
{
    const QString path = saveWindowScreenshot(window);
    if (!popup || !popup->isVisible())
        return;
    QImage image(path);
    const QPoint at = window->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0)));
    const QPixmap shot = popup->grab();
    image = image.copy(0, 0, qMax(image.width(), at.x() + shot.width()), qMax(image.height(), at.y() + shot.height()));
    QPainter painter(&image);
    painter.drawPixmap(at, shot);
    painter.end();
    image.save(path);
}
