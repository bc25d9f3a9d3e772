#include "PreprocessCopy.h"

#include "SystemMacros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <QVector>

namespace {
// Include files below the command-line file; one more nesting level fails.
constexpr int kMaxIncludeDepth = 65;
// A value that keeps growing through its own name ends after this many passes.
constexpr int kMaxExpansionPasses = 64;

QString expanded(const QString &line, const MacroMap &macros)
{
    static SystemMacros table;
    QString text = line;
    for (int pass = 0; pass < kMaxExpansionPasses; ++pass) {
        const QString next = table.replaceMacros(macros, text, false, false);
        if (next == text)
            break;
        text = next;
    }
    return text;
}

// The restored working directory on every way out of an include.
class WorkingDirectory
{
public:
    WorkingDirectory() : saved(QDir::currentPath()) {}
    ~WorkingDirectory() { QDir::setCurrent(saved); }

private:
    QString saved;
};

bool includeLine(const QString &simplified, QString &name)
{
    if (!simplified.startsWith(QLatin1String("#include \"")))
        return false;
    const int end = simplified.indexOf(QLatin1Char('"'), 10);
    if (end < 0)
        return false;
    name = simplified.mid(10, end - 10);
    return true;
}
}

void preprocessCopy(QTextStream &in, QTextStream &out, const MacroMap &macros, bool expandMacros, bool includes,
                    bool preprocess, int depth)
{
    QVector<bool> conditions;
    bool active = true;
    const bool directives = includes || preprocess;
    // Lines end at LF, an optional CR before it included; a CR anywhere else is text.
    QStringList lines = in.readAll().split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (directives) {
            const QString simplified = line.simplified();
            QString name;
            if (active && includeLine(simplified, name)) {
                if (depth == kMaxIncludeDepth)
                    throw IncludeFailure("filecopy failed: #include recursion depth exceeded");
                const WorkingDirectory restore;
                const QFileInfo info(name);
                // A folder that is not there leaves the working directory as it was, where a file
                // of the same bare name must not be taken instead.
                QFile file(info.fileName());
                if (!QDir::setCurrent(info.absolutePath()) || !file.open(QIODevice::ReadOnly))
                    throw IncludeFailure(("filecopy failed: can't read from \"" + name + "\"").toLocal8Bit().toStdString());
                QTextStream included(&file);
                preprocessCopy(included, out, macros, expandMacros, includes, preprocess, depth + 1);
                continue;
            }
            if (preprocess) {
                if (simplified.startsWith(QLatin1String("#ifdef ")) || simplified.startsWith(QLatin1String("#ifndef "))) {
                    const bool negated = simplified.startsWith(QLatin1String("#ifndef "));
                    conditions.append(active);
                    if (active)
                        active = macros.contains(simplified.mid(negated ? 8 : 7)) != negated;
                    continue;
                }
                if (simplified == QLatin1String("#else")) {
                    if (!conditions.isEmpty() && conditions.last())
                        active = !active;
                    continue;
                }
                if (simplified == QLatin1String("#endif")) {
                    if (!conditions.isEmpty())
                        active = conditions.takeLast();
                    continue;
                }
            }
        }
        if (active)
            out << (expandMacros ? expanded(line, macros) : line) << '\n';
    }
}
