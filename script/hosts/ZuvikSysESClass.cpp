#include "ZuvikSysESClass.h"

#include <base/core/Crc32.h>
#include <base/core/FileFunctions.h>
#include <base/core/FileNameClasses.h>
#include <base/core/FileSystemOperations.h>
#include <base/link/Endian.h>
#include <base/qtx/ExternalPrograms.h>
#include <base/qtx/ProcessQueries.h>
#include <script/ESContext.h>
#include <script/ESMemberTable.h>
#include <script/ESName.h>
#include <script/ESObjectRecord.h>

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {
enum Id {
    RenameFile, CopyFile, RemoveFile, FileExists, FileSize, MakeDirectory, RemoveDirectory, WriteStringToFile,
    ReadStringFromFile, WriteByteArrayToFile, ReadByteArrayFromFile, Crc32, Run, GetRunStdout, GetRunStderr,
    PackU32, UnpackU32, Popup, AppendStringToFile
};

const ESMemberRow kMembers[] = {
    {"renameFile", "ZuvikSys.prototype.renameFile", 2,
     "<b>ZuvikSys.renameFile(oldPath, newPath)</b> renames file <i>oldPath</i> to be <i>newPath</i>."},
    {"copyFile", "ZuvikSys.prototype.copyFile", 2,
     "<b>ZuvikSys.copyFile(srcPath, destPath)</b> copies file <i>srcPath</i> to <i>destPath</i>."},
    {"removeFile", "ZuvikSys.prototype.removeFile", 1, "<b>ZuvikSys.removeFile(path)</b> removes file <i>path</i>."},
    {"fileExists", "ZuvikSys.prototype.fileExists", 1,
     "<b>ZuvikSys.fileExists(path)</b> returns true if file <i>path</i> exists."},
    {"fileSize", "ZuvikSys.prototype.fileSize", 1,
     "<b>ZuvikSys.fileSize(path)</b> returns the size in bytes of file <i>path</i>."},
    {"makeDirectory", "ZuvikSys.prototype.makeDirectory", 1,
     "<b>ZuvikSys.makeDirectory(path)</b> creates directory <i>path</i>."},
    {"removeDirectory", "ZuvikSys.prototype.removeDirectory", 1,
     "<b>ZuvikSys.removeDirectory(path)</b> removes the empty directory <i>path</i>."},
    {"writeStringToFile", "ZuvikSys.prototype.writeStringToFile", 2,
     "<b>ZuvikSys.writeStringToFile(path, string)</b> writes <i>string</i> to file <i>path</i>."},
    {"readStringFromFile", "ZuvikSys.prototype.readStringFromFile", 1,
     "<b>ZuvikSys.readStringFromFile(path)</b> returns the contents of file <i>path</i> as a string."},
    {"writeByteArrayToFile", "ZuvikSys.prototype.writeByteArrayToFile", 2,
     "<b>ZuvikSys.writeByteArrayToFile(path, array)</b> writes the byte array <i>array</i> to file <i>path</i>."},
    {"readByteArrayFromFile", "ZuvikSys.prototype.readByteArrayFromFile", 1,
     "<b>ZuvikSys.readByteArrayFromFile(path)</b> returns the contents of file <i>path</i> as a byte array."},
    {"crc32", "ZuvikSys.prototype.crc32", 1,
     "<b>ZuvikSys.crc32(array)</b> returns the CRC-32 of the byte array <i>array</i> using the standard CRC-32 "
     "polynomial (0x04C11DB7) with an initial value of 0xFFFFFFFF. Note that this implementation doesn't reflect "
     "the input or the output and the result is inverted."},
    {"run", "ZuvikSys.prototype.run", 2,
     "<b>ZuvikSys.run(cmd, wait)</b> runs command line <i>cmd</i> optionally waits for it to complete if "
     "<i>wait</i> is true."},
    {"getRunStdout", "ZuvikSys.prototype.getRunStdout", 0,
     "<b>ZuvikSys.getRunStdout()</b> returns the standard output of the last <i>ZuvikSys.run()</i> call."},
    {"getRunStderr", "ZuvikSys.prototype.getRunStderr", 0,
     "<b>ZuvikSys.getRunStderr()</b> returns the standard error of the last <i>ZuvikSys.run()</i> call."},
    {"packU32", "ZuvikSys.prototype.packU32", 4,
     "<b>ZuvikSys.packU32(array, offset, number, le)</b> packs <i>number</i> into four bytes of <i>array</i> at "
     "<i>offset</i>, little endian if <i>le</i> is true."},
    {"unpackU32", "ZuvikSys.prototype.unpackU32", 3,
     "<b>ZuvikSys.unpackU32(array, offset, le)</b> returns the number in four bytes of <i>array</i> at "
     "<i>offset</i>, little endian if <i>le</i> is true."},
    {"popup", "ZuvikSys.prototype.popup", 1,
     "<b>ZuvikSys.popup(text)</b> asks the yes/no question <i>text</i> and returns true for yes."},
    {"appendStringToFile", "ZuvikSys.prototype.appendStringToFile", 2,
     "<b>ZuvikSys.appendStringToFile(path, string)</b> appends <i>string</i> to file <i>path</i>."},
};

QByteArray readBytes(const QString &path, bool *opened)
{
    QFile file(path);
    *opened = file.open(QIODevice::ReadOnly);
    return *opened ? file.read(file.size()) : QByteArray();
}

void writeAscii(FILE *out, const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
    std::fflush(out);
}
} // namespace

