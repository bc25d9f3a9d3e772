/*
 * Remembers for each perspective whether the toolbar is shown. perspectiveShowValue() creates
 * these settings on demand, applyPerspective() reads one to show or hide the bar, and a visibility
 * change writes the one of the current perspective. That current perspective is a single value for
 * all toolbars, so it must be set before a change is meant to count for it.
 */
#include "CorvelToolBar.h"
#include <gui/frames/WidgetSeparator.h>

#include <gui/q3/Q3MainWindow.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

#include <QLayout>

static QString currentPerspective = QStringLiteral("Default");
// While this is set, visibility changes are not recorded as the user's choice.
bool layoutRestoring = false;

CorvelToolBar::CorvelToolBar(Q3MainWindow *mainWindow, const char *name) : Q3ToolBar(mainWindow, name)
{
    setUp();
}

CorvelToolBar::CorvelToolBar(const QString &label, Q3MainWindow *mainWindow, QWidget *parent, bool newLine,
                             const char *name, Qt::WindowFlags flags)
    : Q3ToolBar(label, mainWindow, parent, newLine, name, flags)
{
    setUp();
}

CorvelToolBar::~CorvelToolBar()
{
    // The values go before the classes they describe.
    qDeleteAll(perspectiveSettings);
}

void CorvelToolBar::setUp()
{
    setCloseMode(Undocked);
    connect(this, &QToolBar::visibilityChanged, this, &CorvelToolBar::toolbarVisibilityChanged);
    layout()->setContentsMargins(1, 1, 1, 1);
    layout()->setSpacing(0);
    // A toolbar may be made without a main window.
    if (mainWindow())
        mainWindow()->setDockEnabled(this, Q3MainWindow::DockMinimized, false);
}

void CorvelToolBar::finishPopulate(CorvelToolBar *toolBar)
{
    // Appended at the end, so call this after the toolbar's other widgets are added.
    auto *decoration = new ToolBarDecoration(toolBar);
    decoration->setForegroundRole(toolBar->backgroundRole());
    decoration->setBackgroundRole(QPalette::Window);
    toolBar->addWidget(decoration);
}

PropertyValue *CorvelToolBar::perspectiveShowValue(const QString &perspective, bool defaultShown)
{
    // The default counts only in the call that creates the value; later calls get the existing one
    // whatever they pass.
    if (EnvironmentPropertyValue *value = perspectiveSettings.value(perspective))
        return value;
    // The title becomes part of the setting's path, so it must be set before the first call:
    // "File" and "Debug" give "Environment/File Toolbar/Perspectives/Debug/Show".
    const QString title = windowTitle();
    auto propertyClass = std::make_unique<PropertyClass>(
        QStringLiteral("Environment/%1 Toolbar/Perspectives/%2/Show").arg(title, perspective), QString(),
        QStringLiteral("Perspective Settings"), QStringLiteral("Show ") + title + QStringLiteral(" Toolbar"),
        QStringLiteral("Show or hide the %1 toolbar in the %2 perspective").arg(title, perspective), defaultShown, 0);
    auto *value = new EnvironmentPropertyValue(propertyClass.get(), 1);
    // Moving the owner leaves the object where it is, so the pointer given to the value stays
    // valid.
    settingClasses.push_back(std::move(propertyClass));
    perspectiveSettings.insert(perspective, value);
    return value;
}

void CorvelToolBar::setPerspectives(const QString &list)
{
    // Listed perspectives show the toolbar by default, those first met elsewhere hide it; call
    // this before applyPerspective(). Names are not trimmed: "A, B" yields " B" with its blank.
    for (const QString &perspective : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        perspectiveShowValue(perspective, true);
}

void CorvelToolBar::applyPerspective(const QString &perspective)
{
    // Without the block, setVisible() would reach toolbarVisibilityChanged() and store the result
    // under the current perspective, which may differ from the one applied here.
    const bool blocked = blockSignals(true);
    setVisible(perspectiveShowValue(perspective, false)->boolValue());
    blockSignals(blocked);
}

void CorvelToolBar::setCurrentPerspective(const QString &perspective)
{
    currentPerspective = perspective;
}

void CorvelToolBar::toolbarVisibilityChanged(bool visible)
{
    if (layoutRestoring)
        return;
    perspectiveShowValue(currentPerspective, false)->setValue(visible);
}

void CorvelToolBar::drawFrame(QPainter *painter)
{
    Q3ToolBar::drawFrame(painter);
}
