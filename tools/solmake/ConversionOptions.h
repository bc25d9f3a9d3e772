#pragma once
// The settings of one solmake run, read from its command line: the command, the inputs, the
// templates and what the converters add to or filter out of the projects they make.
#include <QString>
#include <QStringList>

struct ConversionOptions {
    enum Command { Eclipse, Uvision, Iar };

    // The words after the command; throws HException for an unknown option or a missing value.
    void parseArguments(const QStringList &words);
    static void printUsage();
    // At least one pattern of the list matches the whole text.
    static bool isFilteredOut(const QStringList &filters, const QString &text);

    Command command = Uvision;
    QStringList inputs;
    QString templatesPath = QStringLiteral("$(CorvelDir)/targets/$(PROJECT_TEMPLATE_FILE:project_templates).xml;"
                                           "$(TargetsDir)/*/project_templates*.xml;"
                                           "$(TargetsDir)/*/*/project_templates*.xml");
    QString executableTemplate;
    QString libraryTemplate;
    bool expandTemplates = false;
    QStringList extraDefinitions;
    QStringList extraIncludePaths;
    QStringList extraProperties;
    QStringList fileFilters;
    QStringList definitionFilters;
    // Set by the Eclipse converter and kept from one input to the next.
    QString microcontroller;
};
