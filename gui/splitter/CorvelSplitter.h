#pragma once
// The IDE's splitter: remembers its pane sizes in the environment settings, once for all layouts or
// per perspective, falls back to its creator's proportions, and hides itself when all its panes are
// hidden.
#include <QList>
#include <QMap>
#include <QSplitter>

class EnvironmentPropertyValue;

class CorvelSplitter : public QSplitter
{
    Q_OBJECT

public:
    // With proportions (one fraction of the extent per pane) the sizes are kept per perspective and
    // applied by the main window; without, one set is restored when shown and saved when destroyed.
    CorvelSplitter(const QList<float> &proportions, Qt::Orientation orientation, QWidget *parent, const char *name);
    CorvelSplitter(const QList<float> &proportions, QWidget *parent, const char *name);
    CorvelSplitter(Qt::Orientation orientation, QWidget *parent, const char *name);
    ~CorvelSplitter() override;

    // The stored sizes of the perspective, or the proportions when none are stored.
    void applyPerspective(const QString &perspective);
    // What applyPerspective hands to QSplitter::setSizes: the stored numbers (a part that is no
    // number or negative as 0), else (nothing stored) the proportions of the extent; empty when
    // neither exists.
    QList<int> perspectiveSizes(const QString &perspective);
    // Stores the current sizes ("200,350,120") for the perspective.
    void saveState(const QString &perspective);
    bool isPerPerspective() const { return perPerspective; }

signals:
    // Just before the splitter hides itself because none of its panes is visible.
    void allWidgetsHidden();

protected:
    bool event(QEvent *e) override;

private:
    void setUp();

    QMap<QString, EnvironmentPropertyValue *> sizeSettings;
    QList<float> proportions;
    bool perPerspective;

    friend EnvironmentPropertyValue *splitterStateValue(CorvelSplitter *splitter, const QString &perspective);
};

// The sizes setting of the splitter in the perspective, created on first use and kept by the
// splitter: "Environment/<container>/Splitters/<splitter>/<perspective>", without the perspective
// for a splitter whose sizes do not depend on it. The container is the nearest dialog or floating
// panel above the splitter, else its top-level window.
EnvironmentPropertyValue *splitterStateValue(CorvelSplitter *splitter, const QString &perspective);
