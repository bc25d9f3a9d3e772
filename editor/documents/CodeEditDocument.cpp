/*
 * Moves an editor document between disk and the line buffer. Reading picks a codec, tests it by
 * encoding the text back, splits the lines and then looks for an unsaved copy from another
 * session. Saving runs its checks, encodes the mark and lines in memory and hands the bytes to an
 * atomic file. The encoding, mark and line ending settled by a read steer later writes and the
 * decoding of recovery copies, so they must be in place before either. The stored size and time
 * are what a save compares with the disk to notice outside changes.
 */
#include "CodeEditDocument.h"

#include "AutoRecoveryFilePath.h"
#include "CodeEditDocumentPrompt.h"
#include "TextCodecDetection.h"

#include <base/core/AtomicFile.h>
#include <base/core/FileFunctions.h>
#include <base/core/LockFile.h>
#include <base/core/Path.h>
#include <base/core/ProductInformation.h>
#include <editor/buffer/CodeEditBuffer.h>
#include <editor/buffer/CodeEditLine.h>
#include <gui/validators/CorvelCheckedFile.h>
#include <settings/BackupFiles.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextCodec>
#include <QTextStream>

namespace {

using Placement = CodeEditDocumentPrompt::Placement;

QString cannotRead(const QString &path)
{
    return QStringLiteral("Can't open %1 for reading").arg(path);
}

// The second half of the round trip by which readFile tests a codec. The result holds no
// byte-order mark, so the caller puts the mark's bytes in front before comparing with the file.
QByteArray encode(QTextCodec *codec, const QString &text)
{
    // Without the header flag the UTF-16 codecs would put a mark of their own in front.
    QScopedPointer<QTextEncoder> encoder(codec->makeEncoder(QTextCodec::IgnoreHeader));
    return encoder->fromUnicode(text);
}

} // namespace

