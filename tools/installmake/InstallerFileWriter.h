#pragma once
// Makes a self-extracting installer file: the installer stub, the installation as the main archive
// (a package archive), the stub stream holding the setup program and any further tree, and the trailer.
#include <QString>

class QFile;

struct InstallerFileOptions
{
    QString stub;     // the installer stub program
    QString output;   // the installer file to write
    QString setup;    // unpacked as "Setup" and started with the main archive's place; may be empty
    QString stubTree; // a folder whose tree the stub stream also holds; may be empty
    QString payload;  // the installation folder that becomes the main archive; may be empty
    quint16 flags = 0;
};

// Throws HException naming what could not be read or written. Links that lead out of the
// installation, and its empty folders, are listed in the main archive for the setup program
// (SetupProgram::outsideLinksMember, SetupProgram::emptyFoldersMember).
void writeInstallerFile(const InstallerFileOptions &options);

// Refuses parts that together reach 4 GiB: the installer file's sizes and offsets are 32 bits wide.
void checkInstallerFileSize(quint64 stub, quint64 payload, quint64 stream);

// Copies the first `size` bytes of the file at `path` to `output` piece by piece, so a main archive
// larger than any buffer is copied whole; throws HException on a short read or write.
void appendFileContents(QFile &output, const QString &path, qint64 size);
