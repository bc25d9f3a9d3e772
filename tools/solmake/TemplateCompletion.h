#pragma once
// What the expansion of a converted solution's templates leaves to be done: the files the
// templates name that are not there.
#include <QMap>
#include <QString>

class MyProjectSystem;
class ProjectElement;

// The template each project of the solution names, by project name.
QMap<QString, QString> projectTemplateNames(ProjectElement *solution);
// For each expanded project, each template file that is not there: a memory map or section
// placement the build still reads is written from the template's text, and said; a sample
// source, which the converted project's own take the place of, and a layout file the project no
// longer reads are dropped.
void completeTemplateFiles(MyProjectSystem &system, ProjectElement *solution,
                           const QMap<QString, QString> &templateNames);
