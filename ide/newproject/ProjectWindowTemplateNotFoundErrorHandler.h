#pragma once
// The IDE's answer when a project of a solution being loaded names no template: the user picks one,
// once for every such project of the load when "use for all" stays checked.
#include <project/templates/ProjectTemplates.h>

#include <QString>
#include <functional>

class ProjectTemplateChooserDialog;

class ProjectWindowTemplateNotFoundErrorHandler : public TemplateNotFoundErrorHandler
{
public:
    ~ProjectWindowTemplateNotFoundErrorHandler() override;
    bool chooseTemplate(ProjectTemplates *templates, const QString &projectName, QString &templateName) override;

    // Runs the chooser; the dialog's exec by default, tests answer it themselves.
    static std::function<int(ProjectTemplateChooserDialog &)> runChooser;

private:
    QString remembered;
    bool useForAll = false;
};