// Gives one more line than there are line endings, so a final ending yields a last empty line and
// an empty text yields one empty line. For "a\r\nb\n" the result is "a", "b" and "", with `kind`
// Lf, the last ending met, and `inconsistent` true because CrLf came before it.
QStringList CodeEditDocument::splitLines(const QString &text, int &kind, bool &inconsistent)
{
    QStringList lines;
    kind = CodeEditDocument::UnknownLineEndings;
    inconsistent = false;
    const auto found = [&](int ending) {
        if (kind != CodeEditDocument::UnknownLineEndings && kind != ending)
            inconsistent = true;
        kind = ending;
    };
    int start = 0;
    const int length = text.size();
    for (int i = 0; i < length; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF must be tried before a lone CR, and the extra step over the LF keeps the pair from
        // counting as two endings with an empty line between them.
        if (c == QLatin1Char('\r') && i + 1 < length && text[i + 1] == QLatin1Char('\n')) {
            found(CodeEditDocument::CrLf);
            ++i;
        } else {
            found(c == QLatin1Char('\n') ? CodeEditDocument::Lf : CodeEditDocument::Cr);
        }
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

CodeEditDocumentSettings CodeEditDocumentSettings::fromEnvironment()
{
    CodeEditDocumentSettings settings;
    EnvironmentSettings *environment = EnvironmentSettings::current();
    if (!environment)
        return settings;
    const auto value = [environment](const char *key) {
        return environment->builtinValue(QString::fromLatin1(key));
    };
    if (EnvironmentPropertyValue *verify = value("Text Editor/Verify Decode"))
        settings.verifyDecode = verify->boolValue();
    if (EnvironmentPropertyValue *endings = value("Text Editor/Default Line Endings")) {
        // Only a named choice counts: a value the setting's list lacks (or a list not loaded) read
        // as the first choice, CR LF, and wrote every new file with it.
        const PropertyClass *kinds = endings->propertyClass();
        // The position in the setting's list is used directly as the enum value, so the list must
        // run in the order CrLf, Lf, Cr. Index 1 gives Lf; a missing list gives -1, which the
        // range test turns away, and the built-in default stays.
        const int kind = kinds ? kinds->enumeration().indexOf(endings->effectiveValue()) : -1;
        if (kind >= CodeEditDocument::CrLf && kind <= CodeEditDocument::Cr)
            settings.defaultLineEndings = kind;
    }
    return settings;
}

// The buffer and the prompt are borrowed, not owned, and must outlive the document. The prompt is
// kept as a pointer so that setPrompt can exchange it later.
CodeEditDocument::CodeEditDocument(CodeEditBuffer &buffer, CodeEditDocumentPrompt &prompt)
    : buffer(buffer), prompt(&prompt), config(CodeEditDocumentSettings::fromEnvironment())
{
}

// Defined here because the header only declares QFile, and destroying the owned recovery file
// needs the complete type.
CodeEditDocument::~CodeEditDocument() = default;

QTextCodec *CodeEditDocument::codec() const
{
    return documentCodec(encoding);
}

bool CodeEditDocument::loadWithEncoding(const QString &file, const QString &encodingName)
{
    setEncodingName(encodingName);
    return readFile(file);
}

// Works on local values until the text is accepted, so a file that cannot be opened, or one the
// user declines, leaves the buffer and the document's fields as they were.
bool CodeEditDocument::readFile(const QString &file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        prompt->reportFileError(QStringLiteral("Can't read file"), cannotRead(file));
        return false;
    }
    QByteArray bytes = input.readAll();
    QString name = encoding;
    // An encoding named by the caller is a decision to respect: it rules out the silent ISO-8859-1
    // fallback below, and a bad decode leads to the question instead.
    const bool chosen = name != QLatin1String("Default") && !name.isEmpty();
    int foundMark = NoByteOrderMark;
    // Detection may replace the name, which is why it gets a copy and not the `encoding` field.
    QTextCodec *fileCodec = detectTextCodec(name, foundMark, bytes);
    if (!fileCodec)
        return false;
    const QByteArray markBytes = byteOrderMarkBytes(foundMark);
    const auto decodeWith = [&](QTextCodec *textCodec) {
        QScopedPointer<QTextDecoder> decoder(textCodec->makeDecoder(QTextCodec::IgnoreHeader));
        return decoder->toUnicode(bytes.constData() + markBytes.size(), bytes.size() - markBytes.size());
    };
    QString text = decodeWith(fileCodec);
    // The decode is lossless if encoding the text again gives the same bytes. A lone byte E9 read
    // as UTF-8 becomes the replacement character, which encodes to EF BF BD, so the comparison
    // fails.
    bool lossy = markBytes + encode(fileCodec, text) != bytes;
    if (lossy && !chosen && foundMark == NoByteOrderMark) {
        // Saving a text that did not decode would replace every byte the codec refused, edited or
        // not; an 8-bit codec maps each byte to a character and back, so the file's bytes survive.
        name = QStringLiteral("ISO-8859-1");
        fileCodec = QTextCodec::codecForName("ISO-8859-1");
        text = decodeWith(fileCodec);
        lossy = false;
    }
    // Continuing is the answer that may destroy the file's bytes, so it is never the default.
    if (lossy && config.verifyDecode &&
        prompt->askPlaced({Placement::ActiveWindow, QString::fromUtf8(corvelBrandingName()), 1,
                           QStringLiteral("Text Editor/Verify Decode")},
                          QStringLiteral("Error Decoding File"),
                          QStringLiteral("<p>There was an error decoding '") + file +
                              QStringLiteral("' - check the correct file encoding has been selected.</p><p>The "
                                             "file may be corrupted if you save it. Do you want to continue to "
                                             "edit the file?</p>"),
                          {QStringLiteral("&Yes"), QStringLiteral("&No")}, 1) != 0)
        return false;
    // The read is accepted from here on, and the fields now change to describe this file.
    bytes.clear();
    encoding = name;
    mark = foundMark;
    path = file;
    named = true;
    const QFileInfo info(file);
    modified = info.lastModified();
    readOnly = QTx::isWritableFile(file) ? Editable : FileNotWritable;
    // Must come before the line endings are examined, since it clears the forced flag that mixed
    // endings set further down.
    markSaved();
    bool inconsistent = false;
    buffer.setLines(splitLines(text, lineEnding, inconsistent));
    if (inconsistent) {
        prompt->askPlaced({Placement::MainWindow, QStringLiteral("Code Editor"), 0, QString()},
                          QStringLiteral("Inconsistent line endings"),
                          QStringLiteral("This file %1 has inconsistent line endings; all line endings have been "
                                         "changed to native line endings")
                              .arg(file),
                          {QStringLiteral("OK")}, 0);
        // The buffer no longer matches the file's bytes once mixed endings are unified, so the
        // document counts as modified although nobody has edited it.
        forcedModified = true;
        lineEnding = config.defaultLineEndings;
    } else if (lineEnding == UnknownLineEndings) {
        lineEnding = config.defaultLineEndings;
    }
    // The size on disk, mark included, because save compares it with the size QFileInfo reports.
    size = input.size();
    if (linesRead)
        linesRead();
    // Comes last: the copy is decoded and split with the path, encoding, mark and line ending set
    // above, and its lines must replace those of the file, not be overwritten by them.
    offerRecovery();
    return true;
}

void CodeEditDocument::offerRecovery()
{
    const QString copyPath = autoRecoveryFilePath(Path(path));
    if (!QFileInfo::exists(copyPath))
        return;
    auto copy = std::make_unique<QFile>(copyPath);
    // A copy that another running editor holds locked is that editor's own.
    if (!copy->open(QIODevice::ReadWrite) || !QTx::tryLockFile(*copy, true))
        return;
    // A file saved after the copy was taken holds later work than the copy: the user must know
    // which of the two is newer before choosing.
    const bool fileNewer = QFileInfo(path).lastModified() > QFileInfo(copyPath).lastModified();
    const QString newer = fileNewer ? QStringLiteral("The file on disk is newer than the unsaved version.")
                                    : QStringLiteral("The unsaved version is newer than the file on disk.");
    // Closing the question gives -1, which matches neither branch below: the local handle closes
    // and the copy stays on disk, to be offered at the next read.
    const int answer = prompt->askPlaced({}, QStringLiteral("Recover File"),
                                         QStringLiteral("An unsaved version of ") + path +
                                             QStringLiteral(" from another session has been found.\n\n") + newer +
                                             QStringLiteral("\n\nDo you want to recover this file or discard the "
                                                            "changes?"),
                                         {QStringLiteral("&Recover"), QStringLiteral("&Discard")}, 0);
    if (answer == 0) {
        // The copy was written as a save would write it: with the mark and the document's own line endings.
        const QStringList lines = decode(copy->readAll()).split(QLatin1String(endingText()));
        // A handler puts the lines in as edits of its own, so the flag is left to it. Without one
        // the buffer is replaced outright and has to be marked as edited here, or the recovered
        // text would look saved.
        if (recoveredLines) {
            recoveredLines(lines);
        } else {
            buffer.setLines(lines);
            edited = true;
        }
        // Holding the handle keeps the copy open and locked, which is how another session's
        // offerRecovery tells that it is in use.
        recovery = std::move(copy);
    } else if (answer == 1) {
        // Handed over first because discardRecoveryFile works on the member, not on a local file.
        recovery = std::move(copy);
        discardRecoveryFile();
    }
}

// Uses the mark settled by the last read and does no detection. With a UTF-8 mark, bytes that
// start with EF BB BF lose those three, while bytes without it are decoded from the start.
QString CodeEditDocument::decode(const QByteArray &bytes) const
{
    const QByteArray markBytes = byteOrderMarkBytes(mark);
    const int skipped = bytes.startsWith(markBytes) ? markBytes.size() : 0;
    QScopedPointer<QTextDecoder> decoder(codec()->makeDecoder(QTextCodec::IgnoreHeader));
    return decoder->toUnicode(bytes.constData() + skipped, bytes.size() - skipped);
}

QStringList CodeEditDocument::readFileLines(const QString &file) const
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return QStringList();
    const QString text = decode(input.readAll());
    // splitLines would turn an empty text into one empty line, while callers are promised no
    // lines.
    if (text.isEmpty())
        return QStringList();
    int kind = UnknownLineEndings;
    bool inconsistent = false;
    return splitLines(text, kind, inconsistent);
}

