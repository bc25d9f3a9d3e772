/*
 * Draws a button as a text on the left and a switch picture on the right. setState() stores the
 * state and repaints; paintEvent() picks the picture for it and records where it went, which
 * switchRect() reports. A click changes nothing by itself.
 */
#include "CheckSlider.h"

#include <gui/icons/SVGIconEngine.h>

#include <QPainter>

namespace {

const QSize switchSize(26, 16);

const QIcon &switchIcon(int state)
{
    // Built once, at the first paint, and shared by all sliders.
    static const QIcon off = makeSvgIcon(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="26" height="16">
<rect x="0.5" y="0.5" width="25" height="15" rx="7.5" fill="#dcdcdc" stroke="#b4b4b4"/>
<circle cx="8" cy="8" r="6" fill="#ffffff" stroke="#b4b4b4"/></svg>)svg",
                                         false);
    static const QIcon on = makeSvgIcon(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="26" height="16">
<rect x="0.5" y="0.5" width="25" height="15" rx="7.5" fill="#34c759" stroke="#28a745"/>
<circle cx="18" cy="8" r="6" fill="#ffffff"/></svg>)svg",
                                        false);
    static const QIcon third = makeSvgIcon(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="26" height="16">
<rect x="0.5" y="0.5" width="25" height="15" rx="7.5" fill="#ffb300" stroke="#e09000"/>
<circle cx="18" cy="8" r="6" fill="#ffffff"/></svg>)svg",
                                           false);
    // A value other than On and Third shows the "off" picture.
    return state == CheckSlider::On ? on : state == CheckSlider::Third ? third : off;
}

} // namespace

CheckSlider::CheckSlider(QWidget *parent, const char *name) : QToolButton(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setAutoRaise(true);
}

CheckSlider::CheckSlider(const QString &text, QWidget *parent, const char *name) : CheckSlider(parent, name)
{
    setText(text);
}

void CheckSlider::setOn(bool on)
{
    // Leaves the third state in either direction, although isOn() already counts it as on.
    setState(on ? On : Off);
}

void CheckSlider::setState(int state)
{
    if (state == current)
        return;
    current = state;
    repaint();
}

QSize CheckSlider::sizeHint() const
{
    // Two switch widths and 30 make 82 pixels beside the text. paintEvent() uses 56 of them, 14 on
    // the left and 42 from the picture's left edge, so 26 remain as a gap.
    return QSize(2 * switchSize.width() + fontMetrics().horizontalAdvance(text()) + 30, fontMetrics().height() + 8);
}

void CheckSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Centred vertically: at a height of 30 the 16-pixel picture starts at 7.
    pictureRect = QRect(QPoint(width() - switchSize.width() - 16, (height() - switchSize.height()) / 2), switchSize);
    switchIcon(current).paint(&p, pictureRect);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRect(14, 0, pictureRect.left() - 14, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
