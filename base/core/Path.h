#pragma once
// The suite's path value: implicitly shared, compared by its normalised text, "/" the only separator.
// File-system questions go through a QFileInfo cached per shared record.
#include <QList>
#include <QMetaType>
#include <QString>
#include <string>
#include <vector>

class QDateTime;
class QDir;
class QFileInfo;
class QStringList;

class Path
{
public:
    Path();
    Path(const char *text);
    Path(const std::string &text);
    Path(const QString &text);
    Path(const Path &other);
    Path &operator=(const Path &other);
    ~Path();

    void setPath(const QString &text);
    void setPath(const char *text);
    void setPath(const std::string &text);

    // The text as given, before normalising: a path made from "." is not empty.
    bool isEmpty() const;
    QString toString() const;

    Path &operator+=(const QString &text);
    Path operator+(const QString &text) const;
    bool operator==(const Path &other) const;
    bool operator!=(const Path &other) const;
    bool operator<(const Path &other) const;
    bool endsWith(const Path &other) const;
    // Paths need no adjusting on this platform; kept for callers that take over a path.
    void platformAdjust() {}

    const QFileInfo &fileInfo() const;
    void refresh() const;
    bool exists() const;
    bool isWritable() const;
    bool isReadable() const;
    QDateTime created() const;
    QDateTime lastModified() const;
    QDateTime lastRead() const;
    qint64 size() const;
    bool isRelative() const;
    bool isDirectory() const;
    QString filePath() const;
    QString fileName() const;
    QString absoluteFilePath() const;
    QString baseName(bool complete) const;
    QString suffix(bool complete) const;
    QString directoryPath(bool absolute) const;
    QDir directory(bool absolute) const;
    QStringList split(bool absolute) const;
    QStringList splitDirectory(bool absolute) const;

    static void normalise(QString &text);
    static QString normalised(const QString &text);
    static bool samePathText(const QString &a, const QString &b);
    static bool isSeparator(QChar c);
    static bool relativePath(const QString &baseDirectory, const QString &targetDirectory, QString &result);
    static bool relativePathTo(const QString &baseDirectory, const QString &file, QString &result);
    static QString relativeOrAbsolutePath(const QString &baseDirectory, const QString &file);
    static void makeParentDirectory(const QString &file);
    static void expandWildcards(const Path &pattern, QList<Path> &result);
    static void insertSorted(std::vector<Path> &paths, const Path &path);
    static bool containsSorted(const std::vector<Path> &paths, const Path &path);

private:
    struct Data;
    static Path fromNormalised(const QString &text);
    static void expandWildcards(const QString &pattern, QList<Path> &result, int start);
    void detach();
    void release();

    Data *d;
};

Q_DECLARE_METATYPE(Path)

// Hashes the normalised text, so equal paths land together in QHash and QSet.
uint qHash(const Path &path, uint seed = 0);

namespace QTx {
// Backslashes become "/" and one trailing "/" goes.
void toForwardSlashes(QString &text);
QString forwardSlashPath(const QString &text, bool makeAbsolute);
// The real path with links resolved; the text itself when it cannot be resolved.
QString canonicalPath(const QString &text);
QString separatorText();
QString nativeSeparatorText();
}

// Shortens a path for menus and titles to about `width` characters. Mode 1 gives "name - directory".
QString abbreviatePath(const QString &path, int mode, int width);