const char *CodeEditDocument::endingText() const
{
    // Indexed by the LineEndings values, so the order must match the enum. UnknownLineEndings is
    // 3, past the end of the table, and is therefore replaced by the configured default before the
    // lookup.
    static const char *const endings[] = {"\r\n", "\n", "\r"};
    return endings[lineEnding == UnknownLineEndings ? config.defaultLineEndings : lineEnding];
}

void CodeEditDocument::discardRecoveryFile()
{
    if (!recovery)
        return;
    // Taken while the file object still exists, since the path is needed after the reset.
    const QString folder = QFileInfo(recovery->fileName()).path();
    recovery->close();
    recovery->remove();
    recovery.reset();
    // The folder and each parent in turn while empty.
    QDir().rmpath(folder);
}

// Splits at "\n" alone, so a CR would stay inside its line. The line ending and the modified flags
// are not touched; a caller that counts this as a change has to say so itself.
void CodeEditDocument::setText(const QString &text)
{
    buffer.setLines(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
}

// Clears both flags because isModified is true when either is set. The stored size and time are
// set elsewhere, by readFile and writeTo.
void CodeEditDocument::markSaved()
{
    forcedModified = false;
    edited = false;
}

void CodeEditDocument::writeText(QIODevice *device, QTextCodec *textCodec)
{
    // The default is stored, not just used, so a new document has a definite line ending after its
    // first write.
    if (lineEnding == UnknownLineEndings)
        lineEnding = config.defaultLineEndings;
    const QString ending = QLatin1String(endingText());
    // One encoder serves the whole text, so a codec that carries state from one character to the
    // next stays consistent across lines. It writes no header, which is why the mark goes out as
    // raw bytes.
    QScopedPointer<QTextEncoder> encoder(textCodec->makeEncoder(QTextCodec::IgnoreHeader));
    device->write(byteOrderMarkBytes(mark));
    // Walked in order: finding a line by its number costs a walk of the line list.
    bool first = true;
    // The ending goes in front of each line but the first, so none is added after the last. Lines
    // "a", "b" and "" with Lf give "a\nb\n", the reverse of splitLines.
    for (CodeEditLine *line = buffer.firstLine(); line; line = buffer.nextLine(), first = false)
        device->write(encoder->fromUnicode(first ? line->text : ending + line->text));
}

QByteArray CodeEditDocument::encodedText()
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    writeText(&device);
    return bytes;
}

