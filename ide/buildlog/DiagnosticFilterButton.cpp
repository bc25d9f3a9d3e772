/*
 * Keeps a line count and an on/off state, and draws both as a rounded button with an optional
 * icon. The count changes quietly through incrementCount and clearCount, and updateTexts later
 * turns it into caption and tool tip. A click and a change of the setting both end in setShown,
 * which stores the state and emits toggled.
 */
#include "DiagnosticFilterButton.h"

#include <settings/EnvironmentPropertyValue.h>

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

DiagnosticFilterButton::DiagnosticFilterButton(const QString &label, const QPixmap *icon, bool hideWhenEmpty,
                                               EnvironmentPropertyValue *setting, QWidget *parent)
    : QWidget(parent), label(label), icon(icon), hideWhenEmpty(hideWhenEmpty), setting(setting)
{
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    // The state starts as off, so setShown returns at once for a setting that is off; this call
    // gives such a button its texts.
    updateTexts(true);
    setShown(!setting || setting->boolValue());
    if (setting)
        connect(setting, &EnvironmentPropertyValue::changed, this, &DiagnosticFilterButton::propertyChanged);
}

void DiagnosticFilterButton::setShown(bool shown)
{
    if (shown == shownState)
        return;
    // Set before the setting is written, so that propertyChanged finds both equal and stops.
    shownState = shown;
    if (setting)
        setting->setValue(shown);
    updateTexts(true);
    emit toggled(shown);
}

void DiagnosticFilterButton::propertyChanged()
{
    if (setting && setting->boolValue() != shownState)
        setShown(setting->boolValue());
}

void DiagnosticFilterButton::setText(const QString &text)
{
    if (text != caption) {
        caption = text;
        textsChanged = true;
    }
}

void DiagnosticFilterButton::clearCount()
{
    if (lines != 0) {
        lines = 0;
        textsChanged = true;
    }
}

void DiagnosticFilterButton::incrementCount()
{
    ++lines;
    textsChanged = true;
}

void DiagnosticFilterButton::updateTexts(bool force)
{
    if (!force && !textsChanged)
        return;
    // A count of 1 gives "1 Error" and "Hide 1 Error Line", a count of 0 gives "0 Errors" and
    // "Show Error Lines" while off.
    const QString plural = lines == 1 ? QString() : QStringLiteral("s");
    setText(QString::number(lines) + QLatin1Char(' ') + label + plural);
    setToolTip((shownState ? QStringLiteral("Hide ") : QStringLiteral("Show "))
               + (lines > 0 ? QString::number(lines) + QLatin1Char(' ') : QString()) + label + QStringLiteral(" Line")
               + plural);
    if (hideWhenEmpty)
        setVisible(lines > 0);
    updateGeometry();
    update();
    // Comes last because setText raises the flag again.
    textsChanged = false;
}

QSize DiagnosticFilterButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int iconWidth = icon ? icon->width() : 0;
    // A 50 pixel caption with a 16 pixel icon gives 86: paintEvent puts the icon at 8 to 24 and
    // the text at 26 to 76.
    return QSize(metrics.horizontalAdvance(caption) + iconWidth + (icon ? 20 : 16),
                 qMax(metrics.height(), icon ? icon->height() : 0));
}

void DiagnosticFilterButton::mousePressEvent(QMouseEvent *)
{
    setShown(!shownState);
}

void DiagnosticFilterButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int width = sizeHint().width();
    const QPalette colors = QApplication::palette();
    if (shownState)
        painter.setPen(colors.color(QPalette::Highlight));
    else
        painter.setPen(QPen(colors.color(QPalette::Mid), 0.5));
    // The half pixel offset centres the outline on the pixels.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0.5, 0.5, width - 1, height() - 1), 7, 7);
    painter.drawPath(outline);
    if (icon)
        painter.drawPixmap(8, (height() - icon->height()) / 2, *icon);
    painter.setPen(colors.color(QPalette::ButtonText));
    painter.drawText(QRect(0, 0, width - 10, height()), Qt::AlignRight | Qt::AlignVCenter, caption);
}
