#pragma once
// A package archive (".duq" support packages, ".dur" packaged solutions): a flat list of named
// members in one compressed content stream. Reads, edits, writes and extracts such files; member
// names that would lead out of an extraction folder are refused.
#include "PackageArchiveFile.h"
#include "PackageExtractionRules.h"

#include <QHash>
#include <QObject>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

class PackageArchiveIOFileInterface;
class PackageExtractionRun;

struct PackageArchiveData {
    virtual ~PackageArchiveData();

    QString fileName;
    std::unique_ptr<PackageArchiveIOFileInterface> stream;
    std::vector<std::unique_ptr<PackageArchiveFile>> files;
    // Sorted by name; built only when asked for at opening.
    std::vector<PackageArchiveFile *> index;
    // Without that index, the first member of each name: made on the first look-up after the list
    // changed in a way it cannot follow, so adding members one by one stays linear.
    QHash<QString, PackageArchiveFile *> firstByName;
    bool firstByNameBuilt = false;
    int version = 1;
    int compression = 0;
    bool dereferenceSymbolicLinks = true;
    // What single extractions are checked against, made for one folder at the first of them and
    // forgotten when the members change.
    std::unique_ptr<PackageExtractionRules> rules;
    QString rulesDirectory;
    // The process's file creation mask, once an extraction asked for it.
    int creationMask = -1;
    // The extraction of many members under way, which single extractions below its folder belong to.
    PackageExtractionRun *run = nullptr;
};

class PackageArchive : public QObject
{
public:
    explicit PackageArchive(const QString &fileName = QString());
    ~PackageArchive() override;

    void open(const QString &path, unsigned startOffset = 0, bool buildIndex = false);
    void reopen(unsigned startOffset = 0, bool buildIndex = false);
    static bool isPackageArchive(const QString &path);
    PackageArchiveIOFileInterface *openStream(const QString &path, unsigned startOffset, int &version,
                                              quint32 &count);
    void clear();

    void save(const QString &path, int level);
    void save(int level);

    PackageArchiveFile *addFile(const QString &diskPath, const QString &memberName);
    PackageArchiveFile *addFile(const QString &diskPath);
    PackageArchiveFile *addData(const QByteArray &bytes, const QDateTime &time, quint32 mode, const QString &name,
                                bool atFront);
    bool removeFile(const QString &name);
    bool removeFile(PackageArchiveFile *member);

    void setFileName(const QString &name) { d->fileName = name; }
    const QString &fileName() const { return d->fileName; }
    const std::vector<std::unique_ptr<PackageArchiveFile>> &files() const { return d->files; }
    void setVersion(int version) { d->version = version; }
    int version() const { return d->version; }
    void setCompression(int compression) { d->compression = compression; }
    int compression() const { return d->compression; }
    void setDereferenceSymbolicLinks(bool on) { d->dereferenceSymbolicLinks = on; }
    bool dereferenceSymbolicLinks() const { return d->dereferenceSymbolicLinks; }

    PackageArchiveFile *findFile(const QString &name) const;
    PackageArchiveFile *findFirstMatching(const QString &pattern) const;
    std::vector<PackageArchiveFile *> findMatching(const QString &pattern) const;
    PackageArchiveFile *findPackageDescription() const;
    QByteArray fileContents(const PackageArchiveFile *member) const;
    QByteArray fileContents(const QString &name) const;
    // Hands the member's bytes to `sink` piece by piece, however large the member; returns how many.
    using ContentSink = std::function<void(const char *bytes, int length)>;
    qint64 readContents(const PackageArchiveFile *member, const ContentSink &sink) const;
    // The largest member and content stream the format's 32-bit sizes and positions can describe.
    static const qint64 formatLimit = 0xFFFFFFFFll;
    // The largest member fileContents holds in one buffer; larger ones are only read piece by piece.
    static const qint64 heldLimit;

    void extractFile(const PackageArchiveFile *member, const QString &destination, bool overwrite) const;
    void extractFileToDirectory(const PackageArchiveFile *member, const QString &directory, bool overwrite) const;
    void extractAll(const QString &directory, bool overwrite) const;
    // The same, calling `announce` with each member before it is extracted.
    using MemberCall = std::function<void(const PackageArchiveFile &)>;
    void extractAll(const QString &directory, bool overwrite, const MemberCall &announce) const;
    void extractMarked(const QString &directory, bool overwrite) const;
    // Refuses, before anything is written, a member (or a marked one) that would land outside the
    // folder or through a link, a link leading out or through another link, and a name the archive
    // holds twice.
    void checkAllExtractable(const QString &directory, bool markedOnly) const;
    // The rules for the members `taken` accepts (every member without it) below the folder.
    PackageExtractionRules extractionRules(const QString &directory, bool diskFolderLinks,
                                           const std::function<bool(const PackageArchiveFile &)> &taken = {}) const;

    // Writes to standard output how the two differ (version, compression, members only in one,
    // contents, and on request times and modes, with the changed lines in normal diff form) and
    // returns 0; `reported`, when given, receives the number of difference lines written.
    static int compare(const PackageArchive &first, const PackageArchive &second, bool showDifferences,
                       bool compareTimes, bool compareAttributes, int *reported = nullptr);

    // A relative name without ".." components, so that it stays below any folder.
    static bool isSafeMemberName(const QString &name);
    // Refuses, naming it, a member that is neither a plain file nor a symbolic link (a device, a
    // named pipe, a socket, a folder): no extraction could write it as what it claims to be.
    static void checkExtractableKind(const PackageArchiveFile &member);

protected:
    virtual PackageArchiveIOFileInterface *createInputFile(int compression, FILE *file);
    virtual PackageArchiveIOFileInterface *createOutputFile(int compression, FILE *file, int level);
    virtual void writeUserHeader(FILE *file);
    virtual void readUserHeader(FILE *file);

private:
    void append(std::unique_ptr<PackageArchiveFile> member, bool buildIndex);
    void checkExtractable(const PackageArchiveFile *member, const QString &directory) const;
    // Extracts the members (every one, or the marked ones) in list order as one run.
    void extractMembers(const QString &directory, bool overwrite, bool markedOnly, const MemberCall &announce) const;
    // `makeFolders` makes the destination's missing folders.
    void extractFile(const PackageArchiveFile *member, const QString &destination, bool overwrite,
                     const std::function<void()> &makeFolders) const;
    // The rules for every member below the folder, made once for as long as the members and the
    // folder stay the same.
    const PackageExtractionRules &rulesFor(const QString &directory) const;
    // The permission bits an extracted file gets: the member's, never set-user or set-group ID.
    quint32 extractedMode(const PackageArchiveFile &member) const;
    quint32 creationMask() const;
    // The index and the extraction rules no longer describe the members.
    void membersChanged();
    // Refuses a count the file is too small to hold records for, before any is read.
    void checkCount(const QString &path, unsigned startOffset, quint32 count) const;
    // Up to `length` bytes of the member from `position` on; fewer only at its end.
    int readPart(const PackageArchiveFile *member, qint64 position, char *buffer, int length) const;
    // A disk file is read up to one byte past `expected` (when not negative), enough to see it grew.
    qint64 copyContents(const PackageArchiveFile *member, qint64 expected, const ContentSink &sink) const;
    void noteNewName(PackageArchiveFile *member);

    std::unique_ptr<PackageArchiveData> d;
};
