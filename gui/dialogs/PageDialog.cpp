/*
 * Pairs each checkable button with a page in a widget stack and moves between them by name. A
 * click reaches showPage through the button's text, and showPage asks the current page whether it
 * may be left before raising another. Closing the dialog by accept or reject asks the same
 * question. Pages that are WidgetInitializers are initialized only when first shown.
 */
#include "PageDialog.h"

#include "WidgetInitializer.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/q3/Q3HBoxLayout.h>
#include <gui/q3/Q3VBoxLayout.h>
#include <gui/q3/Q3WidgetStack.h>

#include <QBoxLayout>
#include <QToolButton>

namespace {

void paintWhite(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setBrush(widget->backgroundRole(), Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

PageDialog::PageDialog(QWidget *parent, const char *name, int orientation, bool modal, bool withHeader,
                       const char *geometryName, const QSize &defaultSize, Qt::WindowFlags flags)
    : CorvelDialog(parent, name, modal, geometryName, defaultSize, flags)
{
    init(orientation, withHeader);
}

PageDialog::PageDialog(QWidget *parent, const char *name, int orientation, bool modal, bool withHeader,
                       const char *geometryName, int defaultWidth, Qt::WindowFlags flags)
    : CorvelDialog(parent, name, modal, geometryName, defaultWidth, flags)
{
    init(orientation, withHeader);
}

void PageDialog::init(int orientation, bool withHeader)
{
    this->orientation = orientation;
    if (withHeader)
        headerFrame();
    // A horizontal dialog sets buttons and pages side by side, so the buttons themselves run
    // vertically; otherwise both directions swap. The stretch of 0 against 100 gives extra room to
    // the pages.
    const bool column = orientation == Qt::Horizontal;
    CorvelFrame *main = mainFrame();
    QBoxLayout *mainRow = column ? static_cast<QBoxLayout *>(new Q3HBoxLayout(main, 12, 5))
                                 : static_cast<QBoxLayout *>(new Q3VBoxLayout(main, 12, 5));
    buttonFrame = new CorvelFrame(main, "environment-options-button-frame");
    paintWhite(buttonFrame);
    buttonLayout = column ? static_cast<QBoxLayout *>(new Q3VBoxLayout(buttonFrame, 2, 0))
                          : static_cast<QBoxLayout *>(new Q3HBoxLayout(buttonFrame, 2, 0));
    stack = new Q3WidgetStack(main);
    mainRow->addWidget(buttonFrame, 0);
    mainRow->addWidget(stack, 100);
    addButtons(0xA101, 0, 0, 200);
}

void PageDialog::addPage(const QString &name, QWidget *page)
{
    auto *button = new QToolButton(buttonFrame);
    button->setCheckable(true);
    button->setText(name);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    paintWhite(button);
    buttonLayout->addWidget(button, 0);
    if (orientation != Qt::Horizontal)
        button->setMinimumHeight(50);
    // Two maps carry the lookup, from name to button and from button to page. The name is also the
    // button's text, which pageButtonClicked relies on.
    buttonsByName.insert(name, button);
    pagesByButton.insert(button, page);
    stack->addWidget(page);
    connect(button, &QToolButton::clicked, this, &PageDialog::pageButtonClicked);
}

void PageDialog::showPage(const QString &name)
{
    const QString &key = name;
    QAbstractButton *target = buttonsByName.value(key);
    QAbstractButton *current = currentName.isEmpty() ? nullptr : buttonsByName.value(currentName);
    // A click has already toggled the checkable button by the time this runs. When the current
    // page refuses to be left, the target is therefore unchecked again and the current button
    // stays as it was.
    if (target != current && !checkCurrentPage()) {
        if (target)
            target->setChecked(false);
        return;
    }
    // Clicking the current page's button would have unchecked it, so it is checked again; its page
    // is not asked.
    if (target == current) {
        if (target)
            target->setChecked(true);
        return;
    }
    if (currentButton)
        currentButton->setChecked(false);
    if (!target)
        return;
    target->setChecked(true);
    QWidget *page = pagesByButton.value(target);
    if (auto *lazy = dynamic_cast<WidgetInitializer *>(page); lazy && !lazy->initialized) {
        // Set before the call, so that a showPage made from within initialize does not initialize
        // the page twice.
        lazy->initialized = true;
        lazy->initialize();
    }
    stack->raiseWidget(page);
    currentButton = target;
    currentName = key;
}

// Before a page has been shown the lookup yields null, the cast yields null as well, and leaving
// is allowed.
bool PageDialog::checkCurrentPage()
{
    QAbstractButton *current = currentName.isEmpty() ? nullptr : buttonsByName.value(currentName);
    auto *page = dynamic_cast<WidgetInitializer *>(pagesByButton.value(current));
    return !page || page->mayLeave();
}

void PageDialog::accept()
{
    if (checkCurrentPage())
        CorvelDialog::accept();
}

// Cancelling can be refused by the current page too, and the dialog then stays open.
void PageDialog::reject()
{
    if (checkCurrentPage())
        CorvelDialog::reject();
}

void PageDialog::pageButtonClicked()
{
    // The sender is null when the slot is called directly, and nothing happens then.
    if (auto *button = qobject_cast<QAbstractButton *>(sender()))
        showPage(button->text());
}

void PageDialog::hideButtons()
{
    buttonFrame->hide();
}
