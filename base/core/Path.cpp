#include "Path.h"

#include "DirectoryCreation.h"
#include "FileObservations.h"
#include "StringHelpers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QVarLengthArray>
#include <QtGlobal>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace {
const QChar separator = QLatin1Char('/');
}

// Shared by every copy; a plain counter because paths stay on one thread.
struct Path::Data
{
    explicit Data(const QString &t, bool n = false) : text(t), normalised(n) {}
    int refcount = 1;
    QString text;
    bool normalised;
    std::unique_ptr<QFileInfo> info;
};

Path::Path() : d(new Data(QString())) {}
Path::Path(const char *text) : d(new Data(QString::fromLocal8Bit(text))) {}
Path::Path(const std::string &text) : d(new Data(QString::fromLocal8Bit(text.data(), int(text.size())))) {}
Path::Path(const QString &text) : d(new Data(text)) {}

Path::Path(const Path &other) : d(other.d)
{
    ++d->refcount;
}

Path &Path::operator=(const Path &other)
{
    ++other.d->refcount;
    release();
    d = other.d;
    return *this;
}

Path::~Path()
{
    release();
}

void Path::release()
{
    if (--d->refcount == 0)
        delete d;
}

void Path::detach()
{
    if (d->refcount < 2)
        return;
    --d->refcount;
    d = new Data(d->text, d->normalised);
}

Path Path::fromNormalised(const QString &text)
{
    Path path(text);
    path.d->normalised = true;
    return path;
}

void Path::setPath(const QString &text)
{
    detach();
    d->text = text;
    d->normalised = false;
    d->info.reset();
}

void Path::setPath(const char *text)
{
    setPath(QString::fromLocal8Bit(text));
}

void Path::setPath(const std::string &text)
{
    setPath(QString::fromLocal8Bit(text.data(), int(text.size())));
}

bool Path::isEmpty() const
{
    return d->text.isEmpty();
}

QString Path::toString() const
{
    if (!d->normalised) {
        normalise(d->text);
        d->normalised = true;
    }
    return d->text;
}

Path &Path::operator+=(const QString &text)
{
    setPath(toString() + text);
    return *this;
}

Path Path::operator+(const QString &text) const
{
    return Path(toString() + text);
}

bool Path::operator==(const Path &other) const
{
    return d == other.d || toString() == other.toString();
}

bool Path::operator!=(const Path &other) const
{
    return !(*this == other);
}

bool Path::operator<(const Path &other) const
{
    return d != other.d && toString() < other.toString();
}

bool Path::endsWith(const Path &other) const
{
    return toString().endsWith(other.toString());
}

const QFileInfo &Path::fileInfo() const
{
    if (!d->info)
        d->info.reset(new QFileInfo(toString()));
    return *d->info;
}

void Path::refresh() const
{
    const_cast<QFileInfo &>(fileInfo()).refresh();
}

bool Path::exists() const { refresh(); return fileInfo().exists(); }
bool Path::isWritable() const { refresh(); return fileInfo().isWritable(); }
bool Path::isReadable() const { refresh(); return fileInfo().isReadable(); }
QDateTime Path::created() const { refresh(); return fileInfo().birthTime(); }
QDateTime Path::lastModified() const { refresh(); return fileInfo().lastModified(); }
QDateTime Path::lastRead() const { refresh(); return fileInfo().lastRead(); }
qint64 Path::size() const { return fileInfo().size(); }
bool Path::isRelative() const { return fileInfo().isRelative(); }
bool Path::isDirectory() const { return fileInfo().isDir(); }
QString Path::filePath() const { return fileInfo().filePath(); }
QString Path::fileName() const { return fileInfo().fileName(); }
QString Path::absoluteFilePath() const { return fileInfo().absoluteFilePath(); }

QString Path::baseName(bool complete) const
{
    return complete ? fileInfo().completeBaseName() : fileInfo().baseName();
}

