#pragma once
// Registers consecutive rows of a target property table with a project system, as the target
// kinds that use them do; a row already registered there is left alone.
#include <QString>
#include <vector>

class ProjectSystem;
class PropertyClass;

// Architecture codes of a registration: every project, or ARM projects only.
enum TargetPropertyArchitecture { AnyArchitecture = 0, ARMArchitecture = 8 };

void registerPropertyRun(ProjectSystem *system, const std::vector<PropertyClass *> &rows, int first, int count,
                         bool listed, int architecture);
// The row of a table with this key; the table must hold it.
PropertyClass *propertyRow(const std::vector<PropertyClass *> &rows, const char *key);
// A row of the plain form; a Boolean row given an empty default defaults to "No".
PropertyClass *plainPropertyRow(const char *key, int type, const QString &page, const QString &group,
                                const char *name, const char *help, const char *value, int order);
