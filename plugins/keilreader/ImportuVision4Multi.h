#pragma once
// Imports a uVision multi-project workspace, one project per member; other files are single projects.
#include "ImportuVision4.h"

class ImportuVision4Multi : public ImportuVision4
{
public:
    using ImportuVision4::ImportuVision4;

    QString importProject(const QString &fileName, QString &error) override;
};