QString Path::suffix(bool complete) const
{
    return complete ? fileInfo().completeSuffix() : fileInfo().suffix();
}

QString Path::directoryPath(bool absolute) const
{
    return absolute ? fileInfo().absolutePath() : fileInfo().path();
}

QDir Path::directory(bool absolute) const
{
    return absolute ? fileInfo().absoluteDir() : fileInfo().dir();
}

QStringList Path::split(bool absolute) const
{
    return splitNonEmptyAtChar(separator, absolute ? absoluteFilePath() : filePath());
}

QStringList Path::splitDirectory(bool absolute) const
{
    return splitNonEmptyAtChar(separator, directoryPath(absolute));
}

void Path::normalise(QString &text)
{
    // Components are kept as ranges of the text, so a path that is already clean costs no allocation.
    struct Range
    {
        int start;
        int length;
    };
    QVarLengthArray<Range, 32> kept;
    int named = 0; // kept components other than "..", the root and empty ones
    bool changed = false;
    const int size = text.size();
    for (int start = 0; start <= size;) {
        int end = text.indexOf(separator, start);
        if (end < 0)
            end = size;
        const QStringRef component = text.midRef(start, end - start);
        if (component == QLatin1String(".")) {
            changed = true;
        } else if (component.isEmpty()) {
            if (start == 0 && size > 0)
                kept.append({start, 0});
            else
                changed = true;
        } else if (component == QLatin1String("..") && named > 0) {
            kept.removeLast();
            --named;
            changed = true;
        } else {
            kept.append({start, end - start});
            if (component != QLatin1String(".."))
                ++named;
        }
        start = end + 1;
    }
    if (!changed)
        return;
    QString result;
    result.reserve(size);
    for (int i = 0; i < kept.size(); ++i) {
        if (i > 0)
            result += separator;
        result += text.midRef(kept[i].start, kept[i].length);
    }
    text = result;
}

QString Path::normalised(const QString &text)
{
    QString copy = text;
    normalise(copy);
    return copy;
}

bool Path::samePathText(const QString &a, const QString &b)
{
    return normalised(a) == normalised(b);
}

bool Path::isSeparator(QChar c)
{
    return c == separator;
}

namespace {
// The non-empty components of a path, as ranges of its text: a comparison of two paths allocates nothing.
using Components = QVarLengthArray<QStringRef, 32>;

void splitComponents(const QString &text, Components &components)
{
    const int size = text.size();
    for (int start = 0; start < size;) {
        int end = text.indexOf(separator, start);
        if (end < 0)
            end = size;
        if (end > start)
            components.append(text.midRef(start, end - start));
        start = end + 1;
    }
}
}  // namespace

bool Path::relativePath(const QString &baseDirectory, const QString &targetDirectory, QString &result)
{
    result.clear();
    if (targetDirectory == QLatin1String("."))
        return true;
    const QString baseText = QFileInfo(baseDirectory).absoluteFilePath();
    const QString targetText = QFileInfo(targetDirectory).absoluteFilePath();
    Components base;
    Components target;
    splitComponents(baseText, base);
    splitComponents(targetText, target);
    if (base.isEmpty() || target.isEmpty())
        return false;
    int common = 0;
    while (common < base.size() && common < target.size() && base.at(common) == target.at(common))
        ++common;
    if (common == 0)
        return false;
    for (int i = common; i < base.size(); ++i)
        result += QLatin1String("../");
    for (int i = common; i < target.size(); ++i) {
        result += target.at(i);
        result += separator;
    }
    result.chop(1);
    return true;
}

bool Path::relativePathTo(const QString &baseDirectory, const QString &file, QString &result)
{
    const QFileInfo info(file);
    QString directory;
    if (!relativePath(baseDirectory, info.path(), directory))
        return false;
    result = directory.isEmpty() ? info.fileName() : directory + separator + info.fileName();
    return true;
}

