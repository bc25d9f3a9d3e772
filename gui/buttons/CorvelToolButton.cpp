#include "CorvelToolButton.h"

#include <gui/menus/CorvelPopupMenu.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>

namespace {

// The IDE's main window, found by class name: it sits in a layer above the toolkit.
QWidget *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("CorvelWindow"))
            return w;
    return nullptr;
}

// The Qt 3 button state: buttons held besides the pressed one, with the keyboard modifiers.
bool shiftOrControl(const QMouseEvent *event)
{
    return event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
}

} // namespace

CorvelToolButton::CorvelToolButton(QWidget *parent, const char *name) : QToolButton(parent)
{
    setUp(name);
}

CorvelToolButton::CorvelToolButton(const QIcon &icon, const QString &text, const QString &groupText,
                                   QObject *receiver, const char *member, QWidget *parent, const char *name)
    : QToolButton(parent)
{
    setIcon(icon);
    setText(text);
    setToolTip(text);
    setStatusTip(groupText);
    if (receiver && member)
        connect(this, SIGNAL(clicked()), receiver, member);
    setUp(name);
}

CorvelToolButton::CorvelToolButton(Qt::ArrowType arrow, QWidget *parent, const char *name) : QToolButton(parent)
{
    setArrowType(arrow);
    setUp(name);
}

CorvelToolButton::CorvelToolButton(const FillStyle &normalStyle, const FillStyle &highlight, const QString &text,
                                   QWidget *parent)
    : QToolButton(parent)
{
    setUpBadge(normalStyle, highlight, text);
}

CorvelToolButton::CorvelToolButton(const FillStyle &normalStyle, const FillStyle &highlight, const QString &text,
                                   const QFont &font, QWidget *parent)
    : QToolButton(parent)
{
    setFont(font);
    setUpBadge(normalStyle, highlight, text);
}

void CorvelToolButton::setUpBadge(const FillStyle &normalStyle, const FillStyle &highlight, const QString &text)
{
    normal = normalStyle;
    hover = third = checked = highlight;
    setUp("tool-no-background");
    setText(text);
    setToolTip(QString());
    setAutoRaise(true);
}

void CorvelToolButton::setNormalStyle(const FillStyle &style)
{
    replaceStyle(normal, style);
}

void CorvelToolButton::setHoverStyle(const FillStyle &style)
{
    replaceStyle(hover, style);
}

void CorvelToolButton::setPressedStyle(const FillStyle &style)
{
    replaceStyle(third, style);
}

void CorvelToolButton::setCheckedStyle(const FillStyle &style)
{
    replaceStyle(checked, style);
}

void CorvelToolButton::setStyles(const FillStyle &normalStyle, const FillStyle &otherStyle)
{
    setNormalStyle(normalStyle);
    setPressedStyle(otherStyle);
    setHoverStyle(otherStyle);
    setCheckedStyle(otherStyle);
}

void CorvelToolButton::setStylesAndText(const FillStyle &normalStyle, const FillStyle &otherStyle, const QString &text)
{
    setStyles(normalStyle, otherStyle);
    setTextWithoutTip(text);
}

void CorvelToolButton::setStylesAndText(const FillStyle &normalStyle, const FillStyle &pressedStyle,
                                        const FillStyle &hoverStyle, const FillStyle &checkedStyle, const QString &text)
{
    setNormalStyle(normalStyle);
    setPressedStyle(pressedStyle);
    setHoverStyle(hoverStyle);
    setCheckedStyle(checkedStyle);
    setTextWithoutTip(text);
}

void CorvelToolButton::setTextWithoutTip(const QString &text)
{
    setText(text);
    setToolTip(text);
    setToolTip(QString());
}

void CorvelToolButton::replaceStyle(FillStyle &held, const FillStyle &style)
{
    if (held == style)
        return;
    held = style;
    update();
}

void CorvelToolButton::setUp(const char *name)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    QWidget *window = mainWindow();
    if (!window || !parentWidget() || !parentWidget()->qt_metacast("WidgetStrip"))
        return;
    bool big = false;
    QMetaObject::invokeMethod(window, "usesBigPixmaps", Q_RETURN_ARG(bool, big));
    setUsesBigPixmap(big);
    connect(window, SIGNAL(pixmapSizeChanged(bool)), this, SLOT(setUsesBigPixmap(bool)));
}

void CorvelToolButton::setUsesBigPixmap(bool big)
{
    setIconSize(big ? QSize(32, 32) : QSize(22, 22));
}

void CorvelToolButton::openPopup()
{
    if (QMenu *m = menu(); m && m->inherits("CorvelPopupMenu"))
        clearShortcuts(m);
    showMenu();
}

QSize CorvelToolButton::sizeHint() const
{
    if (checked.isNull())
        return QToolButton::sizeHint();
    const QRect r = fontMetrics().boundingRect(text());
    return QSize(r.right() - r.left() + 20, r.bottom() - r.top() + 12);
}

void CorvelToolButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && isCheckable()) {
        event->accept();
        setChecked(true);
        return;
    }
    if (event->button() == Qt::LeftButton && shiftOrControl(event)) {
        shiftPress = hitButton(event->pos());
        event->accept();
        return;
    }
    shiftPress = false;
    QToolButton::mousePressEvent(event);
}

void CorvelToolButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && shiftOrControl(event)) {
        if (shiftPress && hitButton(event->pos()))
            emit shiftClicked();
        shiftPress = false;
        event->accept();
        return;
    }
    shiftPress = false;
    QToolButton::mouseReleaseEvent(event);
}

void CorvelToolButton::contextMenuEvent(QContextMenuEvent *event)
{
    if (!contextMenu) {
        QWidget::contextMenuEvent(event);
        return;
    }
    event->accept();
    contextMenu->popup(event->globalPos());
}

void CorvelToolButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (checked.isNull()) {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.features &= ~QStyleOptionToolButton::HasMenu;
        style()->drawComplexControl(QStyle::CC_ToolButton, &option, &p, this);
        return;
    }
    const FillStyle &fill = isChecked() ? checked : testAttribute(Qt::WA_UnderMouse) ? hover : normal;
    fill.paintText(&p, text(), font(), QRect(0, 0, width(), height()), Qt::AlignHCenter | Qt::AlignVCenter, -1, 6, 2,
                   8, 0);
}

void updateButtonText(CorvelToolButton *button, const QString &text, bool setToolTip)
{
    const bool same = text == button->text();
    button->setText(text);
    if (setToolTip)
        button->setToolTip(text);
    if (!same && !button->hoverStyle().isNull()) {
        button->repaint();
        button->setToolTip(QString());
    }
    button->updateGeometry();
}
