#pragma once
// The IDE's environment settings: every user preference as a described value, kept in the per-user
// store shared by all releases and in this release's own store, saved on a timer and announced on change.
#include "BuiltinEnvironmentKeys.h"
#include "EnvironmentValueStore.h"

#include <base/core/SystemMacros.h>

#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

class EnvironmentPropertyValue;
class QTextCodec;
struct FindParameters;
class PropertyClass;
class PropertyValueList;
class QTimer;
class Settings;

class EnvironmentSettings : public QObject, public EnvironmentValueStore, public SystemMacros::Settings
{
    Q_OBJECT

public:
    enum { SharedStoreIndex = 0, ReleaseStoreIndex = 1 };

    // Becomes the current settings before any value exists. The text encodings ("name~~category")
    // are the choices of "Text Editor/Default Codec".
    EnvironmentSettings(bool startSaveTimer, const QString &rootUserDirectory, const QString &releaseUserDirectory,
                        const QStringList &textEncodingNames);
    ~EnvironmentSettings() override;

    // Store 0 is shared by all releases, store 1 is this release's; null for other indexes.
    ::Settings *settingsStore(int index) const;

    // Writes the text into this release's store as given and announces it; loaded values keep their text.
    void setStoredSetting(const QString &key, const QString &value);
    void setSaveEnabled(bool on) { saveEnabled = on; }
    bool isSaveEnabled() const { return saveEnabled; }
    void invalidateValues();
    void restoreDefaults();
    // Wildcard pattern ("*", "?") matched against whole keys, case-sensitively.
    void restoreDefaultsMatching(const QString &pattern);
    // The registered value of a key: only values shown on an options page are registered.
    EnvironmentPropertyValue *findValue(const QString &key) const;
    // The last find-in-files text, replacement and options; no scope, file types or folder.
    void findInFilesParameters(FindParameters &parameters) const;
    // Any value these settings created, registered or not; null for an unknown key.
    EnvironmentPropertyValue *builtinValue(const QString &key) const;
    // The codec "Text Editor/Default Codec" names; the locale's for "Default" or a name no codec has.
    QTextCodec *defaultTextCodec() const;
    // Every registered value by its key, in key order.
    const QMap<QString, EnvironmentPropertyValue *> &optionValues() const { return names; }
    void applyEnvironmentVariables();
    QString emailAddress() const;
    // The wanted user-interface theme: "Environment/Corvel Theme", with "Operating System Default" read
    // as "Light" (this platform reports no dark desktop appearance).
    QString colorThemeName() const;
    void setEmailAddress(const QString &address);
    // Named texts that pages and scripts keep for the user across runs and solutions, the
    // "name=value" entries of "Environment/User Settings"; the first entry of a name counts.
    QString userSetting(const QString &name) const;
    // Stores and announces a changed value only.
    void setUserSetting(const QString &name, const QString &value);
    void removeUserSetting(const QString &name);

    // The values of one options page in registration order; null for an unknown page.
    const PropertyValueList *pageValues(const QString &page) const;
    QStringList pageNames() const { return pages.keys(); }

    EnvironmentPropertyValue *languageValue(EditorLanguageSetting setting, int language) const;
    EnvironmentPropertyValue *variableWindowValue(VariableWindowSetting setting, int window) const;
    EnvironmentPropertyValue *registerWindowValue(RegisterWindowSetting setting, int window) const;
    EnvironmentPropertyValue *buildingThreads() const;

    // A secret setting is kept scrambled in its store and its text never reaches the log; declare
    // the key before its value is first stored.
    void setSecretKey(const QString &key);
    bool isSecretKey(const QString &key) const { return secretKeys.contains(key); }

    // Takes the class over and creates its value, which these settings own too.
    EnvironmentPropertyValue *createValue(PropertyClass *propertyClass, int storeIndex);
    // The nine source-control immediate settings, for programs without the IDE's source control, which
    // makes its own: each is made once, on its options page, so that a stored value counts.
    void createSourceControlImmediateSettings();

    // EnvironmentValueStore
    QString loadValue(const EnvironmentPropertyValue *value) override;
    void storeValue(EnvironmentPropertyValue *value, const QString &text) override;
    void removeValue(EnvironmentPropertyValue *value) override;
    void registerValue(EnvironmentPropertyValue *value) override;

    // SystemMacros::Settings
    QStringList globalMacroEntries() const override;

    static EnvironmentSettings *current();
    // The current settings' value of a key, registered or built in; null without current settings.
    static EnvironmentPropertyValue *currentValue(const QString &key);
    // The unit system sizes are shown in ("Environment/Size Display Unit"): its default, SI
    // Alternate Units (1), while nothing is stored or without current settings.
    static int sizeDisplayUnit();
    // Becomes the current settings again, as when it was made: settings made and gone since then
    // leave no current settings behind.
    void makeCurrent();

public slots:
    bool saveSettings();

signals:
    void settingChanged(const QString &key, const QString &value, const QString &previous);
    void userSettingChanged(const QString &name, const QString &value);
    // A save left changes unwritten (a full disk, a folder that cannot be written): said once
    // until a save succeeds again, as the timer tries every minute.
    void settingsNotSaved(const QString &fileName);

protected:
    // The mode-specific subclasses add their keys with this after the base constructor.
    EnvironmentPropertyValue *createBuiltin(const BuiltinEnvironmentKey &entry, const QString &key);
    void createBuiltins(const BuiltinEnvironmentKey *entries, int count);
    template <int N>
    void createBuiltins(const BuiltinEnvironmentKey (&entries)[N])
    {
        createBuiltins(entries, N);
    }

private:
    void createBuiltinValues(const QStringList &textEncodingNames);
    void setComputedDefaults();
    void applyPasswordScramblingKey();
    void forgetValue(QObject *value);
    QString checkedText(const PropertyClass *propertyClass, const QString &text, const char *origin) const;
    QString storedText(const EnvironmentPropertyValue *value, const QString &text) const;
    QString readableText(const QString &key, const QString &stored) const;

    std::unique_ptr<::Settings> stores[2];
    bool saveEnabled = true;
    bool unsavedReported = false;
    QTimer *saveTimer = nullptr;
    QMap<QString, PropertyValueList *> pages;
    QMap<QString, EnvironmentPropertyValue *> names;
    QMap<QString, EnvironmentPropertyValue *> builtins;
    std::vector<std::unique_ptr<PropertyClass>> classes;
    QSet<EnvironmentPropertyValue *> ownedValues;
    QSet<QString> secretKeys;
    EnvironmentPropertyValue *languageValues[EditorLanguageSettingCount][EditorLanguageCount] = {};
    EnvironmentPropertyValue *variableWindowValues[VariableWindowSettingCount][VariableWindowCount] = {};
    EnvironmentPropertyValue *registerWindowValues[RegisterWindowSettingCount][RegisterWindowCount] = {};
};
