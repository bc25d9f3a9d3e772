/*
 * Builds an installer file by joining the stub, a package archive of the payload, a
 * bzip2-compressed stream and a 12-byte trailer. The archive can be large, so it is saved to a
 * scratch file beside the output and copied from there in pieces, while the stream is built in
 * memory. The stream's header records the archive's size, so the archive must be finished first.
 * The parts are joined in a ".part" file that takes the output's name only when complete. Failures
 * are raised as HException.
 */
#include "InstallerFileWriter.h"

#include <gui/packages/PackageArchive.h>
#include <tools/installsetup/SetupProgram.h>

#include <base/core/FileSystemOperations.h>
#include <base/core/HException.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <bzlib.h>
#include <cstdio>
#include <sys/stat.h>

namespace {

// First of the trailer's three 32-bit words, ahead of the stream's plain and packed sizes.
const quint32 TrailerMagic = 0x6FA49BEA;

// Numbers are stored little-endian whatever the byte order of the machine that makes the
// installer.
void append16(QByteArray &bytes, quint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

void append32(QByteArray &bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

// Holds the whole file in memory, so it serves for the stub and the stream's files but not for the
// main archive.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw HException("cannot read " + path.toStdString());
    QByteArray bytes = file.readAll();
    // readAll reports no error of its own and returns what it got, so a failed read shows only as
    // a size that differs.
    if (bytes.size() != file.size())
        throw HException("cannot read " + path.toStdString());
    return bytes;
}

// A file made on the way, gone once the installer file is written or has failed.
struct ScratchFile
{
    QString path;
    // Removing a file that was never made just fails, so this also suits a run without a payload.
    ~ScratchFile() { QFile::remove(path); }
};

// Appends one file or folder, with its tree, to the stream: name length, mode, a zero word, access
// and modification times, then the name. A file goes on with its 32-bit size and content; a folder
// goes on with its children in the same form.
void appendEntry(QByteArray &stream, const QString &path, const QByteArray &name)
{
    struct stat status;
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        throw HException("cannot read " + path.toStdString());
    // An empty name must not get in, because a name length of zero marks the end of a folder.
    if (name.isEmpty() || name.size() > 255)
        throw HException("cannot store " + path.toStdString() + ": its name is empty or longer than 255 bytes");
    append16(stream, quint16(name.size()));
    append16(stream, quint16(status.st_mode & 0xFFFF));
    append32(stream, 0);
    char times[16];
    qToLittleEndian(qint64(status.st_atime), times);
    qToLittleEndian(qint64(status.st_mtime), times + 8);
    stream.append(times, 16);
    stream += name;
    if (S_ISDIR(status.st_mode)) {
        for (const QFileInfo &child : QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                                                   | QDir::System,
                                                               QDir::Name)) {
            // Links are tested before the recursion, which would otherwise follow a link to a
            // folder and might never end.
            if (child.isSymLink())
                std::fprintf(stderr, "warning: %s is a link; the setup program's tree holds files only\n",
                             qPrintable(child.filePath()));
            else
                appendEntry(stream, child.filePath(), QFile::encodeName(child.fileName()));
        }
        // Stands where the next child's name length would be and so closes the folder.
        append16(stream, 0);
    } else {
        const QByteArray content = readFile(path);
        append32(stream, quint32(content.size()));
        stream += content;
    }
}

QByteArray compressed(const QByteArray &plain)
{
    // bzip2 output can exceed its input by at most 1% plus 600 bytes, so this buffer is large
    // enough even for data that does not compress: 1000000 bytes get 1011024.
    QByteArray out(plain.size() + plain.size() / 100 + 1024, '\0');
    unsigned int length = unsigned(out.size());
    // `length` goes in as the buffer's capacity and comes back as the bytes used. The cast is
    // needed because the library declares its source pointer non-const, though it does not write
    // to it.
    if (BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char *>(plain.constData()), unsigned(plain.size()), 9,
                                 0, 0)
        != BZ_OK)
        throw HException("cannot compress the setup program's stream");
    out.truncate(int(length));
    return out;
}

