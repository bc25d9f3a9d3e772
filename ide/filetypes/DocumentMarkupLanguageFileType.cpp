/*
 * Lets a markup document be opened in two ways, both carried out by the main window, with an
 * environment setting picking the default. Without a main window both ways return null.
 */
#include "DocumentMarkupLanguageFileType.h"
#include "BuiltinTypeIcon.h"

#include <mainwindow/CorvelWindow.h>

#include <base/core/Path.h>
#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

DocumentMarkupLanguageFileType::DocumentMarkupLanguageFileType(const QString &name, FileTypeHandler *handler,
                                                               const char *iconName)
    : FileType(name, false, View | Edit, Edit, 1, handler, builtinTypeIcon(iconName), 0, QString())
{
}

int DocumentMarkupLanguageFileType::defaultActions() const
{
    const EnvironmentPropertyValue *operation =
        environmentSetting(QStringLiteral("Environment/Default Document Markup Language Operation"));
    // A missing setting or any value but exactly "View" gives Edit, the same default the
    // constructor passes to the base.
    return operation && operation->effectiveValue() == QLatin1String("View") ? View : Edit;
}

void *DocumentMarkupLanguageFileType::view(const Path &path, XMLElement *)
{
    // The window shows a link to a file as the rendered page.
    if (!corvelWindow)
        return nullptr;
    // The link call yields no object to hand back, so the type itself serves as the non-null
    // result.
    corvelWindow->linkClicked(path.toString());
    return this;
}

void *DocumentMarkupLanguageFileType::edit(const Path &path, XMLElement *)
{
    return corvelWindow ? corvelWindow->openTextFile(path, 0, QString(), QPixmap(), nullptr) : nullptr;
}
