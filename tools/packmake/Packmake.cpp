/*
 * Carries out one operation on a package. run takes the package path off the positional arguments,
 * so the other methods see the rest as inputs, member names, a wildcard, a directory or a second
 * package. Adding sends each collected file to the first matching sub-package or else to the main
 * archive. save then settles compression and format version, and writes the sub-packages before
 * the main archive, because their descriptions are cloned from the main one.
 */
#include "Packmake.h"

#include <base/core/FileSystemOperations.h>
#include <base/core/HException.h>
#include <gui/packages/PackageDescriptionFile.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>

namespace {

std::string text8(const QString &text)
{
    return text.toLocal8Bit().toStdString();
}

// format must hold exactly one %s, because value is its only argument.
void verboseLine(bool verbose, const char *format, const QString &value)
{
    if (verbose)
        printf(format, value.toLocal8Bit().constData());
}

// Tests the nine permission bits from 0x100 down, so mode 0x1a4 (octal 644) gives "-rw-r--r--";
// the first character is a dash whatever the mode.
QString modeText(quint32 mode)
{
    static const char letters[] = "rwxrwxrwx";
    QString text = QStringLiteral("-");
    for (int bit = 0; bit < 9; ++bit)
        text += (mode & (0x100u >> bit)) ? QLatin1Char(letters[bit]) : QLatin1Char('-');
    return text;
}

// Shows the time for stamps in the current local year and the year otherwise; %5d pads the year to
// the width of "09:05" so that the columns line up.
QString dateText(const QDateTime &stamp)
{
    const QDateTime local = stamp.toLocalTime();
    const QString month = QLocale::system().monthName(local.date().month(), QLocale::ShortFormat);
    if (local.date().year() == QDate::currentDate().year())
        return QString::asprintf("%s %2d %02d:%02d", month.toLocal8Bit().constData(), local.date().day(),
                                 local.time().hour(), local.time().minute());
    return QString::asprintf("%s %2d %5d", month.toLocal8Bit().constData(), local.date().day(), local.date().year());
}

} // namespace

// Keeps a reference, and run and save change positional and formatVersion through it, so one
// settings object serves one run.
Packmake::Packmake(PackmakeSettings &settings) : settings(settings) {}

Packmake::~Packmake() = default;

int Packmake::run()
{
    packagePath = settings.positional.takeFirst();
    archive.setFileName(packagePath);
    const PackmakeSettings::Operation operation = settings.operation;
    const bool adding = operation == PackmakeSettings::Create || operation == PackmakeSettings::Replace;
    if (!settings.dereferenceSymbolicLinks) {
        // A negative formatVersion means that none was given; it is refused here along with 0 and
        // 1.
        if (adding && settings.formatVersion < 2)
            throw HException("-no-dereference-symbolic-links requires file format version 2 or later");
        archive.setDereferenceSymbolicLinks(false);
    }
    // Create starts from an empty archive, whether or not a file already exists at that path.
    if (operation != PackmakeSettings::Create)
        archive.open(packagePath);
    switch (operation) {
    case PackmakeSettings::Create:
    case PackmakeSettings::Replace:
        addFiles();
        save();
        return 0;
    case PackmakeSettings::Remove:
        removeMembers();
        save();
        return 0;
    case PackmakeSettings::List:
        list();
        return 0;
    case PackmakeSettings::Output:
        output();
        return 0;
    case PackmakeSettings::Extract:
        extract();
        return 0;
    case PackmakeSettings::Compare:
    case PackmakeSettings::Diff:
        return compare();
    default:
        return 1;
    }
}

