/*
 * Builds a floating window of three window groups side by side and stores its place, its
 * visibility in each perspective and the list of panels in the environment settings. Move and
 * resize events write the place, show and hide events write the flag of the current perspective,
 * and setPerspective reads a flag back. A static list holds the live panels; constructor and
 * destructor keep the stored list in step with it, and restoreHUDs rebuilds panels from the stored
 * one. removeUnusedHUDs retires panels that no perspective uses, and their closing flag stops
 * further recording until the deferred deletion.
 */
#include "HUD.h"

#include "LayoutPerspectives.h"
#include "ShellHost.h"
#include "WindowGroup.h"

#include <gui/splitter/CorvelSplitter.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

#include <QActionEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace {

// Created on first use, so it does not depend on the order in which statics are initialised. It
// does not own the panels; each one enters and removes itself.
QList<HUD *> &panels()
{
    static QList<HUD *> list;
    return list;
}

const QString internal = QStringLiteral("(Internal)");

// The classes of the panels' settings outlive the panels: the settings store may still name them.
PropertyClass *keepClass(PropertyClass *propertyClass)
{
    static std::vector<std::unique_ptr<PropertyClass>> classes;
    classes.emplace_back(propertyClass);
    return propertyClass;
}

// A stored place that lies wholly off every screen, or is larger than the screen, is brought back.
QRect onScreen(const QRect &stored)
{
    // The screen is chosen by the centre of the rectangle; when that lies on no screen, the
    // primary one is used.
    QScreen *screen = QGuiApplication::screenAt(stored.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return stored;
    const QRect area = screen->availableGeometry();
    // The size is limited first, since a rectangle larger than the area could not satisfy all four
    // edges. On an area from 0 to 1919, a stored x of 1800 with width 400 ends at 2199 and is
    // moved back to x 1520.
    QRect r(stored.topLeft(), stored.size().boundedTo(area.size()));
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

// Gives the panel the main window's actions and keeps them in step: a panel is a window of its
// own, and a window-wide shortcut works only in the windows its action belongs to.
class MainWindowActions : public QObject
{
public:
    // The panel is the parent, so this object and its event filter go away with the panel.
    MainWindowActions(QWidget *mainWindow, QWidget *panel) : QObject(panel), source(mainWindow), target(panel)
    {
        // The actions already present are copied once; the event filter takes care of those added
        // or removed later.
        target->addActions(source->actions());
        source->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == source && event->type() == QEvent::ActionAdded)
            target->addAction(static_cast<QActionEvent *>(event)->action());
        else if (watched == source && event->type() == QEvent::ActionRemoved)
            target->removeAction(static_cast<QActionEvent *>(event)->action());
        // The event is only observed; the main window still has to handle it.
        return false;
    }

private:
    QWidget *source;
    QWidget *target;
};

} // namespace

HUD::HUD(QWidget *parent, const QUuid &identifier)
    : Q3Frame(parent, nullptr, Qt::Dialog), panelName(QStringLiteral("HUD ") + identifier.toString()), id(identifier)
{
    setObjectName(panelName);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QString());
    // Must exist before the first setGeometry, because the move and resize handlers write through
    // it without checking for null.
    geometryValue = new EnvironmentPropertyValue(
        keepClass(new PropertyClass(QStringLiteral("Environment/%1/Geometry").arg(panelName), PropertyType::String,
                                    internal, internal, internal, internal, QString(), 0)),
        1);
    const QRect stored = geometryValue->rectValue();
    // With no usable stored rectangle the window keeps its default place.
    if (!stored.isNull() && stored.width() > 0 && stored.height() > 0)
        setGeometry(onScreen(stored));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QByteArray base = panelName.toLatin1();
    split = new CorvelSplitter({0.33f, 0.33f, 0.33f}, Qt::Horizontal, this, (base + " Splitter").constData());
    layout->addWidget(split, 0);
    split->show();
    left = new WindowGroup(split, (base + " Left").constData(), QString());
    middle = new WindowGroup(split, (base + " Middle").constData(), QString());
    right = new WindowGroup(split, (base + " Right").constData(), QString());
    for (WindowGroup *group : {left, middle, right})
        group->hide();
    // The panel joins the list before the save, which writes the whole list.
    panels().append(this);
    saveHudList();
    // Connected after the groups were hidden above, so their initial hiding does not reach the
    // panel.
    connect(split, &CorvelSplitter::allWidgetsHidden, this, &QWidget::hide);
    if (parent)
        new MainWindowActions(parent->window(), this);
}