ZuvikSysESClass::ZuvikSysESClass() : ESClass("ZuvikSys") {}

ESObjectRecord *ZuvikSysESClass::install(ESContext *context)
{
    ESObjectRecord *object = ESClass::install(context);
    esInstallMemberTable(context, object, this, kMembers);
    return object;
}

void ZuvikSysESClass::setPopupQuestion(PopupQuestion *question)
{
    popupQuestion = question;
}

bool ZuvikSysESClass::writeText(const QString &path, const QString &text, bool append)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | (append ? QIODevice::Append : QIODevice::Truncate)))
        return false;
    QTextStream stream(&file);
    stream << text;
    return true;
}

bool ZuvikSysESClass::consoleAnswer(const QString &text, FILE *in, FILE *out)
{
    writeAscii(out, text);
    for (;;) {
        writeAscii(out, QStringLiteral("[yes/no] "));
        char line[64];
        if (!std::fgets(line, sizeof line, in))
            return false;
        const QString answer = QString::fromLatin1(line).toLower();
        if (answer == QLatin1String("yes\n"))
            return true;
        if (answer == QLatin1String("no\n"))
            return false;
    }
}

void ZuvikSysESClass::run(ESContext *context, int argc, ESValue *argv)
{
    const bool wait = context->toBoolean(esArgument(argc, argv, 1));
    if (wait) {
        runStdout.clear();
        runStderr.clear();
    }
    QStringList words = splitCommandLine(context->toString(esArgument(argc, argv, 0), 10));
    const QStringList redirections = QTx::takeRedirections(words);
    const int status = words.isEmpty() ? -1
                                       : QTx::runProcess(words, wait, QString(), wait ? &runStdout : nullptr,
                                                         wait ? &runStderr : nullptr, nullptr, redirections);
    argv[0] = esNumberValue(status);
}

