#pragma once
// The preprocessor document of one solution file: every element it makes is a solution node,
// and its faults go to the progress report of the load.
#include "XMLPP2.h"

class ProjectLoadProgressInterface;
class StandardProjectSystem;

class ProjectSystemXMLPP2 : public XMLPP2
{
public:
    ProjectSystemXMLPP2(StandardProjectSystem *projectSystem, ProjectLoadProgressInterface *progress);

    XMLElement *createElement(const char *tag) override;
    // The preprocessor's faults are the load's messages; only a file that cannot be read fails it.
    void reportError(const QString &message) override;

private:
    StandardProjectSystem *projectSystem;
    ProjectLoadProgressInterface *progress;
};