// True means the save may go on. The first line that does not fit the codec decides, so the
// question comes up at most once; with `ask` false such a line gives false without a question.
// Closing the question counts as Cancel.
bool CodeEditDocument::checkEncodingLoss(bool ask)
{
    // The codec the text is written in: a "Default" document is written in the default codec.
    QTextCodec *textCodec = codec();
    for (CodeEditLine *line = buffer.firstLine(); line; line = buffer.nextLine()) {
        if (textCodec->canEncode(line->text))
            continue;
        return ask && prompt->askPlaced({Placement::Editor, QString(), 1, QString()},
                                        QStringLiteral("Possible loss when encoding document"),
                                        QStringLiteral("This document contains characters that cannot be represented "
                                                       "using the encoding '%1'.\n\nDo you want to save the "
                                                       "document anyway?")
                                            .arg(encoding),
                                        {QStringLiteral("&Save"), QStringLiteral("Cancel")}, 1) == 0;
    }
    return true;
}

// The common last step of save, writeAs and writeCopy. Consent to overwrite and the encoding check
// are the callers' work, and so are the path and modified flags, but a successful write does
// replace the stored size and time.
bool CodeEditDocument::writeTo(const QString &target, bool keepBackups)
{
    if (keepBackups)
        rotateBackupFiles(Path(target));
    // The new text goes to a file beside the old one that takes its place only once complete (or, where
    // no new file can stand in for it, is copied into it only then), so a failed or interrupted save
    // leaves the old file whole; links keep pointing at the file written.
    AtomicFile::removeStaleTemporaries(target);
    AtomicFile output(target);
    if (!output.open(0666)) {
        prompt->reportFileError(QStringLiteral("Can't write file"), QStringLiteral("Can't open %1 for writing").arg(target));
        return false;
    }
    // The body is complete in memory before any of it goes to the output, which also gives the
    // exact size to remember.
    QByteArray bytes;
    QBuffer body(&bytes);
    body.open(QIODevice::WriteOnly);
    if (writeBody)
        writeBody(&body);
    else
        writeText(&body);
    // A failed write skips the commit, so an incomplete text is not put in the target's place.
    if (!output.write(bytes.constData(), size_t(bytes.size())) || !output.commit()) {
        prompt->reportFileError(QStringLiteral("Can't write file"),
                               QStringLiteral("Can't write %1; the file was left as it was").arg(target));
        return false;
    }
    size = bytes.size();
    // Read back after the commit, so that the next save does not take this write for an outside
    // change.
    modified = QFileInfo(target).lastModified();
    return true;
}