void ZuvikSysESClass::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc, ESValue *argv)
{
    const auto argument = [&](int i) { return esArgument(argc, argv, i); };
    const auto text = [&](int i) { return context->toString(argument(i), 10); };
    // Paths in the file system's encoding: 8-bit text would name another file for any letter beyond ASCII.
    const auto encodedPath = [&](int i) { return QFile::encodeName(text(i)); };
    bool opened = false;
    switch (function->memberId) {
    case RenameFile:
        argv[0] = esBoolean(std::rename(encodedPath(0).constData(), encodedPath(1).constData()) == 0);
        break;
    case CopyFile:
        argv[0] = esBoolean(QTx::copyFile(text(0), text(1), false));
        break;
    case RemoveFile:
        argv[0] = esBoolean(QTx::removeFile(text(0)));
        break;
    case FileExists:
        argv[0] = esBoolean(QFileInfo::exists(text(0)));
        break;
    case FileSize: {
        QFile file(text(0));
        // Sizes of 4 GiB and more wrap to their low 32 bits.
        argv[0] = esNumberValue(file.open(QIODevice::ReadOnly) ? double(uint32_t(file.size())) : 0.0);
        break;
    }
    case MakeDirectory:
        argv[0] = esBoolean(QTx::makeDirectory(text(0)));
        break;
    case RemoveDirectory:
        argv[0] = esBoolean(QTx::removeEmptyDirectory(text(0)));
        break;
    case WriteStringToFile:
    case AppendStringToFile:
        argv[0] = esBoolean(writeText(text(0), text(1), function->memberId == AppendStringToFile));
        break;
    case ReadStringFromFile: {
        QFile file(text(0));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            argv[0] = ESValue();
            break;
        }
        QTextStream stream(&file);
        argv[0] = ESContext::stringValue(stream.readAll());
        break;
    }
    case WriteByteArrayToFile: {
        // Every argument after the path is written, although the arity is 2.
        std::vector<QByteArray> parts;
        for (int i = 1; i < std::max(argc, 2); ++i) {
            int count = 0;
            const uint8_t *bytes = context->toByteArray(argument(i), &count);
            parts.emplace_back(reinterpret_cast<const char *>(bytes), count);
            delete[] bytes;
        }
        QFile file(text(0));
        opened = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QByteArray &part : parts)
            if (opened)
                file.write(part);
        argv[0] = esBoolean(opened);
        break;
    }
    case ReadByteArrayFromFile: {
        const QByteArray bytes = readBytes(text(0), &opened);
        argv[0] = opened ? esObjectValue(context->newByteArray(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                                               bytes.size()))
                         : ESValue();
        break;
    }
    case Crc32: {
        int count = 0;
        const uint8_t *bytes = context->toByteArray(argument(0), &count);
        argv[0] = count > 0 ? esNumberValue(crc32(bytes, size_t(count))) : ESValue();
        delete[] bytes;
        break;
    }
    case Run:
        run(context, argc, argv);
        break;
    case GetRunStdout:
        argv[0] = ESContext::stringValue(runStdout.join(QLatin1Char('\n')));
        break;
    case GetRunStderr:
        argv[0] = ESContext::stringValue(runStderr.join(QLatin1Char('\n')));
        break;
    case PackU32: {
        const ESValue target = argument(0);
        if (!target.isObject())
            break;
        unsigned char bytes[4];
        const int offset = context->toInt32(argument(1));
        // An omitted le means big-endian here.
        Endian::packUINT32(bytes, 0, unsigned(context->toInt32(argument(2))),
                           context->toBoolean(argument(3)) ? Endian::LittleEndian : Endian::BigEndian);
        for (int i = 0; i < 4; ++i) {
            const ESValue byte = esNumberValue(bytes[i]);
            context->put(target.object, 0, esIndexName(unsigned(offset + i)), &byte);
        }
        argv[0] = ESValue();
        break;
    }
    case UnpackU32: {
        const ESValue source = argument(0);
        if (!source.isObject())
            break;
        unsigned char bytes[4];
        const int offset = context->toInt32(argument(1));
        for (int i = 0; i < 4; ++i)
            bytes[i] = context->toUint8(context->get(source.object, esIndexName(unsigned(offset + i))));
        argv[0] = esNumberValue(Endian::unpackUINT32(
            bytes, 0, context->toBoolean(argument(2)) ? Endian::LittleEndian : Endian::BigEndian));
        break;
    }
    case Popup:
        if (QTx::isConsoleApplication() || !popupQuestion)
            argv[0] = esBoolean(consoleAnswer(text(0), stdin, stdout));
        else
            argv[0] = esBoolean(popupQuestion->ask(argc > 1 ? text(1) : QStringLiteral("ZuvikSys.popup"), text(0)));
        break;
    default:
        argv[0] = ESValue();
        break;
    }
}
