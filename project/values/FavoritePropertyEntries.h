#pragma once
// The lines a project explorer's context menu shows for the user's favourite properties of an element
// in one configuration: "short text: value", cut to 40 characters and "..." past 42.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class ProjectElement;
class PropertyValue;
class PropertyValueList;
class StandardProjectSystem;

// One menu line and the value its editor changes.
struct FavoritePropertyEntry
{
    QString text;
    // The whole value when the text was cut; empty otherwise.
    QString whatsThis;
    PropertyValue *value;
};

class FavoritePropertyEntries
{
public:
    // Only the properties the configuration element of that name sets; a class that is not configurable is
    // offered for "Common" only.
    FavoritePropertyEntries(StandardProjectSystem *system, ProjectElement *element, const QString &configuration,
                            const QStringList &favorites);
    ~FavoritePropertyEntries();

    std::vector<FavoritePropertyEntry> entries;

private:
    std::unique_ptr<PropertyValueList> values;
};
