#pragma once
// The dockable tool bar of the main window, filled from the GUI definition; it remembers per
// perspective whether it is shown.
#include <gui/q3/Q3ToolBar.h>

#include <QMap>
#include <memory>
#include <vector>

class EnvironmentPropertyValue;
class PropertyClass;
class PropertyValue;

// Set by the main window while it restores its saved dock layout: the tool bars that step shows or
// hides are not the user's choice and are not recorded.
extern bool layoutRestoring;

class CorvelToolBar : public Q3ToolBar
{
    Q_OBJECT

public:
    CorvelToolBar(Q3MainWindow *mainWindow, const char *name);
    CorvelToolBar(const QString &label, Q3MainWindow *mainWindow, QWidget *parent, bool newLine, const char *name,
                  Qt::WindowFlags flags = {});
    ~CorvelToolBar() override;

    // Ends a filled tool bar with its decoration.
    static void finishPopulate(CorvelToolBar *toolBar);
    // The "Show" setting of this tool bar in the perspective, created on first use.
    PropertyValue *perspectiveShowValue(const QString &perspective, bool defaultShown);
    // The perspectives attribute of the definition ("Standard,Debug"): shown there by default.
    void setPerspectives(const QString &list);
    // Shows or hides the tool bar as the perspective stores it, without recording it as a change.
    void applyPerspective(const QString &perspective);

    // What the main window tells its tool bars: the perspective they store their visibility for.
    static void setCurrentPerspective(const QString &perspective);

public slots:
    void toolbarVisibilityChanged(bool visible);

protected:
    // Drawn as the dock window draws its frame.
    void drawFrame(QPainter *painter) override;

private:
    void setUp();

    QMap<QString, EnvironmentPropertyValue *> perspectiveSettings;
    std::vector<std::unique_ptr<PropertyClass>> settingClasses;
};