// The checks run in order: a file of its own, encoding loss, changes on disk, write protection,
// then the write. Declining any question returns false before the file's contents are touched, and
// the modified flags are cleared only after a successful write.
bool CodeEditDocument::save(bool *elsewhere)
{
    const auto saveElsewhere = [this, elsewhere] {
        if (elsewhere)
            *elsewhere = true;
        return saveAsInstead ? saveAsInstead() : saveAs();
    };
    if (elsewhere)
        *elsewhere = false;
    // Comes before the encoding check because saveAs makes that check itself and would otherwise
    // ask twice.
    if (!named)
        return saveElsewhere();
    if (!checkEncodingLoss(true))
        return false;
    // A change made on disk since the file was read would be lost to this write without a word; the
    // size tells of one made within the clock tick of the read.
    const QFileInfo onDisk(path);
    // Without a stored time there is nothing to compare, and a file deleted meanwhile is simply
    // written again. If 120 bytes were read and the disk now shows 135 with the same time, the
    // size alone brings up the question.
    if (modified.isValid() && onDisk.exists() && (onDisk.lastModified() != modified || onDisk.size() != size) &&
        prompt->askPlaced({Placement::Editor, QString(), 1, QString()}, QStringLiteral("File modified externally"),
                          changedOnDiskQuestion(path), {QStringLiteral("&Overwrite"), QStringLiteral("Cancel")},
                          1) != 0)
        return false;
    // The loop tests the file again after each attempt to lift the protection, so if the
    // permission change has no effect the question returns instead of a write being tried.
    while (QFileInfo::exists(path) && !QTx::isWritableFile(path)) {
        const int answer = prompt->askPlaced(
            {Placement::Editor, QString(), 2, QString()}, QStringLiteral("File is write protected"),
            QStringLiteral("The file ") + path +
                QStringLiteral(" cannot be saved because it is write-protected.\n\nYou can either save the file in a "
                               "different location, or you can attempt to\nremove the write-protection and "
                               "overwrite the file in its current location."),
            {QStringLiteral("Save &As"), QStringLiteral("&Overwrite"), QStringLiteral("Cancel")}, 0);
        if (answer == 0)
            return saveElsewhere();
        if (answer != 1)
            return false;
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    }
    if (!writeTo(path, true))
        return false;
    markSaved();
    readOnly = Editable;
    return true;
}