QString Path::relativeOrAbsolutePath(const QString &baseDirectory, const QString &file)
{
    QString result;
    if (relativePathTo(baseDirectory, file, result))
        return result;
    return QFileInfo(file).absoluteFilePath();
}

void Path::makeParentDirectory(const QString &file)
{
    if (!file.isEmpty())
        QTx::makePath(QDir(QFileInfo(file).absolutePath()));
}

void Path::expandWildcards(const Path &pattern, QList<Path> &result)
{
    expandWildcards(pattern.toString(), result, 0);
}

void Path::expandWildcards(const QString &pattern, QList<Path> &result, int start)
{
    int begin = start;
    for (;;) {
        int end = pattern.indexOf(separator, begin);
        const bool last = end < 0;
        if (last)
            end = pattern.size();
        const QStringRef component = pattern.midRef(begin, end - begin);
        if (component.contains(QLatin1Char('*')) || component.contains(QLatin1Char('?'))) {
            const QString directoryPart = pattern.left(begin);
            const QString rest = pattern.mid(end);
            QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot | QDir::CaseSensitive;
            if (last)
                filters |= QDir::Files;
            const QDir directory(directoryPart.isEmpty() ? QStringLiteral(".") : directoryPart);
            // An entry added or removed changes the directory's time.
            FileObservations::note(directory.absolutePath());
            const QStringList names = directory.entryList(
                QDir::nameFiltersFromString(component.toString()), filters, QDir::Unsorted);
            for (const QString &name : names) {
                if (last)
                    result.append(fromNormalised(directoryPart + name));
                else
                    expandWildcards(directoryPart + name + rest, result, begin + name.size() + 1);
            }
            return;
        }
        if (last) {
            if (QFileInfo::exists(pattern))
                result.append(fromNormalised(pattern));
            return;
        }
        begin = end + 1;
    }
}

void Path::insertSorted(std::vector<Path> &paths, const Path &path)
{
    paths.insert(std::lower_bound(paths.begin(), paths.end(), path), path);
}

bool Path::containsSorted(const std::vector<Path> &paths, const Path &path)
{
    const auto position = std::lower_bound(paths.begin(), paths.end(), path);
    return position != paths.end() && *position == path;
}

uint qHash(const Path &path, uint seed)
{
    return qHash(path.toString(), seed);
}

namespace QTx {

void toForwardSlashes(QString &text)
{
    text.replace(QLatin1Char('\\'), separator);
    if (text.endsWith(separator))
        text.chop(1);
}

QString forwardSlashPath(const QString &text, bool makeAbsolute)
{
    QString result = makeAbsolute ? QFileInfo(text).absoluteFilePath() : text;
    toForwardSlashes(result);
    return result;
}

QString canonicalPath(const QString &text)
{
    char resolved[PATH_MAX];
    if (!realpath(text.toLocal8Bit().constData(), resolved))
        return text;
    return QString::fromLocal8Bit(resolved);
}

QString separatorText()
{
    return QString(separator);
}

QString nativeSeparatorText()
{
    return QString(separator);
}

}

QString abbreviatePath(const QString &path, int mode, int width)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (mode == 1)
        return name + QLatin1String(" - ") + abbreviatePath(info.path(), 0, width - name.size());
    if (path.size() <= width)
        return path;
    if (name.size() > width)
        return name;
    QString head = path.left(3);
    if (path.startsWith(QLatin1String("\\\\"))) {
        const int server = path.indexOf(QLatin1Char('\\'), 2);
        head = server < 0 ? QString() : path.left(server + 1);
    }
    const QString elided = head + QLatin1String("...") + separator;
    if (elided.size() + name.size() > width)
        return name;
    QString tail = path.mid(head.size());
    for (;;) {
        const QString candidate = elided + tail;
        const int cut = tail.indexOf(separator);
        if (candidate.size() <= width || cut < 0)
            return candidate;
        tail.remove(0, cut + 1);
    }
}
