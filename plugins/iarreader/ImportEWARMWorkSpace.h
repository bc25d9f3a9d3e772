#pragma once
// Imports an IAR workspace (".eww"), one project per member; a project file alone is one project.
#include "ImportEWARM.h"

class ImportEWARMWorkSpace : public ImportEWARM
{
public:
    using ImportEWARM::ImportEWARM;

    QString importProject(const QString &fileName, QString &error) override;
};
