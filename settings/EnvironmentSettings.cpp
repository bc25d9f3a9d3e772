#include "EnvironmentSettings.h"

#include <base/core/FindParameters.h>
#include "PaletteColors.h"
#include "EnvironmentPropertyValue.h"
#include "NamedEntries.h"
#include "PropertyClass.h"
#include "PropertyValueList.h"
#include "SourceControlImmediateSettingNames.h"

#include <base/core/FindParameters.h>
#include <base/core/HostQueries.h>
#include <base/core/Logging.h>
#include <base/core/Path.h>
#include <base/core/ProductInformation.h>
#include <base/core/Settings.h>
#include <base/core/SystemServices.h>
#include <base/core/UserDirectories.h>
#include <base/qtx/PasswordScrambling.h>

#include <QTextCodec>
#include <QTimer>

#include <cstdlib>

namespace {
const QString internalText = QStringLiteral("(Internal)");
const QString passwordKeyName = QStringLiteral("Environment/Password Scrambling Key");
// Kept where all releases see it: a session file written by one release must read back in another.
const BuiltinEnvironmentKey passwordKeyEntry = {"Environment/Password Scrambling Key", PropertyType::String, 0, 0,
                                                "", nullptr, nullptr,
                                                BuiltinEnvironmentKey::Internal | BuiltinEnvironmentKey::SharedStore};
EnvironmentSettings *currentSettings = nullptr;

// The store's text for the key; false when it holds none (an empty text is a value of its own).
bool storedEntry(const Settings &store, const QString &key, QString &text)
{
    static const QString absent = QStringLiteral("\x01");
    text = store.value(key, absent);
    return text != absent;
}

} // namespace

EnvironmentSettings::EnvironmentSettings(bool startSaveTimer, const QString &rootUserDirectory,
                                         const QString &releaseUserDirectory, const QStringList &textEncodingNames)
{
    makeCurrent();
    const QString directories[2] = {rootUserDirectory, releaseUserDirectory};
    for (int i = 0; i < 2; ++i) {
        stores[i].reset(new ::Settings);
        stores[i]->setFile(Path(directories[i] + QStringLiteral("/settings.xml")));
    }
    if (startSaveTimer) {
        saveTimer = new QTimer(this);
        saveTimer->setObjectName(QStringLiteral("environment-settings-save-timer"));
        connect(saveTimer, &QTimer::timeout, this, &EnvironmentSettings::saveSettings);
        saveTimer->start(60000);
    }
    createBuiltinValues(textEncodingNames);
    setComputedDefaults();
    applyEnvironmentVariables();
    applyPasswordScramblingKey();
}

EnvironmentSettings::~EnvironmentSettings()
{
    if (!saveEnabled)
        for (auto &store : stores)
            store->discardPendingChanges();
    stores[0].reset();
    stores[1].reset();
    qDeleteAll(pages);
    pages.clear();
    // Values that others registered are theirs to delete (a tool bar's per-perspective settings).
    QSet<EnvironmentPropertyValue *> doomed = ownedValues;
    for (EnvironmentPropertyValue *value : qAsConst(names))
        disconnect(value, nullptr, this, nullptr);
    names.clear();
    builtins.clear();
    ownedValues.clear();
    for (EnvironmentPropertyValue *value : qAsConst(doomed)) {
        disconnect(value, nullptr, this, nullptr);
        delete value;
    }
    delete saveTimer;
    SystemMacros::removeSettings(this);
    if (currentSettings == this)
        currentSettings = nullptr;
}

EnvironmentSettings *EnvironmentSettings::current()
{
    return currentSettings;
}

EnvironmentPropertyValue *EnvironmentSettings::currentValue(const QString &key)
{
    if (!currentSettings)
        return nullptr;
    EnvironmentPropertyValue *value = currentSettings->findValue(key);
    return value ? value : currentSettings->builtinValue(key);
}

int EnvironmentSettings::sizeDisplayUnit()
{
    const EnvironmentPropertyValue *unit = currentValue(QStringLiteral("Environment/Size Display Unit"));
    return unit && !unit->effectiveValue().isEmpty() ? unit->intValue() : 1;
}

