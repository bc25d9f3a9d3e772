#include "ColorToolButton.h"

#include <gui/palettes/StandardColors.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/qtx/QTxSingleWidgetAction.h>

#include <QApplication>
#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolBar>

namespace {

void closeMenuParent(QWidget *w)
{
    QWidget *parent = w->parentWidget();
    if (w->isVisible() && parent && parent->qt_metacast("Q3PopupMenu"))
        parent->close();
}

} // namespace

void paintColorSwatch(QPainter &p, const QRect &r, const QColor &colour, const QColor &outline)
{
    if (colour.isValid()) {
        p.fillRect(r, colour);
    } else {
        p.fillRect(r, Qt::white);
        p.fillRect(r, QBrush(Qt::black, Qt::BDiagPattern));
    }
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

ColorToolButton::ColorToolButton(const QColor &colour, QWidget *parent) : QToolButton(parent)
{
    setText(tr("Color"));
    setToolTip(tr("Color"));
    connect(this, &QToolButton::clicked, this, &ColorToolButton::chooseColor);
    auto *menu = new CorvelPopupMenu(this, nullptr);
    setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, &ColorToolButton::menuAboutToShow);
    setColor(colour);
}

void ColorToolButton::setColor(const QColor &colour)
{
    // Before the comparison, so that choosing "Automatic" again leaves it checked.
    if (automatic)
        automatic->setChecked(!colour.isValid());
    if (colour == current)
        return;
    current = colour;
    if (grid) {
        // The grid tells the button; it need not tell it back.
        const QSignalBlocker quiet(grid);
        grid->setColor(colour);
    }
    // In a main window's tool bar the tip names the colour too.
    if (!text().isEmpty())
        for (QWidget *w = this; w; w = w->parentWidget())
            if (w->inherits("Q3MainWindow")) {
                setToolTip(text() + QStringLiteral(" (") + colorDisplayName(colour) + QLatin1Char(')'));
                break;
            }
    update();
    emit colorChanged(colour);
}

void ColorToolButton::chooseColor()
{
    const QColor chosen = QColorDialog::getColor(current, this, QString(),
                                                 alpha ? QColorDialog::ShowAlphaChannel : QColorDialog::ColorDialogOptions());
    if (chosen.isValid())
        setColor(chosen);
}

void ColorToolButton::menuAboutToShow()
{
    if (grid)
        return;
    QMenu *m = menu();
    grid = new ColorGrid(m);
    grid->setMargin(5);
    for (const QColor *colour : standardColorList()) {
        auto *cell = new StaticColorToolButton(grid, *colour);
        cell->setText(colorDisplayName(*colour));
        cell->setToolTip(colorDisplayName(*colour));
        connect(cell, &StaticColorToolButton::colorChanged, grid, &ColorGrid::setColor);
    }
    connect(grid, &ColorGrid::colorChanged, this, &ColorToolButton::setColor);
    grid->setColor(current);
    QTx::addWidgetAction(m, grid, -1);
    automatic = new StaticColorToolButton(m, QColor());
    automatic->setText(QStringLiteral("Automatic"));
    automatic->setToolTip(QStringLiteral("Automatic"));
    automatic->setMinimumHeight(20);
    automatic->setChecked(!current.isValid());
    connect(automatic, &StaticColorToolButton::colorChanged, this, &ColorToolButton::setColor);
    QTx::addWidgetAction(m, automatic, -1);
    m->addSeparator();
    auto *more = new QToolButton(m);
    more->setText(QStringLiteral("More Colors..."));
    more->setAutoRaise(true);
    connect(more, &QToolButton::clicked, m, &QMenu::close);
    connect(more, &QToolButton::clicked, this, &ColorToolButton::chooseColor);
    QTx::addWidgetAction(m, more, -1);
}

bool ColorToolButton::hasArrow() const
{
    return menu() && popupDelay() == 0;
}

QRect ColorToolButton::buttonRect() const
{
    return hasArrow() ? QRect(0, 0, width() - 9, height()) : QRect(0, 0, width(), height());
}

QRect ColorToolButton::dropdownRect() const
{
    return hasArrow() ? QRect(width() - 9, 0, 9, height()) : QRect();
}

QSize ColorToolButton::sizeHint() const
{
    const bool withMenu = menu() != nullptr;
    if (iconSize().height() >= 23)
        return withMenu ? QSize(47, 36) : QSize(36, 36);
    return withMenu ? QSize(31, 20) : QSize(20, 20);
}

void ColorToolButton::mousePressEvent(QMouseEvent *event)
{
    if (buttonRect().contains(event->pos())) {
        QToolButton::mousePressEvent(event);
        return;
    }
    dropdownOpen = true;
    QMenu *m = menu();
    if (!m)
        return;
    const bool repeat = autoRepeat();
    setAutoRepeat(false);
    // The whole desktop, as the global position is measured on it, not the button's screen alone.
    const QRect desktop = screen() ? screen()->virtualGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    const QPoint global = mapToGlobal(QPoint(0, 0));
    const QSize wanted = m->sizeHint();
    QPoint at;
    auto *bar = qobject_cast<QToolBar *>(parentWidget());
    if (bar && bar->orientation() == Qt::Vertical)
        at = QPoint(global.x() + wanted.width() > desktop.width() ? -wanted.width() : width() - 1, 0);
    else
        at = QPoint(0, global.y() + height() - 1 + wanted.height() > desktop.height() ? -wanted.height() : height() - 1);
    m->exec(mapToGlobal(at));
    dropdownOpen = false;
    setAutoRepeat(repeat);
    repaint();
}

void ColorToolButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintColorSwatch(p, buttonRect().adjusted(3, 3, -3, -3), current, palette().color(QPalette::Mid));
    if (!hasArrow())
        return;
    p.setPen(palette().color(QPalette::Text));
    const int x0 = dropdownRect().left();
    const int c = dropdownRect().height() / 2;
    p.drawLine(x0 + 2, c - 1, x0 + 6, c - 1);
    p.drawLine(x0 + 3, c, x0 + 5, c);
    p.drawPoint(x0 + 4, c + 1);
}

StaticColorToolButton::StaticColorToolButton(QWidget *parent, const QColor &colour)
    : QToolButton(parent), cellColor(colour)
{
    setAutoRaise(true);
    setCheckable(true);
    connect(this, &QToolButton::clicked, this, &StaticColorToolButton::selected);
}

void StaticColorToolButton::selected()
{
    emit colorChanged(cellColor);
    closeMenuParent(this);
}

void StaticColorToolButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintColorSwatch(p, QRect(3, 3, width() - 6, height() - 6), cellColor, palette().color(QPalette::Dark));
}

void ColorGrid::setColor(const QColor &colour)
{
    closeMenuParent(this);
    for (QObject *child : children())
        if (auto *cell = qobject_cast<StaticColorToolButton *>(child))
            cell->setChecked(cell->color() == colour);
    emit colorChanged(colour);
}
