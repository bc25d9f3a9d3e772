#pragma once
// One environment setting: reads its store once and caches the text, writes only real changes
// and announces them. Its key is the class name; the store index picks one of the two settings files.
#include "PropertyValue.h"

#include <QObject>

class EnvironmentValueStore;

class EnvironmentPropertyValue : public QObject, public PropertyValue
{
    Q_OBJECT

public:
    // Uses the current store, and registers with it unless the page is empty or "(Internal)".
    EnvironmentPropertyValue(PropertyClass *propertyClass, int storeIndex);

    // The shared value itself: environment values are never copied.
    PropertyValue *clone() override;
    int storeIndex() const { return store; }
    // Back to not loaded and the key removed from the store; the next read gives the default.
    void reset();
    // Back to not loaded, so that the next read goes to the store again.
    void invalidate() { loaded = false; }

public slots:
    void setPropertyValue(const QString &text) override;
    QString propertyValue() const override;

signals:
    void changed(EnvironmentPropertyValue *value);

private:
    EnvironmentValueStore *owner;
    mutable bool loaded = false;
    mutable QString cachedText;
    int store;
};