void EnvironmentSettings::makeCurrent()
{
    currentSettings = this;
    EnvironmentValueStore::setCurrent(this);
    // The process's settings are where its macro tables find the global macros.
    SystemMacros::installSettings(this);
}

::Settings *EnvironmentSettings::settingsStore(int index) const
{
    return index == 0 || index == 1 ? stores[index].get() : nullptr;
}

EnvironmentPropertyValue *EnvironmentSettings::createValue(PropertyClass *propertyClass, int storeIndex)
{
    classes.emplace_back(propertyClass);
    auto *value = new EnvironmentPropertyValue(propertyClass, storeIndex);
    ownedValues.insert(value);
    builtins.insert(propertyClass->name(), value);
    connect(value, &QObject::destroyed, this, &EnvironmentSettings::forgetValue);
    return value;
}

void EnvironmentSettings::createSourceControlImmediateSettings()
{
    for (int index = 0; index < SourceControlOperationCount; ++index) {
        const QString name = sourceControlImmediateSettingName(index);
        if (!builtins.contains(name))
            createValue(new PropertyClass(name, PropertyType::Enumeration, 0), ReleaseStoreIndex);
    }
}

EnvironmentPropertyValue *EnvironmentSettings::createBuiltin(const BuiltinEnvironmentKey &entry, const QString &key)
{
    PropertyClass *propertyClass;
    if (entry.flags & BuiltinEnvironmentKey::Internal)
        propertyClass = new PropertyClass(key, entry.type, internalText, internalText, internalText, internalText,
                                          QString::fromUtf8(entry.builtinDefault), 0);
    else if (entry.type == PropertyType::IntegerRange)
        propertyClass = new PropertyClass(key, entry.type, entry.minimum, entry.maximum, 0);
    else
        propertyClass = new PropertyClass(key, entry.type, 0);
    if (entry.builtinDefault && propertyClass->defaultValue().isEmpty())
        propertyClass->setDefaultValue(QString::fromUtf8(entry.builtinDefault));
    if (entry.specialValueText)
        propertyClass->setSpecialValueText(QString::fromUtf8(entry.specialValueText));
    if (entry.suffix)
        propertyClass->setSuffix(QString::fromUtf8(entry.suffix));
    if (entry.flags & BuiltinEnvironmentKey::KeepLines)
        propertyClass->setTrimStringListItems(false);
    propertyClass->setPlainDigits(entry.flags & BuiltinEnvironmentKey::PlainDigits);
    const int store = entry.flags & BuiltinEnvironmentKey::SharedStore ? SharedStoreIndex : ReleaseStoreIndex;
    return createValue(propertyClass, store);
}

void EnvironmentSettings::createBuiltins(const BuiltinEnvironmentKey *entries, int count)
{
    for (int i = 0; i < count; ++i)
        createBuiltin(entries[i], QString::fromUtf8(entries[i].key));
}

void EnvironmentSettings::createBuiltinValues(const QStringList &textEncodingNames)
{
    int count = 0;
    const BuiltinEnvironmentKey *entries = builtinEnvironmentKeys(count);
    for (int i = 0; i < count; ++i) {
        EnvironmentPropertyValue *value = createBuiltin(entries[i], QString::fromUtf8(entries[i].key));
        const QString &key = value->propertyClass()->name();
        if (key == QLatin1String("Environment/Bookmark Default Fill"))
            value->propertyClass()->setEnumeration(paletteColorNames() +
                                                   QStringList{"Steel", "Dark Steel", "Gray", "Dark Gray", "Charcoal"});
        else if (key == QLatin1String("Text Editor/Default Codec"))
            value->propertyClass()->setEnumeration(textEncodingNames);
    }
    // Language by language and window by window: each page lists one's settings together.
    for (int l = 0; l < EditorLanguageCount; ++l)
        for (int s = 0; s < EditorLanguageSettingCount; ++s) {
            const BuiltinEnvironmentKey &entry = editorLanguageKey(EditorLanguageSetting(s));
            languageValues[s][l] = createBuiltin(entry, QString::fromUtf8(entry.key).arg(editorLanguageName(l)));
        }
    for (int w = 0; w < VariableWindowCount; ++w)
        for (int s = 0; s < VariableWindowSettingCount; ++s) {
            const BuiltinEnvironmentKey &entry = variableWindowKey(VariableWindowSetting(s));
            variableWindowValues[s][w] = createBuiltin(entry, QString::fromUtf8(entry.key).arg(variableWindowName(w)));
        }
    for (int w = 0; w < RegisterWindowCount; ++w)
        for (int s = 0; s < RegisterWindowSettingCount; ++s) {
            const BuiltinEnvironmentKey &entry = registerWindowKey(RegisterWindowSetting(s));
            registerWindowValues[s][w] = createBuiltin(entry, QString::fromUtf8(entry.key).arg(registerWindowName(w)));
        }
    createBuiltin(passwordKeyEntry, passwordKeyName)->propertyClass()->setDefaultValue(defaultPasswordScramblingKey());
}

