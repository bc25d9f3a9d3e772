#include "BuildOutputFileNamePropertyClass.h"

BuildOutputFileNamePropertyClass::BuildOutputFileNamePropertyClass()
    : PropertyClass(QStringLiteral("build_output_file_name"), PropertyType::FileName, QStringLiteral("General"),
                    QString(), QString(), QString(), QString(), -225)
{
}
