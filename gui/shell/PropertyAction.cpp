/*
 * Keeps actions and environment settings in step in both directions. setOn() writes the setting
 * when it differs from the action, and a change of any setting comes back through
 * settingChanged(), which calls setOn() to match. The comparison before each write is what ends
 * this circle. The PropertyValue is a plain pointer: null is accepted, but a value must outlive
 * its action.
 */
#include "PropertyAction.h"

#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

// Connected by name because the action comes as a plain QObject: it must have a settingChanged()
// slot, which drops the signal's three arguments. Without current settings no connection is made.
void followEnvironmentSettings(QObject *action)
{
    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        QObject::connect(settings, SIGNAL(settingChanged(QString, QString, QString)), action, SLOT(settingChanged()));
}

// The short description becomes the text and the long one the status tip.
static void describe(CorvelAction *action, PropertyValue *value)
{
    if (!value || !value->propertyClass())
        return;
    action->setText(value->propertyClass()->shortDescription());
    action->setStatusTip(value->propertyClass()->longDescription());
}

PropertyAction::PropertyAction(PropertyValue *value, QObject *parent, const char *name)
    : CorvelAction(parent, name, true), value(value)
{
    follow();
}

PropertyAction::PropertyAction(PropertyValue *value, const QIcon &icon, QObject *parent, const char *name)
    : CorvelAction(icon, parent, name, true), value(value)
{
    follow();
}

PropertyAction::PropertyAction(PropertyValue *value, const QIcon &icon, const QString &menuText,
                               const QKeySequence &key, QObject *parent, const char *name)
    : CorvelAction(QString(), icon, menuText, key, parent, name, true), value(value)
{
    follow();
}

PropertyAction::PropertyAction(PropertyValue *value, const QString &text, const QIcon &icon, const QString &menuText,
                               const QKeySequence &key, QObject *parent, const char *name)
    : CorvelAction(text, icon, menuText, key, parent, name, true), value(value)
{
    follow();
    // follow() may have replaced the text with the property's short description, so the given one
    // is set again after it.
    setText(text);
}

void PropertyAction::follow()
{
    describe(this, value);
    followEnvironmentSettings(this);
    // The base class's setOn() only shows the state; nothing is written back while the action is
    // being made.
    if (value)
        CorvelAction::setOn(value->boolValue());
}

void PropertyAction::setOn(bool on)
{
    CorvelAction::setOn(on);
    if (value && value->boolValue() != on)
        value->setValue(on);
}

void PropertyAction::settingChanged()
{
    if (value)
        setOn(value->boolValue());
}

PropertyValueAction::PropertyValueAction(PropertyValue *value, const QString &valueText, const QString &menuText,
                                         const QKeySequence &key, QObject *parent, const char *name)
    : CorvelAction(QString(), menuText, key, parent, name), value(value), valueText(valueText)
{
    describe(this, value);
    followEnvironmentSettings(this);
}

PropertyValueAction::PropertyValueAction(PropertyValue *value, const QString &valueText, const QIcon &icon,
                                         const QString &menuText, const QKeySequence &key, QObject *parent,
                                         const char *name)
    : CorvelAction(QString(), icon, menuText, key, parent, name), value(value), valueText(valueText)
{
    describe(this, value);
    followEnvironmentSettings(this);
}

void PropertyValueAction::setOn(bool on)
{
    CorvelAction::setOn(on);
    // Only turning on writes. When a setting goes from "9600" to "19200", the action for "19200"
    // writes its value, and the one for "9600" can be turned off before or after without touching
    // the setting.
    if (on && value && value->value() != valueText)
        value->setValue(valueText);
}

void PropertyValueAction::settingChanged()
{
    if (value && value->value() == valueText)
        setOn(true);
}