void EnvironmentSettings::setComputedDefaults()
{
    auto setDefault = [this](const char *key, const QString &text) {
        if (EnvironmentPropertyValue *value = builtins.value(QString::fromLatin1(key)))
            value->propertyClass()->setDefaultValue(text);
    };
    setDefault("Environment/General/Solution Directory",
               QTx::documentsDirectory() + '/' + QString::fromUtf8(productName()) + QStringLiteral(" Projects/"));
    QString proxyServer;
    int proxyPort = 0;
    QTx::systemProxySettings(proxyServer, proxyPort);
    setDefault("Environment/Internet/HTTP Proxy Port", QString::number(proxyPort));
    setDefault("Environment/Internet/HTTP Proxy Server", proxyServer);
    setDefault("Environment/Package/Destination Directory", QStringLiteral("$(CorvelUserDir)/packages"));
}

void EnvironmentSettings::applyPasswordScramblingKey()
{
    EnvironmentPropertyValue *value = builtins.value(passwordKeyName);
    // The key is itself a secret of sorts: a refused text is not repeated in the log.
    if (!setPasswordScramblingKey(value->value())) {
        logWarningText(passwordKeyName + QStringLiteral(" is not 22 hexadecimal digits; the key stays as it was"));
    }
}

void EnvironmentSettings::forgetValue(QObject *object)
{
    // Only the address is compared: the value is already being destroyed.
    auto *value = static_cast<EnvironmentPropertyValue *>(object);
    ownedValues.remove(value);
    for (auto it = names.begin(); it != names.end();)
        it = it.value() == value ? names.erase(it) : it + 1;
    for (auto it = builtins.begin(); it != builtins.end();)
        it = it.value() == value ? builtins.erase(it) : it + 1;
    for (PropertyValueList *list : qAsConst(pages))
        list->removeAll(value);
}

QString EnvironmentSettings::checkedText(const PropertyClass *propertyClass, const QString &text,
                                         const char *origin) const
{
    if (propertyClass->isValidValue(text))
        return text;
    const QString &key = propertyClass->name();
    const QString shown = isSecretKey(key) ? QStringLiteral("(hidden)") : QLatin1Char('"') + text + QLatin1Char('"');
    logWarningText(QStringLiteral("%1 %2 is not a valid value of %3, using its default \"%4\"")
                   .arg(QString::fromLatin1(origin), shown, key, propertyClass->defaultValue()));
    return propertyClass->defaultValue();
}

QString EnvironmentSettings::storedText(const EnvironmentPropertyValue *value, const QString &text) const
{
    return isSecretKey(value->propertyClass()->name()) ? scramblePassword(text) : text;
}

QString EnvironmentSettings::readableText(const QString &key, const QString &stored) const
{
    return isSecretKey(key) ? unscramblePassword(stored) : stored;
}

QString EnvironmentSettings::loadValue(const EnvironmentPropertyValue *value)
{
    const PropertyClass *propertyClass = value->propertyClass();
    ::Settings *store = settingsStore(value->storeIndex());
    const QString &key = propertyClass->name();
    QString stored;
    if (!store || !storedEntry(*store, key, stored))
        return propertyClass->defaultValue();
    return checkedText(propertyClass, readableText(key, stored), "Stored value");
}

