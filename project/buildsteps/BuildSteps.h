#pragma once
// The steps of the step generator by build action; each yields whether it produced new output.
#include <QString>

struct BuildStepContext;

bool compileStep(BuildStepContext &step, int action);
bool linkStep(BuildStepContext &step);
bool archiveStep(BuildStepContext &step);
bool combineStep(BuildStepContext &step);
bool externalProjectStep(BuildStepContext &step);
bool stageFileStep(BuildStepContext &step);
bool stageProjectStep(BuildStepContext &step);
// Runs "fileremove -fr" on the intermediate directory when the project asks for it, refusing any
// directory whose removal would take the project, the solution or sources with it.
void deleteIntermediateDirectory(BuildStepContext &step, const QString &output);
// "modeset" on a staged or combined file as the property asks ("Don't": nothing).
void setReadOnlyAfterStep(BuildStepContext &step, const char *property, const QString &directory,
                          const QString &file);
