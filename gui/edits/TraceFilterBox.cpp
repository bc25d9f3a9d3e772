/*
 * Puts a line edit and a 16 by 16 button into a frame that looks like one field. Each click runs
 * flipFilter, which turns the mode over, changes the icon to match and then emits filterFlipped,
 * so a listener that asks includeMode gets the new value.
 */
#include "TraceFilterBox.h"
#include "CorvelLineEdit.h"

#include <gui/buttons/CorvelToolButton.h>
#include <gui/icons/BuiltinIcons.h>

#include <QHBoxLayout>

TraceFilterBox::TraceFilterBox(QWidget *parent, const char *name)
    : PlainBoxFrame(parent, name), edit(new CorvelLineEdit(this, nullptr)),
      button(new CorvelToolButton(this, "clear-toolbutton-no-background")), layout(new QHBoxLayout(this))
{
    // The box reads as one field with its line edit.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    edit->setFrame(false);
    layout->addWidget(edit, 100);
    layout->addSpacing(2);
    button->setFixedSize(16, 16);
    button->setAutoRaise(true);
    button->setToolTip(QStringLiteral("Include/Exclude Symbols"));
    layout->addWidget(button);
    layout->addSpacing(2);
    connect(button, &QToolButton::clicked, this, &TraceFilterBox::flipFilter);
    connect(edit, &CorvelLineEdit::badgeClicked, this, &TraceFilterBox::badgeClicked);
    setFocusProxy(edit);
    // The flag starts false, so this flip makes a new box include symbols and gives the button its
    // first icon. Its signal goes out before a caller can connect.
    flipFilter();
}

void TraceFilterBox::flipFilter()
{
    include = !include;
    button->setIcon(include ? tickIcon() : crossIcon());
    emit filterFlipped();
}
