/*
 * Builds the news window and keeps the list's grouping in step with one environment setting. The
 * stored number becomes a list filter through newsGroupingFilter(): at the start by way of
 * newsGrouping(), later from the combo box or from settingChanged(). The combo box writes the
 * setting and filters the list itself, while changes made elsewhere arrive through the settings'
 * signal.
 */
#include "RSSWindow.h"

#include "HistoryListView.h"

#include <gui/actions/GUIBuilder.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/actions/GuiSettings.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/labels/CorvelLabel.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/q3/Q3WidgetStack.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>

#include <QBoxLayout>
#include <QToolButton>

namespace {
const QString groupingKey = QStringLiteral("Environment/Latest News/Grouping");
}

BookmarkFilter newsGroupingFilter(int grouping)
{
    switch (grouping) {
    case 0: return BookmarkFilter(12, 1, 0);
    case 1: return BookmarkFilter(9, 1, 0);
    default: return BookmarkFilter(16, 1, 0);
    }
}

BookmarkFilter RSSWindow::newsGrouping()
{
    EnvironmentPropertyValue *setting = environmentSetting(groupingKey);
    // When the setting is not found the number falls back to 0, which gives BookmarkFilter(12, 1,
    // 0).
    return newsGroupingFilter(setting ? setting->intValue() : 0);
}

RSSWindow::RSSWindow(HistoryManager *news, const QString &caption, const QIcon &icon, const char *name,
                     QWidget *parent, const char *identifier, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, name, parent, identifier, flags)
{
    list = new HistoryListView(news, this, nullptr);
    list->showFlat(newsGrouping());

    EnvironmentPropertyValue *setting = environmentSetting(groupingKey);
    auto *combo = new CorvelComboBox(nullptr, "LatestNewsGroupingCombo:flat");
    combo->setFocusPolicy(Qt::NoFocus);
    // Without the setting the combo box stays empty and unconnected, but it is still registered
    // below, and the list keeps the fallback grouping.
    if (setting) {
        combo->addItems(setting->propertyClass()->storedEnumeration());
        // Showing the stored choice writes nothing back: the connection is made afterwards, and
        // activated is sent only for a choice by the user.
        combo->setCurrentIndex(setting->intValue());
        // By number, and regrouped here: the choice list holds one text twice, so choosing its
        // second entry stores the same text and the settings announce no change.
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this, setting](int index) {
            setting->setValue(index);
            list->setFilter(newsGroupingFilter(index));
        });
    }
    GUIBuilder::registerObject(combo);

    auto *refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("LatestNewsRefresh"));
    // The button works without a picture, so a null icon is simply passed over.
    if (QIcon *picture = iconPixmap(QStringLiteral("Refresh")))
        refresh->setIcon(*picture);
    refresh->setAutoRaise(true);
    GUIBuilder::registerObject(refresh);
    // Comes after both registerObject() calls, so that the combo box and the button are already
    // registered when the strip is filled.
    GUIBuilder::populate(dockToolbar(), QStringLiteral("LatestNewsStrip"));

    stack = new Q3WidgetStack(this);
    stack->addWidget(list);
    contentLayout()->addWidget(stack, 100);
    // Kept in the stack but never raised: the list stays in front.
    label = new CorvelLabel(this, nullptr);
    label->setFrameStyle(0);
    label->setBackgroundRole(QPalette::Base);
    label->setAutoFillBackground(true);
    stack->addWidget(label);

    // Passing this as the context makes Qt drop the connection when the window is destroyed, so
    // the lambda cannot run on a dead window.
    if (EnvironmentSettings *environment = EnvironmentSettings::current())
        connect(environment, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key) { settingChanged(key); });
}

void RSSWindow::settingChanged(const QString &key)
{
    // Other keys are passed over, which spares the list a regrouping on each unrelated change.
    if (key == groupingKey)
        list->setFilter(newsGrouping());
}
