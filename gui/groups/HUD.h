#pragma once
// A floating panel of three window groups side by side, made by dragging a window out of the main
// window; it keeps its geometry, pane sizes and per-perspective visibility across restarts.
#include <gui/q3/Q3Frame.h>

#include <QList>
#include <QMap>
#include <QUuid>

class CorvelSplitter;
class EnvironmentPropertyValue;
class WindowGroup;

class HUD : public Q3Frame
{
    Q_OBJECT

public:
    HUD(QWidget *parent, const QUuid &identifier);
    ~HUD() override;

    virtual QString typeName() const { return QStringLiteral("HUD"); }

    EnvironmentPropertyValue *perspectiveValue(const QString &perspective);
    void setPerspective(const QString &perspective);
    bool usedInPerspective(const QString &perspective);

    // Every panel; applying a perspective walks them.
    static const QList<HUD *> &instances();
    // Re-creates, hidden, the panels of "Environment/HUD List" in order; an identifier already made
    // is skipped, since its panel would share another's names and settings.
    static void restoreHUDs(QWidget *parent);
    static void saveHudList();
    static void removeUnusedHUDs();

    QString name() const { return panelName; }
    QUuid uuid() const { return id; }
    bool isClosing() const { return closing; }
    EnvironmentPropertyValue *geometrySetting() const { return geometryValue; }
    CorvelSplitter *splitter() const { return split; }
    WindowGroup *leftWindowGroup() const { return left; }
    WindowGroup *middleGroup() const { return middle; }
    WindowGroup *rightGroup() const { return right; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void recordGeometry();
    void recordShown(bool shown);

    EnvironmentPropertyValue *geometryValue;
    CorvelSplitter *split;
    QMap<QString, EnvironmentPropertyValue *> perspectiveValues;
    WindowGroup *middle;
    WindowGroup *left;
    WindowGroup *right;
    QString panelName;
    QUuid id;
    bool closing = false;
};
