/*
 * Maps operation codes to action names and to lazily made settings. Both paths strip the flag bits
 * first and then use the rest as an index, so the word table, the enumeration and the settings
 * array must keep the same order.
 */
#include "SourceControl.h"

#include "EnvironmentPropertyValue.h"
#include "PropertyClass.h"

namespace {

const char *const operationWords[SourceControl::OperationCount] = {"Commit", "Update", "Revert", "Lock", "Unlock",
                                                                     "Add",    "Remove", "Resolved", "Get"};

// Only the two flags are masked out: 0x21 gives 1, Update, while 0x41 stays 65 and fails the
// callers' range check.
int operationIndex(int code)
{
    return code & ~(SourceControl::RecursiveFlag | SourceControl::ImmediateFlag);
}

} // namespace

// A setting owns the class that describes it.
struct SourceControl::Setting
{
    explicit Setting(const QString &name)
        : propertyClass(name, PropertyType::Enumeration, 0), value(&propertyClass, 1)
    {
    }
    // Must stay ahead of the value, which takes its address on construction and has to be
    // destroyed first.
    PropertyClass propertyClass;
    EnvironmentPropertyValue value;
};

SourceControl::SourceControl() = default;
SourceControl::~SourceControl() = default;

QString SourceControl::actionName(int code)
{
    int index = operationIndex(code);
    if (index < 0 || index >= OperationCount)
        return QString();
    QString name = QLatin1String("SourceControl") + QLatin1String(operationWords[index]);
    if (isImmediate(code))
        name += QLatin1String("Immediate");
    if (isRecursive(code))
        name += QLatin1String("Recursive");
    return name;
}

EnvironmentPropertyValue *SourceControl::immediateSetting(int code)
{
    int index = operationIndex(code);
    if (index < 0 || index >= OperationCount)
        return nullptr;
    std::unique_ptr<Setting> &setting = settings[index];
    if (!setting) {
        // The index carries no flags, so the name is just prefix and word: "SourceControlCommit"
        // leaves "Commit".
        QString word = actionName(index).remove(QLatin1String("SourceControl"));
        setting = std::make_unique<Setting>(QStringLiteral("Environment/Source Code Control/Immediate %1").arg(word));
    }
    return &setting->value;
}

EnvironmentPropertyValue *SourceControl::createImmediateSettings()
{
    EnvironmentPropertyValue *last = nullptr;
    for (int code = 0; code < OperationCount; ++code)
        last = immediateSetting(code);
    return last;
}