void Packmake::collectDirectoryFiles(const QString &directory, QStringList &files)
{
    const QString canonical = QFileInfo(directory).canonicalFilePath();
    // walking holds only the chain of directories above this one, so a link back to an ancestor
    // ends here, while a directory reached by two separate links is walked twice. Returning before
    // the append keeps the final removeLast balanced.
    if (walking.contains(canonical)) {
        fprintf(stderr, "warning: not walking %s again: a link leads back into it\n", directory.toLocal8Bit().constData());
        return;
    }
    walking.append(canonical);
    // The listing's own entries answer whether each is a folder: the directory's entry types spare
    // a file its stat, and only a link is followed to see what it leads to.
    const QFileInfoList entries =
        QDir(directory).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        const QString path = directory + '/' + entry.fileName();
        // Compares the path as built from the input's spelling: for input "src", "src/gen" matches
        // and "./src/gen" does not. Excluding a directory drops its whole subtree.
        if (settings.excludePaths.contains(path))
            continue;
        if (entry.isDir())
            collectDirectoryFiles(path, files);
        else
            files.append(path);
    }
    walking.removeLast();
}

QStringList Packmake::collectFiles()
{
    QStringList files;
    for (const QString &input : settings.positional) {
        const QFileInfo info(input);
        if (info.isFile()) {
            files.append(input);
        } else if (info.isDir()) {
            collectDirectoryFiles(input, files);
        } else if (info.exists()) {
            // A pipe, device or socket named as it is (or a link to one) is no wildcard: adding it
            // refuses it by name.
            files.append(input);
        } else {
            const QString directory = info.path();
            if (!QFileInfo(directory).isDir())
                throw HException("can't open " + text8(directory));
            const QString names = info.fileName();
            QStringList filters = names.split(names.contains(';') ? ';' : ' ', Qt::SkipEmptyParts);
            for (QString &filter : filters)
                filter = filter.trimmed();
            for (const QString &name : QDir(directory).entryList(filters, QDir::Files | QDir::CaseSensitive, QDir::Unsorted))
                files.append(directory + '/' + name);
        }
    }
    return files;
}

// Creates the archive on first use, so until saving starts a null sub.archive means that no file
// has matched that sub-package. Outside Create its package is opened first, as run does for the
// main one.
PackageArchive &Packmake::subPackageArchive(SubPackage &sub)
{
    if (!sub.archive) {
        sub.archive = std::make_unique<PackageArchive>();
        const QString path = subPackagePath(packagePath, sub.suffix);
        sub.archive->setFileName(path);
        sub.archive->setDereferenceSymbolicLinks(archive.dereferenceSymbolicLinks());
        if (settings.operation != PackmakeSettings::Create)
            sub.archive->open(path);
    }
    return *sub.archive;
}

void Packmake::addFiles()
{
    for (const QString &path : collectFiles()) {
        verboseLine(settings.verbose, "Adding %s\n", path);
        PackageArchive *target = &archive;
        // The first match in settings order takes the file, so it lands in one archive only.
        for (const auto &sub : settings.subPackages)
            if (sub->matches(path)) {
                target = &subPackageArchive(*sub);
                break;
            }
        PackageArchiveFile *member = target->addFile(path, path);
        // 0x92 is octal 222, the three write bits, so octal 644 becomes 444.
        if (settings.readOnly)
            member->setMode(member->mode() & ~0x92u);
    }
}

void Packmake::removeMembers()
{
    for (const QString &name : settings.positional) {
        verboseLine(settings.verbose, "Removing %s\n", name);
        // A missing name is only a warning: the remaining names are still processed and the
        // package is still saved.
        if (!archive.removeFile(name))
            fprintf(stderr, "warning: cannot remove %s\n", name.toLocal8Bit().constData());
    }
}

// Touches path only in the rename, after the part file has been written, so a failed save leaves
// the previous package in place. target is cleared on the way, so callers must take what they need
// from it beforehand.
void Packmake::writeArchive(PackageArchive &target, const QString &path)
{
    const QString part = path + ".part";
    try {
        target.save(part, settings.compressionLevel);
        target.clear();
        if (!QTx::renameFile(part, path, true))
            throw HException("cannot rename " + text8(part) + " to " + text8(path));
    } catch (...) {
        QTx::removeFile(part);
        throw;
    }
}

