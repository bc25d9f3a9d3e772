/*
 * Places a QToolBar in its main window, gives it an optional close button and paints it through
 * drawFrame. The button is created the first time a mode other than Never is set. From then on
 * setCloseMode and each change between docked and floating go through updateCloseButton, which
 * shows or hides it.
 */
#include "Q3ToolBar.h"
#include "Q3MainWindow.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolButton>

Q3ToolBar::Q3ToolBar(Q3MainWindow *mainWindow, const char *name)
    : Q3ToolBar(QString(), mainWindow, mainWindow, false, name)
{
}

Q3ToolBar::Q3ToolBar(const QString &label, Q3MainWindow *mainWindow, QWidget *parent, bool newLine,
                     const char *name, Qt::WindowFlags flags)
    : QToolBar(label, parent), window(mainWindow)
{
    if (name)
        setObjectName(QLatin1String(name));
    if (flags)
        setWindowFlags(windowFlags() | flags);
    // Only a bar parented directly to its main window is added here. The break has to come first,
    // so that the bar starts the new line.
    if (mainWindow && parent == mainWindow) {
        if (newLine)
            mainWindow->addToolBarBreak();
        mainWindow->addToolBar(this);
    }
    connect(this, &QToolBar::topLevelChanged, this, &Q3ToolBar::updateCloseButton);
}

void Q3ToolBar::setCloseMode(int mode)
{
    close = mode;
    if (!closeEntry && mode != Never) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("q3toolbar-close"));
        button->setAutoRaise(true);
        button->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
        connect(button, &QToolButton::clicked, this, &QWidget::hide);
        // The action is kept because QToolBar shows and hides an added widget through its action,
        // not through the widget itself.
        closeEntry = addWidget(button);
    }
    updateCloseButton();
}

bool Q3ToolBar::isCloseButtonShown() const
{
    // With Undocked (2), a floating bar gives 2 & 2, which is true, and a docked one 2 & 1, which
    // is 0.
    return isFloating() ? (close & Undocked) : (close & Docked);
}

void Q3ToolBar::updateCloseButton()
{
    if (closeEntry)
        closeEntry->setVisible(isCloseButtonShown());
}

void Q3ToolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
}

void Q3ToolBar::drawFrame(QPainter *painter)
{
    QStyleOptionToolBar option;
    initStyleOption(&option);
    if (isWindow()) {
        painter->fillRect(option.rect, palette().window());
        style()->drawPrimitive(QStyle::PE_FrameDockWidget, &option, painter, this);
    } else {
        style()->drawControl(QStyle::CE_ToolBar, &option, painter, this);
    }
    option.rect = style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this);
    if (option.rect.isValid())
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, painter, this);
}

void Q3ToolBar::toggleVisible()
{
    setVisible(isHidden());
}
