/*
 * Stores a splitter's pane sizes as comma-separated text in the environment settings and puts them
 * back. Reading and saving both go through splitterStateValue, which builds the setting's key and
 * caches the setting in the splitter. Without proportions the splitter works alone: event()
 * restores the sizes on show and the destructor saves them. With proportions it waits for calls to
 * applyPerspective and saveState. The key is made from object names on first use, so they must be
 * set before that.
 */
#include "CorvelSplitter.h"

#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

#include <QEvent>

#include <algorithm>

namespace {

// Climbs to the first dialog or HUD, else to the topmost widget; a splitter without a parent gives
// its own name.
QString containerName(QWidget *splitter)
{
    QWidget *container = splitter;
    for (QWidget *w = splitter->parentWidget(); w; w = w->parentWidget()) {
        container = w;
        if (w->qt_metacast("QDialog") || w->inherits("HUD"))
            break;
    }
    return container->objectName();
}

} // namespace

CorvelSplitter::CorvelSplitter(const QList<float> &defaultProportions, Qt::Orientation orientation, QWidget *parent,
                               const char *name)
    : QSplitter(orientation, parent), proportions(defaultProportions), perPerspective(true)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setUp();
}

CorvelSplitter::CorvelSplitter(const QList<float> &defaultProportions, QWidget *parent, const char *name)
    : CorvelSplitter(defaultProportions, Qt::Horizontal, parent, name)
{
}

CorvelSplitter::CorvelSplitter(Qt::Orientation orientation, QWidget *parent, const char *name)
    : CorvelSplitter(QList<float>(), orientation, parent, name)
{
    // The constructor delegated to has set this to true; no key has been built yet, so the change
    // still takes effect.
    perPerspective = false;
}

void CorvelSplitter::setUp()
{
    setOpaqueResize(true);
    setChildrenCollapsible(false);
}

CorvelSplitter::~CorvelSplitter()
{
    // Must come before the loop, because it writes through a setting that the loop deletes.
    if (!perPerspective)
        saveState(QString());
    for (EnvironmentPropertyValue *value : sizeSettings) {
        // Fetched before the value is gone, and deleted after it because the value refers to it.
        PropertyClass *propertyClass = value->propertyClass();
        delete value;
        delete propertyClass;
    }
}

EnvironmentPropertyValue *splitterStateValue(CorvelSplitter *splitter, const QString &perspective)
{
    if (EnvironmentPropertyValue *cached = splitter->sizeSettings.value(perspective))
        return cached;
    QString key = QStringLiteral("Environment/%1/Splitters/%2").arg(containerName(splitter), splitter->objectName());
    if (splitter->perPerspective)
        key += QLatin1Char('/') + perspective;
    auto *propertyClass =
        new PropertyClass(key, PropertyType::String, QString(), QString(), QString(), QString(), QString(), 0);
    auto *value = new EnvironmentPropertyValue(propertyClass, 1);
    splitter->sizeSettings.insert(perspective, value);
    return value;
}

QList<int> CorvelSplitter::perspectiveSizes(const QString &perspective)
{
    const QString text = splitterStateValue(this, perspective)->value();
    QList<int> list;
    // Whatever is stored goes to QSplitter as it stands, which fits it to the panes it has.
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list << std::max(0, part.toInt(nullptr, 10));
    if (text.isEmpty()) {
        // Fractions are cut to whole pixels: a width of 999 gives 1000 * 0.33 = 330. A stored
        // "0,0" is not empty, so it does not get here.
        const float extent = float(orientation() == Qt::Vertical ? height() + 1 : width() + 1);
        for (float fraction : proportions)
            list << int(extent * fraction);
    }
    return list;
}

void CorvelSplitter::applyPerspective(const QString &perspective)
{
    // A list that does not match the panes is QSplitter's to fit.
    const QList<int> list = perspectiveSizes(perspective);
    if (!list.isEmpty())
        setSizes(list);
}

void CorvelSplitter::saveState(const QString &perspective)
{
    QStringList parts;
    for (int size : sizes())
        parts << QString::number(size);
    splitterStateValue(this, perspective)->setValue(parts.join(QLatin1Char(',')));
}

bool CorvelSplitter::event(QEvent *e)
{
    if (e->type() == QEvent::ShowToParent && !perPerspective) {
        applyPerspective(QString());
    } else if (e->type() == QEvent::LayoutRequest && testAttribute(Qt::WA_WState_Visible)) {
        // In a splitter that is not visible no child counts as visible either, so without the
        // attribute test it would report its panes as hidden.
        bool anyVisible = false;
        for (QObject *child : children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (w && w->isVisible()) {
                anyVisible = true;
                break;
            }
        }
        if (!anyVisible) {
            // Receivers still find the splitter visible, as it hides only afterwards.
            emit allWidgetsHidden();
            setVisible(false);
        }
    }
    return QSplitter::event(e);
}
