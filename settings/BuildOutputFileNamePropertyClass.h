#pragma once
// The project option "build_output_file_name"; the project system fills its texts for an
// executable or a library project (makeBuildOutputFileName, makeLibraryOutputFileName).
#include "PropertyClass.h"

class BuildOutputFileNamePropertyClass : public PropertyClass
{
public:
    BuildOutputFileNamePropertyClass();
};
