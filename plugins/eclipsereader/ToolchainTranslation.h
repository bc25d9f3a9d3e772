#pragma once
// What the Eclipse toolchain translators share: the walk over a toolChain element, the ways they
// add to their output texts, flag options and the resolution of libraries against search paths.
#include <QDomElement>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

namespace ToolchainTranslation {
using OptionFunction = std::function<void(const QDomElement &option)>;
using ToolOptionFunction = std::function<void(const QString &tool, const QDomElement &option)>;
using ToolFunction = std::function<void(const QString &tool)>;

// The direct children of toolChain in document order: options to the first function, each direct
// option of a tool to the second, and the tool itself to the third once its options are done.
void walk(const QDomElement &toolChain, const OptionFunction &toolchainOption, const ToolOptionFunction &toolOption,
          const ToolFunction &toolDone = ToolFunction());

QString value(const QDomElement &option);
QString superClass(const QDomElement &option);
QStringList listValues(const QDomElement &option);
bool endsWithAny(const QString &text, std::initializer_list<const char *> endings);

// On when the value, lower-cased, is "true".
bool flag(const QDomElement &option);
// ";" first when the output already holds something.
void appendEntry(QString &output, const QString &entry);
// The text of each flag that is on, in the order given.
void appendFlags(QString &linkerOptions, std::initializer_list<std::pair<bool, const char *>> flags);
// Other objects as the GNU translators keep them: project-relative, joined with ";".
void appendOtherObjects(const QStringList &values, QString &linkerFiles);
// Each library found under a search path of the project's folder, once per path that holds it;
// the lists start empty again afterwards.
void resolveLibraries(const QString &projectDirectory, QStringList &searchPaths, QStringList &libraries,
                      QString &linkerFiles);
} // namespace ToolchainTranslation
