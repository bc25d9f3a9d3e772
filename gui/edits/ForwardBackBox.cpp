#include "ForwardBackBox.h"
#include "CorvelLineEdit.h"
#include "HintText.h"

#include <gui/buttons/CorvelToolButton.h>

#include <QHBoxLayout>

ForwardBackBox::ForwardBackBox(QWidget *parent, const char *name)
    : PlainBoxFrame(parent, name), edit(new CorvelLineEdit(this, nullptr)),
      forward(new CorvelToolButton(this, "forward-toolbutton-no-background")),
      back(new CorvelToolButton(this, "back-toolbutton-no-background")), layout(new QHBoxLayout(this))
{
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    edit->setFrame(false);
    layout->addWidget(edit, 100);
    for (CorvelToolButton *b : {back, forward}) {
        b->setAutoRaise(true);
        b->setFixedSize(16, 16);
        layout->addWidget(b);
    }
    back->setArrowType(Qt::LeftArrow);
    back->setToolTip(QStringLiteral("Back"));
    forward->setArrowType(Qt::RightArrow);
    forward->setToolTip(QStringLiteral("Forward"));
    connect(back, &QToolButton::clicked, this, &ForwardBackBox::backClicked);
    connect(forward, &QToolButton::clicked, this, &ForwardBackBox::forwardClicked);
    connect(edit, &CorvelLineEdit::badgeClicked, this, &ForwardBackBox::badgeClicked);
    setFocusProxy(edit);
    edit->setHintText(hintTextFor(name));
}

void ForwardBackBox::setHintText(const QString &text)
{
    edit->setHintText(text);
}

void ForwardBackBox::clearAndFocus()
{
    edit->clear();
    edit->setFocus(Qt::OtherFocusReason);
}
