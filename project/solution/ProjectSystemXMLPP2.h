#pragma once
// The preprocessor document of one solution file: every element it makes is a solution node,
// and its faults are kept for the loader to report.
#include "XMLPP2.h"

class ProjectLoadProgressInterface;
class StandardProjectSystem;

class ProjectSystemXMLPP2 : public XMLPP2
{
public:
    ProjectSystemXMLPP2(StandardProjectSystem *projectSystem, ProjectLoadProgressInterface *progress);

    XMLElement *createElement(const char *tag) override;
    // The first fault fails the load; later ones go to the progress messages.
    void reportError(const QString &message) override;

    QString firstError;

private:
    StandardProjectSystem *projectSystem;
    ProjectLoadProgressInterface *progress;
};
