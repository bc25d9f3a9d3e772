#pragma once
// The IDE's source-control layer as far as the start-up goes: the providers it can offer, read from
// the installation's "bin/scproviders.xml", each with the settings it adds to the options.
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class EnvironmentPropertyValue;
class PropertyClass;

// One provider of the list: its plug-in, its word for a repository and its options.
struct SourceControlProvider
{
    SourceControlProvider();
    ~SourceControlProvider();

    QString name;
    // The plug-in's file name, with macros, relative to the installation's "bin" folder.
    QString dll;
    QString repositoryName;
    QString browse;
    // On the "Source Control" options page, in file order.
    QList<EnvironmentPropertyValue *> properties;

private:
    friend class SourceCodeControlSystem;
    std::vector<std::unique_ptr<PropertyClass>> classes;
    std::vector<std::unique_ptr<EnvironmentPropertyValue>> values;
};

class SourceCodeControlSystem
{
public:
    SourceCodeControlSystem();
    ~SourceCodeControlSystem();
    SourceCodeControlSystem(const SourceCodeControlSystem &) = delete;
    SourceCodeControlSystem &operator=(const SourceCodeControlSystem &) = delete;

    // The one the IDE's start-up fills.
    static SourceCodeControlSystem &instance();

    // Appends the providers of the installation's list; a missing or unreadable list adds none.
    void loadProviders();
    const std::vector<std::unique_ptr<SourceControlProvider>> &providers() const { return list; }
    int providerCount() const { return int(list.size()); }

private:
    std::vector<std::unique_ptr<SourceControlProvider>> list;
};
