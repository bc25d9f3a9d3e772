#pragma once
// Shared pieces of the list tests: an in-memory environment store and a shown list view.
#include <gui/lists/CorvelListView.h>
#include <gui/lists/MatchListBoxItem.h>
#include <gui/q3/Q3ListBox.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentValueStore.h>
#include <settings/PropertyClass.h>

#include <QApplication>
#include <QHash>
#include <QTest>
#include <gtest/gtest.h>

class MemoryEnvironmentStore : public EnvironmentValueStore
{
public:
    MemoryEnvironmentStore() { EnvironmentValueStore::setCurrent(this); }
    ~MemoryEnvironmentStore() override { EnvironmentValueStore::setCurrent(nullptr); }

    QString loadValue(const EnvironmentPropertyValue *value) override
    {
        return values.value(value->propertyClass()->name(), value->propertyClass()->defaultValue());
    }
    void storeValue(EnvironmentPropertyValue *value, const QString &text) override
    {
        values.insert(value->propertyClass()->name(), text);
    }
    void removeValue(EnvironmentPropertyValue *value) override { values.remove(value->propertyClass()->name()); }
    void registerValue(EnvironmentPropertyValue *) override {}

    QHash<QString, QString> values;
};

// A narrowing row's text, which the row keeps in its candidate rather than as the item's text.
inline QString matchText(const Q3ListBoxItem *item)
{
    const auto *row = dynamic_cast<const MatchListBoxItem *>(item);
    return row ? row->match().text : QString();
}

inline QString matchText(const Q3ListBox *list, int index) { return matchText(list->item(index)); }
inline QString currentMatchText(const Q3ListBox *list) { return matchText(list->item(list->currentItem())); }

// The row's vertical middle in viewport coordinates.
inline int rowMiddle(const Q3ListView &view, const Q3ListViewItem *item)
{
    const QRect r = view.itemRect(item);
    return r.top() + r.height() / 2;
}

// Shown, exposed and active, so that focus-dependent painting is the same on every platform.
inline void showAndWait(QWidget &widget, const QSize &size)
{
    widget.resize(size);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QApplication::setActiveWindow(&widget);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&widget, 1000));
}
