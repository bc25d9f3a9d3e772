#pragma once
// The GUI builder's string table: texts of the message scheme and keys of the key scheme, keyed by
// an item name, "." and a tag. Property classes, actions and dialogs read their texts from it.
#include <QMap>
#include <QString>

class CorvelXml;
class QDomElement;
class SystemMacros;
class XmlPP;

class GUIStringTable
{
public:
    QString lookupString(const QString &key) const { return table.value(key); }
    void insert(const QString &key, const QString &text) { table.insert(key, text); }
    const QMap<QString, QString> &entries() const { return table; }

    // Loads the definition file into the builder's preprocessor, merges the configuration document
    // into it and stores the first message scheme, its texts with $(CORVEL_NAME) and $(OWNER) expanded
    // and every other reference as written.
    // False, with the table untouched, when the file cannot be read or does not parse.
    bool loadGuiFile(XmlPP &preprocessor, const QString &fileName, CorvelXml *configuration);
    // Stores the first key scheme of a key-binding file as written.
    bool loadKeyboardFile(SystemMacros *macros, const QString &fileName);

    // Each "item" child of the scheme stores its child elements' texts, through `expand` when given.
    void addSchemeItems(const QDomElement &scheme, const SystemMacros *expand);

private:
    QMap<QString, QString> table;
};