void EnvironmentSettings::storeValue(EnvironmentPropertyValue *value, const QString &text)
{
    const PropertyClass *propertyClass = value->propertyClass();
    ::Settings *store = settingsStore(value->storeIndex());
    if (!store)
        return;
    const QString &key = propertyClass->name();
    const QString &defaultText = propertyClass->defaultValue();
    QString previous;
    const bool present = storedEntry(*store, key, previous);
    previous = present ? readableText(key, previous) : defaultText;
    if (text == defaultText) {
        store->remove(key);
    } else {
        QString replaced;
        store->setValue(key, storedText(value, text), replaced);
    }
    if (text != previous)
        emit settingChanged(key, text, previous);
    if (key == passwordKeyName)
        applyPasswordScramblingKey();
}

void EnvironmentSettings::removeValue(EnvironmentPropertyValue *value)
{
    if (::Settings *store = settingsStore(value->storeIndex()))
        store->remove(value->propertyClass()->name());
}

void EnvironmentSettings::registerValue(EnvironmentPropertyValue *value)
{
    const PropertyClass *propertyClass = value->propertyClass();
    PropertyValueList *&list = pages[propertyClass->page()];
    if (!list)
        list = new PropertyValueList(0);
    list->append(value);
    names.insert(propertyClass->name(), value);
    connect(value, &QObject::destroyed, this, &EnvironmentSettings::forgetValue, Qt::UniqueConnection);
}

QStringList EnvironmentSettings::globalMacroEntries() const
{
    EnvironmentPropertyValue *value = builtins.value(QStringLiteral("Environment/Macros/Global Macros"));
    return value ? value->stringListValue() : QStringList();
}

void EnvironmentSettings::setStoredSetting(const QString &key, const QString &value)
{
    // The text is stored as given: a setting's next load checks it against its class.
    QString previous;
    stores[ReleaseStoreIndex]->setValue(key, isSecretKey(key) ? scramblePassword(value) : value, previous);
    previous = readableText(key, previous);
    if (previous == value)
        previous.clear();
    emit settingChanged(key, value, previous);
}

void EnvironmentSettings::setSecretKey(const QString &key)
{
    secretKeys.insert(key);
}

void EnvironmentSettings::invalidateValues()
{
    for (EnvironmentPropertyValue *value : qAsConst(names))
        value->invalidate();
}

void EnvironmentSettings::restoreDefaults()
{
    stores[0]->clear();
    stores[1]->clear();
    invalidateValues();
}

void EnvironmentSettings::restoreDefaultsMatching(const QString &pattern)
{
    stores[1]->removeMatching(pattern);
    stores[0]->removeMatching(pattern);
    invalidateValues();
}

EnvironmentPropertyValue *EnvironmentSettings::findValue(const QString &key) const
{
    return names.value(key);
}

void EnvironmentSettings::findInFilesParameters(FindParameters &parameters) const
{
    parameters = FindParameters();
    const auto value = [this](const char *key) {
        const QString name = QString::fromLatin1(key);
        EnvironmentPropertyValue *found = findValue(name);
        return found ? found : builtinValue(name);
    };
    const auto first = [&value](const char *key) {
        const EnvironmentPropertyValue *history = value(key);
        const QStringList entries = history ? history->stringListValue(true) : QStringList();
        return entries.isEmpty() ? QString() : entries.first();
    };
    const auto on = [&value](const char *key) {
        const EnvironmentPropertyValue *option = value(key);
        return option && option->boolValue();
    };
    parameters.findText = first("Find In Files/Find History");
    parameters.replaceText = first("Find In Files/Replace History");
    const struct {
        const char *key;
        int flag;
    } options[] = {{"Find In Files/Match Case", SearchMatchCase},
                   {"Find In Files/Match Whole Word", SearchWholeWord},
                   {"Find In Files/Use RegExp", SearchRegularExpression},
                   {"Find/Greedy RegExp", SearchGreedy},
                   {"Find In Files/Search Dependencies", SearchDependencies}};
    for (const auto &option : options)
        if (on(option.key))
            parameters.flags |= option.flag;
}

EnvironmentPropertyValue *EnvironmentSettings::builtinValue(const QString &key) const
{
    return builtins.value(key);
}

