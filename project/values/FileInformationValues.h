#pragma once
// The information rows a file shows beside its options: its path and its creation and
// modification times, read-only values of the project system's file-information classes.
class Path;
class ProjectSystem;
class PropertyClass;
class PropertyValueList;
class QString;

// A read-only row of a fixed text; nothing when the class is missing.
void appendInformationRow(PropertyValueList *list, PropertyClass *propertyClass, const QString &text);
// The creation and modification times of the file at the path.
void appendFileTimeRows(PropertyValueList *list, const ProjectSystem &system, const QString &path);
// A new list (it deletes its values) with the normalised path and the two times; the caller deletes it.
PropertyValueList *fileInformationValues(const ProjectSystem &system, const Path &file);
