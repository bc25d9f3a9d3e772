#include "CorvelDockWindow.h"

#include "WindowAction.h"

#include <base/core/MnemonicText.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/dialogs/Splash.h>
#include <gui/frames/WidgetStrip.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

// The start-up splash while it is up.
static Splash *splashScreen()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *splash = qobject_cast<Splash *>(widget))
            return splash;
    return nullptr;
}

static QList<CorvelDockWindow *> &dockWindowList()
{
    static QList<CorvelDockWindow *> list;
    return list;
}

const QList<CorvelDockWindow *> &CorvelDockWindow::allDockWindows()
{
    return dockWindowList();
}

CorvelDockWindow::CorvelDockWindow(const QString &caption, const QPixmap &pixmap, const char *dockWindowName,
                                   QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, makeToolIcon(pixmap), dockWindowName, parent, name, flags)
{
}

CorvelDockWindow::CorvelDockWindow(const QString &caption, const QIcon &icon, const char *dockWindowName,
                                   QWidget *parent, const char *name, Qt::WindowFlags flags)
    : QWidget(parent, flags), stem(QLatin1String(dockWindowName))
{
    if (name)
        setObjectName(QLatin1String(name));
    dockWindowList().append(this);
    const QString plain = stripAmpersands(caption);
    if (Splash *splash = splashScreen())
        splash->showMessage(QStringLiteral("Creating %1...").arg(plain));
    content = new QVBoxLayout(this);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);

    auto command = [this, parent](const char *verb) {
        const QByteArray commandName = QByteArray(verb) + stem.toLatin1();
        return new CorvelAction(parent, commandName.constData(), false);
    };
    focusCommand = command("Focus");
    showCommand = command("Show");
    hideCommand = command("Hide");
    toggleCommand = command("Toggle");
    toggleCommand->setToggleAction(true);
    focusCommand->setShiftAction(toggleCommand);
    showCommand->setShiftAction(toggleCommand);

    GUIBuilder::registerObject(this);
    setWindowTitle(plain);
    setWindowIcon(icon);
    for (CorvelAction *action : {showCommand, hideCommand, focusCommand, toggleCommand.data()})
        action->setIconSet(icon);
    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        connect(settings, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key) { settingChanged(key); });

    connect(showCommand, SIGNAL(activated()), new WindowAction(parent, this), SLOT(show()));
    connect(hideCommand, SIGNAL(activated()), new WindowAction(parent, this), SLOT(hide()));
    connect(focusCommand, SIGNAL(activated()), new WindowAction(parent, this), SLOT(focus()));
    connect(toggleCommand, SIGNAL(toggled(bool)), new WindowAction(parent, this), SLOT(toggle(bool)));

    toolbarClass = std::make_unique<PropertyClass>(
        QStringLiteral("Environment/") + plain + QStringLiteral("/Dock Toolbar"), QStringLiteral("(Internal)"),
        plain + QStringLiteral(" Options"), QStringLiteral("Show Toolbar"),
        QStringLiteral("Show or hide the ") + plain + QStringLiteral(" toolbar in the dock window"), true, 0);
    toolbarValue = new EnvironmentPropertyValue(toolbarClass.get(), 1);
    settingChanged(toolbarClass->name());
}

CorvelDockWindow::~CorvelDockWindow()
{
    // Children destroyed after this (a list saving its column widths) change settings, whose
    // reactions must no longer reach the half-destroyed window.
    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        disconnect(settings, nullptr, this, nullptr);
    dockWindowList().removeAll(this);
    delete toolbarValue;
}

WidgetStrip *CorvelDockWindow::dockToolbar()
{
    if (!strip) {
        strip = new WidgetStrip(this, "DockToolbar");
        strip->setMargin(2);
        // Above the window's own widget, which the layout already holds.
        content->insertWidget(0, strip, 0, Qt::AlignTop);
        settingChanged(toolbarClass->name());
    }
    return strip;
}

QBoxLayout *CorvelDockWindow::contentLayout() const
{
    return content;
}

void CorvelDockWindow::showToolbar()
{
    toolbarValue->setValue(true);
}

void CorvelDockWindow::hideToolbar()
{
    toolbarValue->setValue(false);
}

void CorvelDockWindow::settingChanged(const QString &key)
{
    if (strip && key == toolbarClass->name())
        strip->setVisible(toolbarValue->boolValue());
}

void CorvelDockWindow::showChecked()
{
    setVisible(true);
}

void CorvelDockWindow::hideChecked()
{
    setVisible(false);
}

bool CorvelDockWindow::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

void CorvelDockWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(event->rect(), palette().window());
}

void CorvelDockWindow::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (!toggleCommand)
        return;
    const bool blocked = toggleCommand->blockSignals(true);
    toggleCommand->setOn(visible);
    toggleCommand->blockSignals(blocked);
}