// Must run before save replaces the description member or clears the main archive, because
// mainMember supplies the name, time and mode used here. main is null when the package has no
// description; otherwise mainMember is set too, as both come from findPackageDescription.
void Packmake::saveSubPackages(PackageDescriptionFile *main)
{
    const PackageArchiveFile *mainMember = archive.findPackageDescription();
    QStringList produced;
    for (const auto &sub : settings.subPackages) {
        // No file matched this sub-package; it is skipped unless it lists dependents.
        if (!sub->archive) {
            if (sub->dependents.isEmpty())
                continue;
            sub->archive = std::make_unique<PackageArchive>();
            sub->archive->setFileName(subPackagePath(packagePath, sub->suffix));
        }
        if (main) {
            const QString base = main->name();
            QStringList dependencies{base};
            // produced holds only sub-packages handled earlier in this loop, so their order in
            // settings matters. With base "foo" and dependents "dev" and "doc", of which only
            // "dev" came earlier, dependencies becomes foo, foo_dev.
            for (const QString &dependent : sub->dependents)
                if (produced.contains(base + '_' + dependent))
                    dependencies.append(base + '_' + dependent);
            const bool written = sub->dependents.isEmpty() || dependencies.size() > 1;
            PackageDescriptionFile description;
            // Copied QDom nodes share their data, so the deep clone keeps the edits below out of
            // the main description.
            description.setDocument(main->document().cloneNode(true).toDocument());
            description.setName(base + '_' + sub->suffix);
            produced.append(description.name());
            description.setDependencies(dependencies);
            description.setTitle(decorateText(main->title(), sub->name, settings.subType));
            description.setDescription(settings.modifySubPackageDescriptions
                                           ? decorateText(main->description(), sub->name, settings.subType)
                                           : main->description());
            if (settings.addDate)
                description.setDate(now);
            description.setBase(base);
            description.packageElement().removeAttribute(QStringLiteral("dependents"));
            description.packageElement().removeAttribute(QStringLiteral("dependent_types"));
            const QFileInfo mainName(mainMember->name());
            // Cuts 8 characters, the length of "_package", and inserts the suffix:
            // "meta/foo_package.xml" with "dev" gives "meta/foo_dev_package.xml". qMax matters for
            // shorter names, since left returns the whole string for a negative count.
            const QString memberName = mainName.path() + '/' + mainName.baseName().left(qMax(0, mainName.baseName().size() - 8)) + '_' + sub->suffix +
                                       "_package.xml";
            sub->archive->addData(description.document().toByteArray(1), mainMember->dateTime(), mainMember->mode(),
                                  memberName, true);
            if (!written)
                continue;
        }
        verboseLine(settings.verbose, "Saving %s\n", sub->archive->fileName());
        fflush(stdout);
        writeArchive(*sub->archive, sub->archive->fileName());
    }
    // Comes after the loop because the sub-package texts are built from the undecorated main title
    // and description.
    if (main && !settings.baseType.isEmpty() && !settings.subPackages.empty()) {
        main->setTitle(decorateText(main->title(), QString(), settings.baseType));
        main->setDescription(decorateText(main->description(), QString(), settings.baseType));
    }
}

