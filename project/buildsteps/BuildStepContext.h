#pragma once
// The state one call of the step generator shares between its steps: the element, the builder and
// idler, the request flags, the project directory and whether the element is forced, with the
// groups, property values, command lines and up-to-date tests every step is made of.
#include "BuildFlags.h"
#include "MacroMaps.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class Builder;
class Idler;
class ProjectElement;
class StandardProjectSystem;

// The macros a step sets for its commands; a list macro standing alone as a word gives one word per item.
struct StepMacros
{
    MacroMap texts;
    QMap<QString, QStringList> lists;
    void setList(const QString &name, const QStringList &items) { lists.insert(name, items); }
    void set(const QString &name, const QString &text) { texts.insert(name, text); }
    // "TargetPath" and "RelTargetPath".
    static StepMacros target(const QString &path, const QString &relative);
};

// Each file in double quotes, joined with single blanks.
QString quotedList(const QStringList &files);

struct BuildStepContext
{
    StandardProjectSystem *system;
    ProjectElement *element;
    QString configuration;
    Builder *builder;
    Idler *idler;
    BuildFlags flags;
    QString projectDirectory;
    bool force = false;

    bool quiet() const { return flags & BuildFlag::Quiet; }
    bool clean() const { return flags & BuildFlag::Clean; }
    bool noBuild() const { return flags & BuildFlag::NoBuild; }
    QString name() const;
    void begin(const QString &text);
    void end();
    void stepDone();
    // The step reached (stepDone) and the output its action makes, relative to the project directory.
    QString reachOutput(int action);

    QString value(const char *property);
    QString expanded(const char *property);
    QStringList valueList(const char *property);
    // The expanded value below the project directory unless it is absolute.
    QString projectPath(const QString &path) const;

    // The property's command: cut into parts at the separator (none: one part), each part into words,
    // and only then each word expanded, so no value can add commands or words of its own.
    QList<QStringList> commandParts(const char *property, const QString &separator, const StepMacros &macros);
    // Runs each part; the number of parts run.
    int runParts(const QList<QStringList> &parts, const QString &workingDirectory, const QString &outputFile);
    // A user command in a group of its own when it has any part: the number of parts run.
    int runUserStep(const QString &title, const char *property, const QString &separator, const StepMacros &macros,
                    const char *directoryProperty, bool createDirectory, const QString &outputFile);
    // The expanded working-directory property below the project directory (the project directory
    // itself when empty), created when asked.
    QString workingDirectory(const char *property, bool create);

    // The up-to-date tests below the project directory, quiet when the request is.
    bool targetExists(const QString &relative, QString &fullPath, qint64 &time, bool requireNonEmpty);
    bool dependenciesUpToDate(const QString &target, qint64 time, const QStringList &inputs);
    // No change record and no edit of the solution file since the target (a full path) was built;
    // a link or an archive also compares the inputs it was built from.
    bool optionsUnchanged(const QString &target, qint64 time, int action, const QStringList &inputs = {});
    // Notes the options (and inputs) a build of the target begins with.
    void recordOptions(const QString &target, int action, const QStringList &inputs = {});
    // Every choice option of the step holds one of its choices; each that does not is an error
    // naming the property, its value and the choices.
    bool choiceValuesKnown(int action);
    // Whether the step goes on to build the target (a full path): not when only cleaning or when a
    // choice value is unknown; when it does, the options it begins with are recorded.
    bool proceedsToBuild(const QString &target, int action, const QStringList &inputs = {});
    void reportUpToDate(const QString &relative, const char *end = "' is up to date");
    // The test inside a "Checking" group (none when quiet), reporting an up-to-date target.
    template <typename Test>
    bool checked(const QString &relative, Test test, const char *end = "' is up to date")
    {
        if (!quiet())
            begin(QStringLiteral("Checking '") + name() + QLatin1Char('\''));
        const bool upToDate = test();
        if (upToDate)
            reportUpToDate(relative, end);
        if (!quiet())
            this->end();
        return upToDate;
    }
};