HUD::~HUD()
{
    // Removed before saving, so the stored list no longer names this panel.
    panels().removeAll(this);
    // While the application shuts down the stored list is left alone, so that restoreHUDs can
    // bring the panels back at the next start.
    if (!QCoreApplication::closingDown())
        saveHudList();
    // The values belong to the panel, but their property classes are held by keepClass and stay.
    qDeleteAll(perspectiveValues);
    delete geometryValue;
}

const QList<HUD *> &HUD::instances()
{
    return panels();
}

void HUD::restoreHUDs(QWidget *parent)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    EnvironmentPropertyValue *list = settings ? settings->builtinValue(QStringLiteral("Environment/HUD List")) : nullptr;
    if (!list)
        return;
    // A copy taken before any panel is made: each constructor rewrites the stored list with the
    // live panels only, which would drop the entries not restored yet.
    const QStringList entries = list->stringListValue();
    // Starts with the live panels and grows with each new one, so neither a second call nor a
    // repeated entry makes a duplicate.
    QList<QUuid> made;
    for (HUD *panel : panels())
        made << panel->uuid();
    for (const QString &entry : entries) {
        const QUuid id(entry);
        if (made.contains(id))
            continue;
        made << id;
        (new HUD(parent, id))->hide();
    }
}

EnvironmentPropertyValue *HUD::perspectiveValue(const QString &perspective)
{
    // Values are made on first request and kept, so each perspective has one value object per
    // panel.
    if (EnvironmentPropertyValue *value = perspectiveValues.value(perspective))
        return value;
    auto *value = new EnvironmentPropertyValue(
        keepClass(new PropertyClass(QStringLiteral("Environment/%1/Perspectives/%2").arg(panelName, perspective),
                                    internal, internal, internal, internal, false, 0)),
        1);
    perspectiveValues.insert(perspective, value);
    return value;
}

void HUD::setPerspective(const QString &perspective)
{
    if (closing)
        return;
    // A change of visibility raises a show or hide event, which records the flag under the shell's
    // current perspective, not under this argument. The shell must therefore already report the
    // new perspective, or the flag of the old one is overwritten.
    setVisible(perspectiveValue(perspective)->boolValue());
}

bool HUD::usedInPerspective(const QString &perspective)
{
    for (WindowGroup *group : {middle, left, right})
        if (windowGroupUsedInPerspective(group, perspective))
            return true;
    return false;
}

void HUD::saveHudList()
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    EnvironmentPropertyValue *list = settings ? settings->builtinValue(QStringLiteral("Environment/HUD List")) : nullptr;
    if (!list)
        return;
    QStringList ids;
    for (HUD *panel : panels())
        ids << panel->uuid().toString();
    list->setValue(ids);
}

void HUD::removeUnusedHUDs()
{
    const QStringList perspectives = ShellHost::current()->perspectiveNames();
    // deleteLater leaves the list unchanged until control returns to the event loop, so it can be
    // walked while panels are being retired.
    for (HUD *panel : panels()) {
        // A retired panel stays listed until it is really deleted and must not be handled twice.
        if (panel->closing)
            continue;
        bool used = false;
        for (const QString &perspective : perspectives)
            if (panel->usedInPerspective(perspective)) {
                used = true;
                break;
            }
        if (used)
            continue;
        // Set before hiding, because the hide event would otherwise store the panel as hidden in
        // the current perspective.
        panel->closing = true;
        panel->hide();
        panel->deleteLater();
    }
}

void HUD::keyPressEvent(QKeyEvent *event)
{
    // Leaves every key unhandled instead of passing it to the base class.
    event->ignore();
}

void HUD::recordGeometry()
{
    const QRect g = geometry();
    // Stored as x, y, width and height, for example 40,30,600,300, which the constructor reads
    // back as a rectangle.
    geometryValue->setValue(QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
}

void HUD::recordShown(bool shown)
{
    if (!closing)
        perspectiveValue(ShellHost::current()->currentPerspective())->setValue(shown);
}

void HUD::moveEvent(QMoveEvent *event)
{
    // Qt delivers the event after the geometry has changed, so geometry() already gives the new
    // place.
    recordGeometry();
    Q3Frame::moveEvent(event);
}

void HUD::resizeEvent(QResizeEvent *event)
{
    recordGeometry();
    Q3Frame::resizeEvent(event);
}

void HUD::showEvent(QShowEvent *event)
{
    recordShown(true);
    Q3Frame::showEvent(event);
}

void HUD::hideEvent(QHideEvent *event)
{
    recordShown(false);
    Q3Frame::hideEvent(event);
}
