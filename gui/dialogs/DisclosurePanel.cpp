/*
 * Stacks a DisclosureWidget over an initially hidden extension frame, with an optional gradient
 * strip to their left. The toggle owns the shown or hidden state; the panel only registers its
 * extension with it and forwards reveal and conceal. Owners fill the extension through its layout.
 */
#include "DisclosurePanel.h"

#include "DisclosureWidget.h"

#include <gui/widgets/GradientWidget.h>

#include <gui/q3/Q3HBoxLayout.h>
#include <gui/q3/Q3VBoxLayout.h>

DisclosurePanel::DisclosurePanel(const QString &text, QWidget *parent, const char *name, double scale)
    : DisclosurePanel(1, text, parent, name, scale)
{
}

DisclosurePanel::DisclosurePanel(int labelFirst, const QString &text, QWidget *parent, const char *name, double scale)
    : CorvelFrame(parent, name)
{
    setFrameStyle(0);
    gradient = new GradientWidget(this);
    // A hidden widget takes no room in its layout, so the 25-pixel strip uses space only once it
    // is shown.
    gradient->setFixedWidth(25);
    gradient->hide();
    auto *row = new Q3HBoxLayout(this, 0, 0);
    row->addWidget(gradient);
    auto *column = new Q3VBoxLayout(2);
    row->addLayout(column, 100);
    column->addSpacing(4);
    auto *toggle = new DisclosureWidget(labelFirst, text, this, nullptr, scale);
    column->addWidget(toggle);
    extensionFrame = new Q3Frame(this);
    extensionBox = new Q3VBoxLayout(extensionFrame, 0, 0);
    extensionFrame->setBackgroundRole(backgroundRole());
    column->addWidget(extensionFrame, 100);
    column->addSpacing(4);
    disclosure = toggle;
    // Registering applies the toggle's current state at once; a new toggle is concealed, so the
    // extension starts hidden.
    disclosure->addWidget(extensionFrame);
}

void DisclosurePanel::setBackgroundMode(QPalette::ColorRole role)
{
    setBackgroundRole(role);
    if (disclosure)
        disclosure->setBackgroundRole(role);
    if (extensionFrame)
        extensionFrame->setBackgroundRole(role);
}

void DisclosurePanel::setFrameStyle(int style)
{
    QFrame::setFrameStyle(style);
    if (style == (QFrame::Box | QFrame::Plain)) {
        setLineWidth(1);
        setMidLineWidth(0);
        setContentsMargins(1, 1, 1, 1);
        // The constructor calls this method before it creates the row layout, hence the null test.
        if (layout())
            layout()->setContentsMargins(1, 1, 1, 1);
    }
}

void DisclosurePanel::reveal()
{
    disclosure->reveal();
}

void DisclosurePanel::conceal()
{
    disclosure->conceal();
}
