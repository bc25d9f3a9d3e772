/*
 * The bar does no searching itself: it emits signals, and whoever handles them reads searchText()
 * and matchCase() back. Typing, toggling the case button and closing all end in find(), so the
 * handler needs just one place to start or clear a search.
 */
#include "HelpFindWidget.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/icons/IconCatalogue.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

HelpFindWidget::HelpFindWidget(QWidget *parent)
    : QWidget(parent), search(new SearchBox(this, nullptr, SearchBox::NoButton)), caseButton(new QToolButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    search->setHintText(QStringLiteral("Find in page"));
    search->setFixedWidth(200);
    caseButton->setText(QStringLiteral("Mat&ch Case"));
    caseButton->setCheckable(true);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("close"));
    // Falls back to a plain letter when the catalogue has no such icon, so the button never ends
    // up blank.
    if (const QIcon *icon = ::iconPixmap(QStringLiteral("MacroCancelRecording")))
        close->setIcon(*icon);
    else
        close->setText(QStringLiteral("x"));
    layout->addWidget(search);
    layout->addWidget(caseButton);
    layout->addStretch(1);
    layout->addWidget(close);
    // A signal connected to a signal: the new text is dropped, and the receiver asks searchText()
    // for it.
    connect(search->lineEdit(), &QLineEdit::textChanged, this, &HelpFindWidget::find);
    connect(caseButton, &QToolButton::toggled, this, &HelpFindWidget::settingChanged);
    connect(close, &QToolButton::clicked, this, &HelpFindWidget::cancelFind);
    search->lineEdit()->installEventFilter(this);
    setFocusProxy(search->lineEdit());
    // Starts hidden, and searchText() stays empty until the bar is shown.
    hide();
}

bool HelpFindWidget::matchCase() const
{
    return caseButton->isChecked();
}

QString HelpFindWidget::searchText() const
{
    return isVisible() ? search->lineEdit()->text() : QString();
}

// Hiding the bar ends the search: the view then searches for nothing, which clears its marks.
void HelpFindWidget::cancelFind()
{
    // Has to come before find() is emitted, because searchText() returns the empty string only
    // once the bar is no longer visible.
    hide();
    if (parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
    emit find();
}

void HelpFindWidget::settingChanged()
{
    emit find();
}

// Acts on the key and then returns the base class result, which does not consume it. Return steps
// on even when the text is empty; the handler has to cope with that.
bool HelpFindWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == search->lineEdit() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape)
            cancelFind();
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F3)
            emit (key->modifiers() & Qt::ShiftModifier ? findPrevious() : findNext());
    }
    return QWidget::eventFilter(watched, event);
}