// Adds one of the lists the setup program reads, when it holds any line.
void addList(PackageArchive &archive, const QByteArray &lines, const char *member)
{
    // The mode is octal for a regular file with permissions rw-r--r--.
    if (!lines.isEmpty())
        archive.addData(lines, QDateTime::currentDateTimeUtc(), 0100644, QString::fromLatin1(member), false);
}

// Writes the installation as a package archive at `scratch` and returns its size; it may be larger
// than one buffer can hold. Links that lead out of it (the toolchain's) are listed in a member of
// their own, for the setup program to make: unpacking a package never makes such a link itself.
// Empty folders, which a package archive holds no member for, are listed for it in the same way.
qint64 writeMainArchive(const QString &payload, const QString &scratch)
{
    PackageArchive archive;
    archive.setVersion(2);
    archive.setCompression(1);
    archive.setDereferenceSymbolicLinks(false);
    // Member names are taken relative to it, which needs an absolute folder to hold for "./tree" or "../tree".
    const QDir root(QDir(payload).absolutePath());
    const QString canonicalRoot = root.canonicalPath();
    QByteArray outsideLinks, emptyFolders;
    // A work list takes the place of recursion. QDir::Hidden and QDir::System are needed to see
    // dot files and links whose target is missing.
    QList<QFileInfo> pending = root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                                  QDir::Name);
    while (!pending.isEmpty()) {
        const QFileInfo entry = pending.takeFirst();
        const QString name = root.relativeFilePath(entry.filePath());
        // Must come before the isDir test, which follows links and would have a linked folder's
        // content packed as well.
        if (entry.isSymLink()) {
            const QString target = entry.symLinkTarget();
            // symLinkTarget gives an absolute path even for a relative link, so a relative one
            // that climbs out counts as outside too. The added slash keeps a neighbour such as
            // /a/tree2 from passing as part of /a/tree.
            if (QFileInfo(target).isAbsolute() && !target.startsWith(canonicalRoot + '/')) {
                // In the list a tab parts name from target and a line break ends the entry, so
                // neither may occur inside them.
                if (name.contains('\t') || name.contains('\n') || target.contains('\t') || target.contains('\n'))
                    throw HException("cannot store the link " + name.toStdString() + ": its name or target holds a "
                                     "tab or a line break");
                outsideLinks += QFile::encodeName(name) + '\t' + QFile::encodeName(target) + '\n';
                continue;
            }
            // For a link gcc/bin/libx to <root>/lib/libx.so.1 the stored target becomes
            // ../../lib/libx.so.1. A link that was written relative keeps its own text.
            PackageArchiveFile *link = archive.addFile(entry.filePath(), name);
            // An absolute target inside the installation holds only where it was made: the link is
            // kept relative to its own folder, as every installed copy needs it.
            if (QDir::isAbsolutePath(QTx::readSymbolicLink(entry.filePath())))
                link->record().setData(
                    QDir(canonicalRoot + '/' + QFileInfo(name).path()).relativeFilePath(target).toUtf8());
        } else if (entry.isDir()) {
            const QList<QFileInfo> children = QDir(entry.filePath()).entryInfoList(
                QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
            // Only folders with no entry at all, hidden ones included, need listing; any other
            // folder is implied by the names of what it holds. A tab is allowed here, since an
            // entry is just a name.
            if (children.isEmpty()) {
                if (name.contains('\n'))
                    throw HException("cannot store the empty folder " + name.toStdString()
                                     + ": its name holds a line break");
                emptyFolders += QFile::encodeName(name) + '\n';
            }
            // Children go in front of the rest, so a folder's tree is finished before its next
            // sibling is taken.
            pending = children + pending;
        } else {
            archive.addFile(entry.filePath(), name);
        }
    }
    addList(archive, outsideLinks, SetupProgram::outsideLinksMember);
    addList(archive, emptyFolders, SetupProgram::emptyFoldersMember);
    archive.save(scratch, 9);
    return QFileInfo(scratch).size();
}

} // namespace