QString CodeEditDocument::changedOnDiskQuestion(const QString &path)
{
    return path + QStringLiteral("\n\nThis file has been modified externally since it was read.\n\n"
                                 "Do you want to overwrite it?");
}

QString CodeEditDocument::chooseSaveAsName()
{
    return chooseWritableName(QStringLiteral("Save As"), false);
}

QString CodeEditDocument::chooseCopyName()
{
    return chooseWritableName(QStringLiteral("Save Copy As"), true);
}

// Repeats the dialog until the name is new or belongs to a writable file; an empty result means
// cancelled. Whether a new file can be created in the chosen folder shows only when writeTo opens
// it.
QString CodeEditDocument::chooseWritableName(const QString &caption, bool confirmOverwrite)
{
    for (;;) {
        const QString chosen = prompt->saveFileName(caption, named ? path : QString(), confirmOverwrite);
        if (chosen.isEmpty())
            return chosen;
        const QFileInfo info(chosen);
        if (!info.exists() || QTx::isWritableFile(chosen))
            return chosen;
        if (prompt->askPlaced({Placement::MainWindow, QString(), 1, QString()},
                              QStringLiteral("Write to read-only file"),
                              info.absoluteFilePath() + QStringLiteral("\n\nThis file exists and is read-only. "
                                                                       "Please use a different filename."),
                              {QStringLiteral("OK"), QStringLiteral("Cancel")}, 0) != 0)
            return QString();
    }
}

// The encoding check belongs here because writeAs does not make it; code that calls writeAs
// directly has to run checkEncodingLoss first.
bool CodeEditDocument::saveAs()
{
    if (!checkEncodingLoss(true))
        return false;
    const QString chosen = chooseSaveAsName();
    return !chosen.isEmpty() && writeAs(chosen);
}

bool CodeEditDocument::saveCopyAs()
{
    if (!checkEncodingLoss(true))
        return false;
    const QString chosen = chooseCopyName();
    return !chosen.isEmpty() && writeCopy(chosen);
}

// The replacement question is always put here: the save dialog's own is turned off.
bool CodeEditDocument::confirmWrite(const QString &file)
{
    return CorvelCheckedFile::checkWrite(file, QIODevice::WriteOnly, false);
}

bool CodeEditDocument::writeAs(const QString &file)
{
    if (!confirmWrite(file) || !writeTo(file, true))
        return false;
    // The document moves to the new file only after the write succeeded, so a refusal or failure
    // leaves it tied to its old one.
    path = file;
    named = true;
    markSaved();
    readOnly = Editable;
    return true;
}

bool CodeEditDocument::writeCopy(const QString &file)
{
    // The document keeps its own file, size and time; only the copy is written.
    const qint64 keptSize = size;
    const QDateTime keptTime = modified;
    const bool written = confirmWrite(file) && writeTo(file, false);
    // Put back even after a failure. With the copy's size and time left in place, the next save
    // would find the original file different and ask about an outside change. The modified flags
    // stay too, as the document's own file was not written.
    size = keptSize;
    modified = keptTime;
    return written;
}

bool CodeEditDocument::readInsertedFile(const QString &file, QString &text)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
        prompt->reportFileError(QStringLiteral("Can't read file"), cannotRead(file));
        return false;
    }
    // The stream does the decoding here, not the document's codec as in readFileLines. Since
    // readLine drops the endings, "a\nb\n" comes back as "a\nb".
    QTextStream stream(&input);
    QStringList lines;
    while (!stream.atEnd())
        lines.append(stream.readLine());
    text = lines.join(QLatin1Char('\n'));
    return true;
}
