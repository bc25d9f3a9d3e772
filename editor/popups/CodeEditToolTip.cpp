#include "CodeEditToolTip.h"

#include <widget/CodeEdit.h>

#include <gui/groups/ShellHost.h>

namespace {
QPointer<CodeEditToolTip> shared;
}

CodeEditToolTip::CodeEditToolTip(QWidget *parent) : CorvelToolTip(parent) {}

void CodeEditToolTip::showText(const QPoint &global, const QString &text, QWidget *widget, const QRect &rect,
                               CodeEdit *owner, const CodeEditBufferPosition &at)
{
    editor = owner;
    position = at;
    CorvelToolTip::showText(global, text, widget, rect);
}

CodeEditToolTip *CodeEditToolTip::instance()
{
    return shared;
}

void CodeEditToolTip::showToolTip(CodeEdit *owner, const QPoint &global, const QString &text, QWidget *widget,
                                  const QRect &rect, const CodeEditBufferPosition &at)
{
    // The shared tip belongs to the main window, so it lasts the run whichever window the editor
    // sits in; without a main window it goes with the editor's own window.
    if (!shared) {
        QWidget *main = ShellHost::current()->mainWindow();
        shared = new CodeEditToolTip(main ? main : owner->window());
    }
    shared->showText(global, text, widget, rect, owner, at);
}

void CodeEditToolTip::linkActivated(const QString &link)
{
    if (link != QLatin1String("quickfix")) {
        CorvelToolTip::linkActivated(link);
        return;
    }
    hide();
    if (editor)
        editor->quickFix(position);
}