// The sum is taken in 64 bits so that it cannot wrap, and the 12 bytes are the trailer. With a
// stub of 400000 and a stream of 2000 bytes the payload may have at most 4294565283.
void checkInstallerFileSize(quint64 stub, quint64 payload, quint64 stream)
{
    if (stub + payload + stream + 12 > 0xFFFFFFFFull)
        throw HException("an installer file must be smaller than 4 GiB");
}

void appendFileContents(QFile &output, const QString &path, qint64 size)
{
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
        throw HException("cannot read " + path.toStdString());
    // Pieces of 1 MiB: 2500000 bytes are copied as two full pieces and one of 402848.
    QByteArray piece(1 << 20, '\0');
    for (qint64 left = size; left > 0;) {
        const qint64 wanted = qMin(left, qint64(piece.size()));
        if (input.read(piece.data(), wanted) != wanted)
            throw HException("cannot read " + path.toStdString());
        if (output.write(piece.constData(), wanted) != wanted)
            throw HException("cannot write " + output.fileName().toStdString());
        left -= wanted;
    }
}

// All parts are ready and their sizes checked before the partial file is opened, so a failure up
// to that point leaves an existing output untouched.
void writeInstallerFile(const InstallerFileOptions &options)
{
    const QByteArray stub = readFile(options.stub);
    const QString partial = options.output + QStringLiteral(".part");
    // Lives until the function returns or throws, because the archive is read back only when the
    // parts are joined.
    const ScratchFile archive{options.output + QStringLiteral(".archive")};
    const qint64 payloadSize = options.payload.isEmpty() ? 0 : writeMainArchive(options.payload, archive.path);

    QByteArray stream;
    // The command relies on the name "Setup" under which the program is stored below; the two must
    // change together.
    const QByteArray command = options.setup.isEmpty() ? QByteArray() : QByteArray("./Setup");
    append16(stream, options.flags);
    append16(stream, 0xFFFF);
    // The cast may cut a size of 4 GiB or more, but checkInstallerFileSize refuses such a payload
    // before any of this is written.
    append32(stream, quint32(payloadSize));
    append16(stream, quint16(command.size()));
    append16(stream, 0x0041);
    stream += command;
    if (!options.setup.isEmpty())
        appendEntry(stream, options.setup, "Setup");
    // The children, not the folder itself, become top-level entries beside Setup. No zero length
    // closes the top level; the stream ends at the size given in the trailer.
    if (!options.stubTree.isEmpty())
        for (const QFileInfo &child : QDir(options.stubTree).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                                               | QDir::Hidden | QDir::System,
                                                                           QDir::Name))
            appendEntry(stream, child.filePath(), QFile::encodeName(child.fileName()));
    const QByteArray packed = compressed(stream);
    checkInstallerFileSize(quint64(stub.size()), quint64(payloadSize), quint64(packed.size()));

    QFile file(partial);
    QByteArray trailer;
    append32(trailer, TrailerMagic);
    // With both sizes at the file's end a reader can work backwards: the packed stream starts 12
    // bytes plus its packed size before the end, and the plain size tells how much room to
    // provide.
    append32(trailer, quint32(stream.size()));
    append32(trailer, quint32(packed.size()));
    try {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(stub) != stub.size())
            throw HException("cannot write " + options.output.toStdString());
        if (payloadSize > 0)
            appendFileContents(file, archive.path, payloadSize);
        // The flush brings out errors of buffered writes, such as a full disk, while the partial
        // file can still be removed.
        if (file.write(packed) != packed.size() || file.write(trailer) != trailer.size() || !file.flush())
            throw HException("cannot write " + options.output.toStdString());
    } catch (const HException &) {
        file.remove();
        throw;
    }
    // Permissions rwxr-xr-x are set before the rename, so the file is executable as soon as it has
    // its final name.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                        | QFile::ReadOther | QFile::ExeOther);
    file.close();
    // QFile::rename does not replace an existing file, so the old output has to go first.
    QFile::remove(options.output);
    if (!QFile::rename(partial, options.output))
        throw HException("cannot write " + options.output.toStdString());
}
