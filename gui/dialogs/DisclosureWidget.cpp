/*
 * Turns clicks on the title line, its button or its shortcut into one concealed flag, and applies
 * that flag to every registered widget. Requests pass through the virtual reveal and conceal and
 * end in setState, which also updates icon, title, tooltip and any bound setting before it emits a
 * signal. Separately, hovering decides whether an unpinned button is visible. The registered
 * widgets are only shown and hidden here, not laid out.
 */
#include "DisclosureWidget.h"

#include <gui/icons/BuiltinIcons.h>
#include <gui/labels/TitleLabel.h>
#include <gui/q3/Q3Accel.h>
#include <settings/PropertyValue.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>

namespace {
// A bitmap icon at its own size; a drawing that scales to any size, as the built-in plus and
// minus do, at the 16 pixels it is drawn for rather than as large as a button allows.
QSize naturalSize(const QIcon &icon)
{
    return icon.availableSizes().isEmpty() ? QSize(16, 16) : icon.actualSize(QSize(64, 64));
}
} // namespace

DisclosureWidget::DisclosureWidget(QWidget *parent, const char *name, double scale)
    : DisclosureWidget(1, QString(), parent, name, scale)
{
}

DisclosureWidget::DisclosureWidget(const QString &text, QWidget *parent, const char *name, double scale)
    : DisclosureWidget(1, text, parent, name, scale)
{
}

DisclosureWidget::DisclosureWidget(int labelFirst, QWidget *parent, const char *name, double scale)
    : DisclosureWidget(labelFirst, QString(), parent, name, scale)
{
}

// The other three constructors delegate here. A nonzero labelFirst is stored as 1, so the member
// is 0 or 1 whatever number was passed.
DisclosureWidget::DisclosureWidget(int labelFirst, const QString &text, QWidget *parent, const char *name,
                                   double scale)
    : QWidget(parent), labelFirst(labelFirst ? 1 : 0)
{
    if (name)
        setObjectName(QLatin1String(name));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    titleLabel = new TitleLabel(QString(), this, scale);
    accelerator = new Q3Accel(this);
    connect(accelerator, &Q3Accel::activated, this, &DisclosureWidget::toggle);
    toggleButton = new QToolButton(this);
    toggleButton->setObjectName(QStringLiteral("disclosure-no-background"));
    toggleButton->setAutoRaise(true);
    // The Qt 3 "no background" mode: the title line shows through the button.
    toggleButton->setAttribute(Qt::WA_NoSystemBackground);
    if (this->labelFirst) {
        row->addWidget(titleLabel, 100);
        row->addWidget(toggleButton);
        row->addSpacing(5);
        row->setSpacing(5);
    } else {
        toggleButton->setFixedWidth(6);
        row->addWidget(toggleButton);
        row->addWidget(titleLabel, 100);
    }
    setDefaultIcons();
    connect(toggleButton, &QToolButton::clicked, this, &DisclosureWidget::toggle);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    // This needs the icons set above: the line is at least 22 pixels high, and higher if the title
    // or the revealed icon asks for more.
    setMinimumHeight(qMax(qMax(titleLabel->sizeHint().height(), 22), naturalSize(revealedIcon).height()));
    setPinned(false);
    // No widget, setting or outside listener is attached yet, so this only brings icon, title and
    // tooltip in line with the concealed state. In a constructor the call reaches this class's
    // conceal, not a subclass's.
    conceal();
    // A null text means none was given and skips setText; an empty but non-null text still goes
    // through it.
    if (!text.isNull())
        setText(text);
}

void DisclosureWidget::setIcons(const QIcon &revealed, const QIcon &concealed)
{
    revealedIcon = revealed;
    concealedIcon = concealed;
    const QIcon &current = concealedState ? concealedIcon : revealedIcon;
    toggleButton->setIcon(current);
    toggleButton->setIconSize(naturalSize(current));
}

void DisclosureWidget::setDefaultIcons()
{
    setIcons(disclosureIcon(true), disclosureIcon(false));
    setPinned(false);
}

void DisclosureWidget::setText(const QString &text)
{
    // Removes the shortcut of the previous title first, otherwise the old key would go on
    // toggling.
    accelerator->clear();
    const QKeySequence key = Q3Accel::shortcutKey(text);
    if (!key.isEmpty())
        accelerator->insertItem(key);
    titleLabel->setText(text);
}

bool DisclosureWidget::isOwnPart(const QWidget *widget) const
{
    return widget == this || widget == titleLabel || widget == toggleButton;
}

void DisclosureWidget::setPinned(bool on)
{
    pinned = on;
    // Unpinning while the mouse is over the line leaves the button visible; it then goes when the
    // pointer leaves.
    toggleButton->setVisible(pinned || isOwnPart(QApplication::widgetAt(QCursor::pos())));
}

void DisclosureWidget::updateToolTip()
{
    toggleButton->setToolTip(QString());
    toggleButton->setToolTip(concealedState ? revealTip : concealTip);
}

void DisclosureWidget::setConcealTooltip(const QString &text)
{
    concealTip = text;
    updateToolTip();
}

void DisclosureWidget::setRevealTooltip(const QString &text)
{
    revealTip = text;
    updateToolTip();
}

void DisclosureWidget::setState(bool concealed)
{
    toggleButton->setIcon(concealed ? concealedIcon : revealedIcon);
    for (QWidget *w : widgets)
        w->setVisible(!concealed);
    // Must be stored before updateToolTip, which picks its text from this flag.
    concealedState = concealed;
    titleLabel->setSecondTextShown(concealed);
    updateToolTip();
    // The setting holds the opposite sense: concealed is stored as false, revealed as true.
    if (property)
        property->setValue(!concealed);
    // Emitted last, so a listener finds flag, widgets and setting already changed. The parameter
    // hides the signal of the same name, hence this->.
    if (concealed)
        emit this->concealed();
    else
        emit revealed();
}

void DisclosureWidget::reveal()
{
    setState(false);
}

void DisclosureWidget::conceal()
{
    setState(true);
}

// Through the virtual operations, so that a subclass's own reveal or conceal always runs.
void DisclosureWidget::setConcealed(bool c)
{
    if (c)
        conceal();
    else
        reveal();
}

void DisclosureWidget::toggle()
{
    setConcealed(!concealedState);
}

void DisclosureWidget::addWidget(QWidget *widget)
{
    // Null and repeated widgets are ignored, so each is in the list once.
    if (!widget || widgets.contains(widget))
        return;
    widgets.append(widget);
    toggleButton->setIcon(concealedState ? concealedIcon : revealedIcon);
    // A late arrival takes on the current state now instead of at the next toggle.
    widget->setVisible(!concealedState);
    updateToolTip();
}

void DisclosureWidget::setPropertyValue(PropertyValue *value)
{
    // Bound before the state is applied, so setState writes the value just read back into it. The
    // value has to stay alive until it is unbound with null, because each later change writes to
    // it.
    property = value;
    if (property)
        setConcealed(!property->boolValue());
}

void DisclosureWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        toggle();
}

void DisclosureWidget::enterEvent(QEvent *)
{
    if (!pinned)
        toggleButton->show();
}

void DisclosureWidget::leaveEvent(QEvent *)
{
    if (pinned)
        return;
    // A leave event alone doesn't prove that the pointer has left the line, since it may be over
    // the title or button. The real position decides, and the button is hidden only when the
    // pointer is on none of these parts.
    QWidget *under = QApplication::widgetAt(QCursor::pos());
    if (under == this || under == titleLabel)
        return;
    if (under != toggleButton)
        toggleButton->hide();
}
