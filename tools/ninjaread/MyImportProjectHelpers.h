#pragma once
// ninjaread's helper object: messages on standard output, and the command line's template applied
// to each executable project, with the command line's target as its "Target" value.
#include "ImportProjectHelperFunctionsImpl.h"

class MyImportProjectHelpers : public ImportProjectHelperFunctionsImpl
{
public:
    using ImportProjectHelperFunctionsImpl::ImportProjectHelperFunctionsImpl;

    // True when the template was applied and its "Target" group set; the target text then
    // receives the target name. The kind is not consulted.
    bool createProjectFromTemplate(QString &target, ProjectElement *solution, ProjectElement *project,
                                   const QStringList &configurations, const QString &kind) override;
    // The text and an empty line on standard output.
    void reportMessage(const QString &text) override;
    QString getTemplateName() override { return commandTemplate; }

    // The values of "-template" and "-target".
    QString commandTemplate;
    QString commandTarget;

    // The search path of the project templates, as the project system is given it.
    static const QString templatesSearchPath;
};
