/*
 * Turns a command line into checksum lines. runCrcSum has parseArguments fill the public options
 * and paths, then run hands each path to sumPath, which calls itself for the entries of a
 * directory and sumFile for anything else. The lines gather in the shared buffer text and go to
 * standard output in one write at the end. Failures travel as HException to runCrcSum, which
 * reports them and still writes the lines gathered before.
 */
#include "CrcSum.h"

#include "FileFunctions.h"
#include "HException.h"
#include "StringHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace {
// The four entities a manifest's attributes need.
QByteArray escaped(const QString &value)
{
    QString text = value;
    // The ampersand goes first, or the ampersands of the other entities would be escaped again.
    text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
    return text.toLocal8Bit();
}

// Moves index on to the value, so that the caller's loop steps past it: with index 1 at -ignore,
// word 2 is returned and parsing resumes at word 3. The value may itself start with a dash.
QString takeParameter(const QStringList &words, int &index)
{
    if (index + 1 >= words.size())
        throw HException("parameter expected");
    return words[++index];
}
}

void CrcSum::parseArguments(const QStringList &words)
{
    for (int i = 1; i < words.size(); ++i) {
        const QString &word = words[i];
        if (!word.startsWith(QLatin1Char('-')))
            paths.append(word);
        else if (word == "-help")
            help = true;
        else if (word == "-ignore")
            ignorePatterns.append(QRegExp(takeParameter(words, i), Qt::CaseSensitive, QRegExp::Wildcard));
        else if (word == "-invert")
            invert = true;
        else if (word == "-manifest")
            manifest = true;
        else if (word == "-manifest-name")
            manifestName = takeParameter(words, i), manifest = true;
        else if (word == "-manifest-version")
            manifestVersion = takeParameter(words, i), manifest = true;
        else if (word == "-recursive")
            recursive = true;
        else
            throw HException("unknown option");
    }
}

void CrcSum::run()
{
    if (manifest) {
        text += "<!DOCTYPE Quenmark_Manifest>\n<manifest";
        // Null means that no name was given; an empty string that is not null still writes the
        // attribute.
        if (!manifestName.isNull())
            text += " name=\"" + escaped(manifestName) + "\"";
        if (!manifestVersion.isNull())
            text += " version=\"" + escaped(manifestVersion) + "\"";
        text += ">\n";
    }
    for (const QString &path : paths)
        sumPath(path);
    if (manifest)
        text += "</manifest>\n";
}

void CrcSum::sumPath(const QString &path)
{
    const QFileInfo info(path);
    // Comes before the ignore patterns, so a missing path fails even when a pattern matches it.
    if (!info.exists())
        throw HException((path + ": No such file or directory").toLocal8Bit().toStdString());
    // A pattern has to match the whole path, not just its last name; a matching directory drops
    // its whole subtree.
    for (const QRegExp &pattern : ignorePatterns)
        if (pattern.exactMatch(path))
            return;
    if (!info.isDir()) {
        sumFile(path);
        return;
    }
    if (!recursive)
        return;
    // Without the Hidden and System filters, dot files and broken links stay out of the walk.
    QStringList names = QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::stable_sort(names.begin(), names.end(), lessCaseInsensitive);
    QString prefix = path.startsWith("./") ? path.mid(2) : path;
    // The entries of "." and "./" get no prefix, those of "./dir" get "dir/".
    prefix = prefix.isEmpty() || prefix == "." ? QString() : prefix + QLatin1Char('/');
    for (const QString &name : names)
        sumPath(prefix + name);
}

void CrcSum::sumFile(const QString &path)
{
    uint32_t checksum = 0;
    if (!QTx::fileCrc32(path, checksum))
        throw HException((path + ": cannot open file").toLocal8Bit().toStdString());
    if (invert)
        checksum = ~checksum;
    // Padded to eight digits, so a sum of 0 is written as 00000000.
    const QByteArray hex = QByteArray::number(checksum, 16).rightJustified(8, '0');
    if (manifest)
        text += "  <file file_name=\"" + escaped(path) + "\" crc32=\"0x" + hex + "\" />\n";
    else
        text += hex + " *" + path.toLocal8Bit() + "\n";
}

void CrcSum::printUsage()
{
    fputs("usage:\n"
          "  crcsum files1 [file2...]\n"
          "\n"
          "options:\n"
          "  -help                      Display help page\n"
          "  -ignore file               Don't generate CRC-32 checksum for file\n"
          "  -invert                    Invert CRC-32 checksum\n"
          "  -manifest                  Generate output in manifest XML format\n"
          "  -manifest-name name        Specify manifest name attribute\n"
          "  -manifest-version version  Specify manifest version attribute\n"
          "  -recursive                 Iterate directories recursively\n",
          stderr);
}

int runCrcSum(const QStringList &arguments)
{
    CrcSum sum;
    int status = 0;
    try {
        sum.parseArguments(arguments);
        if (sum.help || sum.paths.isEmpty()) {
            CrcSum::printUsage();
            return 1;
        }
        sum.run();
    } catch (const HException &error) {
        fprintf(stderr, "error: %s\n", error.message.c_str());
        status = 1;
    }
    const QByteArray &text = sum.output();
    // The flush is checked too, since buffered bytes may fail only when they leave the buffer.
    if (fwrite(text.constData(), 1, size_t(text.size()), stdout) != size_t(text.size()) || fflush(stdout) != 0) {
        fprintf(stderr, "error: cannot write the standard output\n");
        return 1;
    }
    return status;
}