void Packmake::save()
{
    // One time for the whole save gives main and sub-package descriptions the same date.
    now = QDateTime::currentDateTime();
    PackageArchiveFile *member = archive.findPackageDescription();
    std::unique_ptr<PackageDescriptionFile> description;
    if (member) {
        description = std::make_unique<PackageDescriptionFile>();
        description->loadFromArchive(archive, member);
    }
    if (settings.compression >= 0) {
        // Negative means unset for both settings. Compression 1 raises an unset or lower format
        // version to 2, so this has to precede the block that applies the version.
        if (settings.compression == 1 && settings.formatVersion < 2)
            settings.formatVersion = 2;
        archive.setCompression(settings.compression);
        for (const auto &sub : settings.subPackages)
            if (sub->archive)
                sub->archive->setCompression(settings.compression);
    }
    if (settings.formatVersion >= 0) {
        if (settings.verbose)
            printf("Setting file format to version %d\n", settings.formatVersion);
        archive.setVersion(settings.formatVersion);
        for (const auto &sub : settings.subPackages)
            if (sub->archive)
                sub->archive->setVersion(settings.formatVersion);
    }
    saveSubPackages(description.get());
    verboseLine(settings.verbose, "Saving %s\n", packagePath);
    fflush(stdout);
    if (description && (settings.addDate || !settings.attributeDefinitions.isEmpty())) {
        if (settings.addDate)
            description->setDate(now);
        for (const QString &definition : settings.attributeDefinitions) {
            const int equals = definition.indexOf('=');
            // Splits at the first '=', so "a=b=c" sets a to "b=c"; a definition without one is
            // ignored.
            if (equals >= 0)
                description->packageElement().setAttribute(definition.left(equals), definition.mid(equals + 1));
        }
        // Read before removeFile takes the member out, so that its replacement keeps the same
        // name, time and mode.
        const QString name = member->name();
        const QDateTime time = member->dateTime();
        const quint32 mode = member->mode();
        archive.removeFile(member);
        archive.addData(description->document().toByteArray(2), time, mode, name, true);
    }
    writeArchive(archive, packagePath);
}

void Packmake::list()
{
    // Falls back to listing everything, whereas output insists on a wildcard.
    const QString wildcard = settings.positional.value(0, QStringLiteral("*"));
    quint64 bytes = 0;
    const std::vector<PackageArchiveFile *> members = archive.findMatching(wildcard);
    for (const PackageArchiveFile *member : members) {
        printf("%s  %8lu  %s  %s\n", modeText(member->mode()).toLatin1().constData(), (unsigned long)member->size(),
               dateText(member->dateTime()).toLocal8Bit().constData(), member->name().toLocal8Bit().constData());
        bytes += member->size();
    }
    // Members reach 4 GiB each, so the sum is printed whole rather than cut to an int.
    printf("%d Files, %llu Bytes\n", int(members.size()), (unsigned long long)bytes);
}

void Packmake::output()
{
    if (settings.positional.isEmpty())
        throw HException("wildcard expected");
    for (const PackageArchiveFile *member : archive.findMatching(settings.positional.first()))
        archive.readContents(member, [](const char *bytes, int length) {
            // A short write, such as on a full disk, becomes an error instead of silently
            // truncated output.
            if (fwrite(bytes, 1, size_t(length), stdout) != size_t(length))
                throw HException("cannot write to standard output");
        });
}

void Packmake::extract()
{
    if (settings.positional.isEmpty())
        throw HException("output directory not specified");
    const QString directory = settings.positional.first();
    archive.extractAll(directory, settings.overwrite, [this](const PackageArchiveFile &member) {
        verboseLine(settings.verbose, "Extracting %s\n", member.name());
    });
}

int Packmake::compare()
{
    if (settings.positional.isEmpty())
        throw HException("second package file expected");
    QString secondPath = settings.positional.first();
    // A directory stands for the package of the same file name inside it: comparing "a/foo.pkg"
    // with "b" opens "b/foo.pkg".
    if (QFileInfo(secondPath).isDir())
        secondPath += '/' + QFileInfo(packagePath).fileName();
    if (settings.verbose)
        printf("Comparing %s with %s\n", packagePath.toLocal8Bit().constData(), secondPath.toLocal8Bit().constData());
    PackageArchive second;
    second.setFileName(secondPath);
    second.open(secondPath);
    const bool lineDifferences = settings.operation == PackmakeSettings::Diff;
    int differences = 0;
    PackageArchive::compare(archive, second, lineDifferences, true, true, &differences);
    // runPackmake also returns 1 after an exception, so the status alone does not tell a
    // difference from an error.
    return differences == 0 ? 0 : 1;
}
