#include "SourceControlStatusClasses.h"

#include <base/core/ProductInformation.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

namespace {

std::array<PropertyClass *, 13> makeClasses()
{
    const struct
    {
        const char *shortText;
        int type;
        QString longText;
    } rows[] = {
        {"Provider", PropertyType::String, QStringLiteral("The source control provider")},
        {"Halvane Status", PropertyType::String,
         QStringLiteral("The source control status of the local file as viewed by ") +
             QString::fromUtf8(productName()) + QLatin1Char('.')},
        {"Provider Status", PropertyType::String,
         QStringLiteral("The source control status of the local file reported by the provider.")},
        {"Status: Locked?", PropertyType::Boolean, QStringLiteral("Is the file locked in the repository?")},
        {"Status: In Conflict?", PropertyType::Boolean,
         QStringLiteral("Does the local file conflict with updates received?")},
        {"Status: Update Available?", PropertyType::Boolean,
         QStringLiteral("Is there a more recent copy in the repository?")},
        {"Status: Modified?", PropertyType::Boolean, QStringLiteral("Does the local file differ from the repository?")},
        {"Path: Repository", PropertyType::String, QStringLiteral("The item's path in the repository.")},
        {"Path: Working Copy", PropertyType::String, QStringLiteral("The item's path in the working copy.")},
        {"Path: Relative", PropertyType::String, QStringLiteral("The item's path relative to the repository root.")},
        {"Revision: Local", PropertyType::String, QStringLiteral("The local revision of the file.")},
        {"Revision: Remote", PropertyType::String, QStringLiteral("The remote revision of the file.")},
        {"Last Author", PropertyType::String, QStringLiteral("The author of the last check in or commit.")},
    };
    std::array<PropertyClass *, 13> classes{};
    for (size_t index = 0; index < classes.size(); ++index) {
        classes[index] = new PropertyClass(QString(), rows[index].type, QStringLiteral("Source Control"),
                                           QStringLiteral("(Source Control Status)"),
                                           QLatin1String(rows[index].shortText), rows[index].longText, QString(), 0);
        classes[index]->setReadOnly(true);
    }
    return classes;
}

} // namespace

const std::array<PropertyClass *, 13> &sourceControlStatusClasses()
{
    // Kept for the whole run, as the properties window may show them at any time.
    static const std::array<PropertyClass *, 13> classes = makeClasses();
    return classes;
}