QTextCodec *EnvironmentSettings::defaultTextCodec() const
{
    const EnvironmentPropertyValue *value = builtinValue(QStringLiteral("Text Editor/Default Codec"));
    const QString name = value ? value->effectiveValue() : QString();
    QTextCodec *codec = name == QLatin1String("Default") ? nullptr : QTextCodec::codecForName(name.toLatin1());
    return codec ? codec : QTextCodec::codecForLocale();
}

namespace {
const char userSettingsKey[] = "Environment/User Settings";
} // namespace

QString EnvironmentSettings::userSetting(const QString &name) const
{
    const EnvironmentPropertyValue *list = builtinValue(QLatin1String(userSettingsKey));
    return list ? namedEntryValue(list->stringListValue(), name, QString()) : QString();
}

void EnvironmentSettings::setUserSetting(const QString &name, const QString &value)
{
    EnvironmentPropertyValue *list = builtinValue(QLatin1String(userSettingsKey));
    if (!list)
        return;
    QStringList entries = list->stringListValue();
    if (!setNamedEntry(entries, name, value))
        return;
    list->setValue(entries);
    emit userSettingChanged(name, value);
}

void EnvironmentSettings::removeUserSetting(const QString &name)
{
    EnvironmentPropertyValue *list = builtinValue(QLatin1String(userSettingsKey));
    if (!list)
        return;
    QStringList entries = list->stringListValue();
    removeNamedEntry(entries, name);
    list->setValue(entries);
}

const PropertyValueList *EnvironmentSettings::pageValues(const QString &page) const
{
    return pages.value(page);
}

EnvironmentPropertyValue *EnvironmentSettings::languageValue(EditorLanguageSetting setting, int language) const
{
    return language >= 0 && language < EditorLanguageCount ? languageValues[setting][language] : nullptr;
}

EnvironmentPropertyValue *EnvironmentSettings::variableWindowValue(VariableWindowSetting setting, int window) const
{
    return window >= 0 && window < VariableWindowCount ? variableWindowValues[setting][window] : nullptr;
}

EnvironmentPropertyValue *EnvironmentSettings::registerWindowValue(RegisterWindowSetting setting, int window) const
{
    return window >= 0 && window < RegisterWindowCount ? registerWindowValues[setting][window] : nullptr;
}

EnvironmentPropertyValue *EnvironmentSettings::buildingThreads() const
{
    return builtins.value(QStringLiteral("Environment/Build/Building Threads"));
}

void EnvironmentSettings::applyEnvironmentVariables()
{
    EnvironmentPropertyValue *value = builtins.value(QStringLiteral("Environment/Environment Variables"));
    if (!value)
        return;
    for (const QString &entry : value->stringListValue()) {
        const int equals = entry.indexOf(QLatin1Char('='));
        // An entry without "=" names no value; it is left alone rather than guessed at.
        if (equals <= 0)
            continue;
        setenv(entry.left(equals).toLocal8Bit().constData(), entry.mid(equals + 1).toLocal8Bit().constData(), 1);
    }
}

QString EnvironmentSettings::colorThemeName() const
{
    const EnvironmentPropertyValue *value = builtins.value(QStringLiteral("Environment/Corvel Theme"));
    const QString name = value ? value->value() : QString();
    if (name != QLatin1String("Operating System Default"))
        return name;
    return QTx::systemColorScheme() == 2 ? QStringLiteral("Dark") : QStringLiteral("Light");
}

QString EnvironmentSettings::emailAddress() const
{
    return stores[SharedStoreIndex]->value(QStringLiteral("/Email Address"));
}

void EnvironmentSettings::setEmailAddress(const QString &address)
{
    stores[SharedStoreIndex]->setValue(QStringLiteral("/Email Address"), address);
}

bool EnvironmentSettings::saveSettings()
{
    if (!saveEnabled)
        return true;
    QString unsaved;
    for (int index : {ReleaseStoreIndex, SharedStoreIndex}) {
        if (stores[index]->sync())
            invalidateValues();
        if (stores[index]->isModified() && unsaved.isNull())
            unsaved = stores[index]->file().toString();
    }
    if (!unsaved.isNull() && !unsavedReported) {
        logErrorText(QStringLiteral("Cannot save the settings to %1").arg(unsaved));
        emit settingsNotSaved(unsaved);
    }
    unsavedReported = !unsaved.isNull();
    return true;
}
