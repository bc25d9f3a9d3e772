// The options of the maker system's front-end commands that a driver would otherwise add: include
// directories, predefined and user macros, the dependency file; the generic and additional options;
// and the choice between the front-end and the driver form.
#include "TaviskGCCProjectSystem.h"
#include "CommandFragments.h"
#include "PlatformProjectSystem.h"

namespace {
const QString kYes = QStringLiteral("Yes");
}

// The options come in a fixed order: standard directories off, include directories, macros,
// dependency file. An empty dependencyTarget ends the list before the dependency part, which is
// how the syntax check and preprocessorOptions ask for plain preprocessing options.
void TaviskGCCProjectSystem::appendPreprocessorOptions(bool useGCC, ProjectElement *element,
                                                       const QString &configuration, int kind,
                                                       const QString &dependencyTarget, QStringList &options,
                                                       bool absoluteDependencyPath, bool keepDependencyDirectory)
{
    // The front end's own directories are switched off, so system headers are found just where
    // appendIncludeDirectories points. GCC does this with one option, Clang's front end takes two.
    if (useGCC)
        options << QStringLiteral("-nostdinc");
    else
        options << QStringLiteral("-nostdsysteminc") << QStringLiteral("-nobuiltininc");
    appendIncludeDirectories(element, configuration, kind, options);
    const QString wcharSize = getPropertyValue(element, gccWcharSize, configuration);
    // Any other value adds nothing and leaves the width to the compiler. These two macros are
    // passed even when "-undef" follows.
    if (wcharSize == QLatin1String("16-Bit"))
        options << QStringLiteral("-D__SHORT_WCHAR") << QStringLiteral("-D__SIZEOF_WCHAR_T=2");
    else if (wcharSize == QLatin1String("32-Bit"))
        options << QStringLiteral("-D__SIZEOF_WCHAR_T=4");
    // "Yes" drops the version macros and the property group defines together with the predefined
    // ones; the user macros below are still added.
    if (namedPropertyValue(element, "c_undefine_all_preprocessor_definitions", configuration) == kYes) {
        options << QStringLiteral("-undef");
    } else {
        platformProjectSystem(element, configuration)->predefinedMacros(element, configuration, options);
        appendVersionMacros(this, options);
        if (namedPropertyValue(element, "add_property_group_includes_defines", configuration) == kYes)
            addPropertyGroupDefines(element, configuration, options);
    }
    // "-D" and "-U" take effect in command-line order, so a user macro placed here can redefine or
    // undefine one from above.
    appendUserMacros(element, configuration, kind, options);
    const QString dependencies = namedPropertyValue(element, "build_generate_dependency_file", configuration);
    if (dependencyTarget.isEmpty() || dependencies == QLatin1String("No"))
        return;
    // The last argument is the negation of keepDependencyDirectory.
    const QString path =
        dependencyFileName(element, configuration, dependencyTarget, absoluteDependencyPath, !keepDependencyDirectory);
    if (!useGCC) {
        options << QStringLiteral("-dependency-file") << path;
        if (dependencies == kYes)
            options << QStringLiteral("-sys-header-deps");
        options << QStringLiteral("-MT") << QString(dependencyTarget).replace(QLatin1Char(' '), QStringLiteral("\\ "));
    } else {
        options << (dependencies == QLatin1String("User Header Files Only") ? QStringLiteral("-MMD")
                                                                            : QStringLiteral("-MD"))
                << path << QStringLiteral("-MQ") << dependencyTarget;
    }
}

// The external GCC and the driver form take the base class's options, as a driver does not read
// the front end's spelling. The remaining case is GCC's own front end, hence the fixed true.
void TaviskGCCProjectSystem::addPreprocessorOptions(ProjectElement *element, const QString &configuration, int kind,
                                                    const QString &dependencyTarget, QStringList &options,
                                                    bool keepDirectory)
{
    if (usesExternalGcc(element, configuration) || usesCompilerDriver(element, configuration))
        GCCProjectSystem::addPreprocessorOptions(element, configuration, kind, dependencyTarget, options,
                                                 keepDirectory);
    else
        appendPreprocessorOptions(true, element, configuration, kind, dependencyTarget, options, false,
                                  keepDirectory);
}

QStringList TaviskGCCProjectSystem::preprocessorOptions(ProjectElement *element, const QString &configuration)
{
    QStringList options;
    appendPreprocessorOptions(true, element, configuration, buildActionFor(element, configuration, 0), QString(),
                              options, false, false);
    return options;
}

// Generic options are chosen by compiler name and come first, the additional pairs after them.
void TaviskGCCProjectSystem::appendAdditionalOptions(bool useGCC, ProjectElement *element,
                                                     const QString &configuration, int kind, QStringList &options,
                                                     Builder *builder)
{
    appendGenericOptions(element, configuration, kind, useGCC ? QStringLiteral("gcc") : QStringLiteral("clang"),
                         options);
    appendAdditionalOptionPairs(element, configuration, kind, options, builder);
}
