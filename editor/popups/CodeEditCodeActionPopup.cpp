/*
 * Fills a pop-up with one row for each quick fix and runs the chosen one. A caller uses clear,
 * then addCodeActions for each diagnostic, then updateHeader, which sizes the list and selects its
 * first row. Rows point into the parsed JSON held in actions, so both must go together: clear
 * empties the two, and applyCodeAction calls it only after the handler is done with the edit.
 * Without a workspaceEditHandler, choosing a row merely hides and empties the pop-up.
 */
#include "CodeEditCodeActionPopup.h"
#include "CodeEditCodeActionListWidget.h"
#include "CodeEditCodeActionListWidgetItem.h"

#include <base/core/HException.h>
#include <base/json/JSONValue.h>
#include <gui/menus/CorvelPopupMenu.h>

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>

std::function<void(const JSON::Value &)> CodeEditCodeActionPopup::workspaceEditHandler;
std::function<QWidget *()> CodeEditCodeActionPopup::mainWindow;

namespace {

// A QPointer turns null when the pop-up is destroyed, for instance along with its parent, so the
// next instance(parent) makes a new one.
QPointer<CodeEditCodeActionPopup> shared;

} // namespace

CodeEditCodeActionPopup::CodeEditCodeActionPopup(QWidget *parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    header = new QLabel(this);
    header->setTextFormat(Qt::RichText);
    layout->addWidget(header);
    list = new CodeEditCodeActionListWidget(this);
    list->setFrameStyle(QFrame::NoFrame);
    layout->addWidget(list);
    connect(list, &QListWidget::itemActivated, this, &CodeEditCodeActionPopup::applyCodeAction);
}

CodeEditCodeActionPopup::~CodeEditCodeActionPopup() = default;

CodeEditCodeActionPopup *CodeEditCodeActionPopup::instance()
{
    return shared;
}

// The parent counts only when the pop-up is made; a later call with another parent gets the
// existing one unchanged.
CodeEditCodeActionPopup *CodeEditCodeActionPopup::instance(QWidget *parent)
{
    if (!shared)
        shared = new CodeEditCodeActionPopup(parent);
    return shared;
}

void CodeEditCodeActionPopup::clear()
{
    list->clear();
    actions.clear();
}

void CodeEditCodeActionPopup::addCodeActions(int column, int line, const QString &text, bool withPositions)
{
    // A text that fails to parse throws before push_back takes effect, so actions stays as it was
    // and no row is added.
    try {
        actions.push_back(std::make_unique<JSON::Value>(text));
    } catch (const HException &) {
        return;
    }
    // The value lies behind a unique_ptr, so the rows' pointers into it stay valid when actions
    // grows and moves its elements.
    const JSON::Value &parsed = *actions.back();
    if (!parsed.isArray())
        return;
    for (const JSON::Value *action : parsed.toArray()) {
        if (action->findString(QStringLiteral("kind")) != QLatin1String("quickfix"))
            continue;
        QString title = action->findString(QStringLiteral("title"));
        if (withPositions)
            title += QStringLiteral(" (column: %1 line: %2)").arg(column + 1).arg(line + 1);
        new CodeEditCodeActionListWidgetItem(title, action, list);
    }
}

void CodeEditCodeActionPopup::updateHeader()
{
    if (list->count() > 0) {
        header->setText(QStringLiteral("<b>Quick Fixes</b>"));
        list->setCurrentRow(0);
        // As high as its rows, up to ten of them, and as wide as the widest title.
        list->setFixedHeight(qMin(list->count(), 10) * list->sizeHintForRow(0) + 2 * list->frameWidth());
        list->setMinimumWidth(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width());
        list->show();
    } else {
        header->setText(QStringLiteral("<b>No code actions available</b>"));
        list->hide();
    }
}

void CodeEditCodeActionPopup::applyCodeAction(QListWidgetItem *item)
{
    hide();
    auto *row = dynamic_cast<CodeEditCodeActionListWidgetItem *>(item);
    if (row && row->action) {
        const JSON::Value *edit = row->action->find(QStringLiteral("edit"));
        // An action without an edit object still reaches the handler, with an empty object in its
        // place.
        const JSON::Value empty(QStringLiteral("{}"));
        const JSON::Value &given = edit && edit->isObject() ? *edit : empty;
        try {
            if (workspaceEditHandler)
                workspaceEditHandler(given);
        } catch (const HException &) {
            // The edit's own reporting has had its say; the pop-up still empties.
        }
    }
    clear();
}

void CodeEditCodeActionPopup::applyCurrentCodeAction()
{
    if (QListWidgetItem *item = list->currentItem())
        applyCodeAction(item);
}

void CodeEditCodeActionPopup::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new CorvelPopupMenu(this, "codeActionMenu");
    if (list->currentItem()) {
        menu->addAction(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("&Apply Fix"), this,
                        &CodeEditCodeActionPopup::applyCurrentCodeAction);
        menu->addSeparator();
    }
    menu->addAction(style()->standardIcon(QStyle::SP_TitleBarCloseButton), QStringLiteral("&Close"), this,
                    &QWidget::close);
    clearShortcuts(menu);
    // The close action is added in either case, so first() has an entry even when no row is
    // current.
    menu->exec(event->globalPos(), menu->actions().first());
    delete menu;
}
