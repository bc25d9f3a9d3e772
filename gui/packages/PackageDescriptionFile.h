/*
 * Holds a DOM document and a handle to the element whose attributes the accessors read and write.
 * The element is looked up on first use and remembered, which is why the getters are not const;
 * setDocument, load and loadFromArchive make the next access look again. A caller can instead give
 * the element itself, through the constructor or setPackageElement, and it stays in use until the
 * document is replaced. save writes the document, so attribute changes are saved only when the
 * element belongs to that document.
 */
#pragma once
// The XML description of one support package ("*_package.xml"): reads and writes the attributes of
// its first "package" element, loaded from a file or an archive member and saved with an indent of 2.
#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QStringList>

class PackageArchive;
class PackageArchiveFile;

class PackageDescriptionFile
{
public:
    PackageDescriptionFile();
    explicit PackageDescriptionFile(const QDomElement &element);
    virtual ~PackageDescriptionFile();

    // Changes made through this reference do not clear `looked`, so an element already found stays
    // in use.
    QDomDocument &document() { return doc; }
    void setDocument(const QDomDocument &document);
    QDomElement packageElement();
    void setPackageElement(const QDomElement &element);

    QString name() { return attribute("name"); }
    void setName(const QString &value) { setAttribute("name", value); }
    QString title() { return attribute("title"); }
    void setTitle(const QString &value) { setAttribute("title", value); }
    QString description() { return attribute("description"); }
    void setDescription(const QString &value) { setAttribute("description", value); }
    QString author() { return attribute("author"); }
    QString type() { return attribute("type"); }
    QString version() { return attribute("version"); }
    QString base() { return attribute("base"); }
    void setBase(const QString &value) { setAttribute("base", value); }
    QStringList dependencies();
    void setDependencies(const QStringList &names);
    QString fileType() { return attribute("filetype"); }
    void setFileType(const QString &value) { setAttribute("filetype", value); }
    QString installationDirectory() { return attribute("installation_directory"); }
    void setInstallationDirectory(const QString &value) { setAttribute("installation_directory", value); }
    QString installationDirectoryPrompt() { return attribute("installation_directory_prompt"); }
    QString installationDirectoryGlobalMacroName() { return attribute("installation_directory_global_macro_name"); }
    QString buildVersion() { return attribute("build_version"); }
    QDateTime date();
    void setDate(const QDateTime &value);
    QString halvaneVersions() { return attribute("halvane_versions"); }

    // All three throw HException naming the file or member.
    void load(const QString &path);
    void loadFromArchive(PackageArchive &archive, const PackageArchiveFile *member = nullptr);
    void save(const QString &path, bool overwrite);

private:
    QString attribute(const char *key);
    void setAttribute(const char *key, const QString &value);

    QDomDocument doc;
    QDomElement element;
    // Tells a search that found nothing from one not made yet, which a null `element` alone could
    // not.
    bool looked = false;
};

QString elementHalvaneVersions(const QDomElement &element);
// The attribute's ";"-separated list, empty parts dropped.
QStringList elementList(const QDomElement &element, const char *attribute);
