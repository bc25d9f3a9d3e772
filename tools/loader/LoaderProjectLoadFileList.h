#pragma once
// The loader's load-file list: files named on the command line take the type chosen with -filetype.
#include "target/loadfiles/ProjectLoadFileList.h"

class System;

class LoaderProjectLoadFileList : public ProjectLoadFileList
{
public:
    LoaderProjectLoadFileList(System *system, LoadFileFactory *factory, StandardProjectSystem *projectSystem);

    QString defaultLoadFileType() override;

private:
    System *system;
};
