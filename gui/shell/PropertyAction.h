#pragma once
// Toggle actions over environment settings: a PropertyAction shows and flips a Boolean setting, a
// PropertyValueAction stands for one value of a setting (one baud rate among several).
#include <gui/actions/CorvelAction.h>

class PropertyValue;

class PropertyAction : public CorvelAction
{
    Q_OBJECT

public:
    PropertyAction(PropertyValue *value, QObject *parent, const char *name);
    PropertyAction(PropertyValue *value, const QIcon &icon, QObject *parent, const char *name);
    PropertyAction(PropertyValue *value, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                   QObject *parent, const char *name);
    // The given text in place of the short description.
    PropertyAction(PropertyValue *value, const QString &text, const QIcon &icon, const QString &menuText,
                   const QKeySequence &key, QObject *parent, const char *name);

    void setOn(bool on) override;

public slots:
    // Every change of any setting re-reads the value.
    void settingChanged();

private:
    void follow();

    PropertyValue *value;
};

class PropertyValueAction : public CorvelAction
{
    Q_OBJECT

public:
    PropertyValueAction(PropertyValue *value, const QString &valueText, const QString &menuText,
                        const QKeySequence &key, QObject *parent, const char *name);
    PropertyValueAction(PropertyValue *value, const QString &valueText, const QIcon &icon, const QString &menuText,
                        const QKeySequence &key, QObject *parent, const char *name);

    void setOn(bool on) override;

public slots:
    // Turns on when the setting takes this action's value; turning the others off is their group's job.
    void settingChanged();

private:
    PropertyValue *value;
    QString valueText;
};

// Connects an action's settingChanged() to every change of the current environment settings.
void followEnvironmentSettings(QObject *action);
