#pragma once
// The file side of an editor document: reads a file into the line buffer with its encoding,
// byte-order mark and line endings, and writes it back the same way, safely.
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class CodeEditBuffer;
class CodeEditDocumentPrompt;
class QFile;
class QIODevice;
class QStringList;
class QTextCodec;

struct CodeEditDocumentSettings
{
    bool verifyDecode = true;
    // 0 CR LF, 1 LF, 2 CR.
    int defaultLineEndings = 1;

    // The "Text Editor" settings of the current environment; these defaults without one.
    static CodeEditDocumentSettings fromEnvironment();
};

class CodeEditDocument
{
public:
    enum LineEndings { CrLf = 0, Lf = 1, Cr = 2, UnknownLineEndings = 3 };
    enum ReadOnlyState { Editable = 0, FileNotWritable = 1, LockedReadOnly = 2 };

    CodeEditDocument(CodeEditBuffer &buffer, CodeEditDocumentPrompt &prompt);
    ~CodeEditDocument();

    void setSettings(const CodeEditDocumentSettings &settings) { config = settings; }
    void setPrompt(CodeEditDocumentPrompt &answers) { prompt = &answers; }

    // An editor over the document takes part in reading and writing through these; unset, the
    // document does it alone.
    // After a read put the file's lines in the buffer and before it looks for a recovery copy.
    std::function<void()> linesRead;
    // The lines of a recovered copy, to be put in as edits; unset they replace the buffer's lines.
    std::function<void(const QStringList &lines)> recoveredLines;
    // Where a save that turns into a save as goes; unset, to the document's own.
    std::function<bool()> saveAsInstead;
    // Once the target is open, writes the document to the device: the editor's clean-ups and text.
    // Unset, the document's own text.
    std::function<void(QIODevice *device)> writeBody;

    bool readFile(const QString &path);
    bool loadWithEncoding(const QString &path, const QString &encodingName);
    // Split at CR LF, LF and CR; `kind` is the line ending found, `inconsistent` whether they differ.
    static QStringList splitLines(const QString &text, int &kind, bool &inconsistent);
    // Lines split at "\n", keeping empty parts; an empty text gives no lines.
    void setText(const QString &text);

    // `elsewhere`, when given, tells whether the save turned into a save as, which finished itself.
    bool save(bool *elsewhere = nullptr);
    // The question before a save over a file changed on disk since it was read.
    static QString changedOnDiskQuestion(const QString &path);
    bool saveAs();
    bool saveCopyAs();
    // The save-as and save-copy-as dialogs until they give a name that may be written; empty when
    // cancelled.
    QString chooseSaveAsName();
    QString chooseCopyName();
    bool writeAs(const QString &path);
    bool writeCopy(const QString &path);
    // Encodes the document: its mark, then the lines joined by its line ending, in the codec given
    // (the document's own without one).
    void writeText(QIODevice *device, QTextCodec *textCodec);
    void writeText(QIODevice *device) { writeText(device, codec()); }
    // The codec the document's encoding names; `defaultTextCodec` for "Default" or an unknown name.
    QTextCodec *codec() const;
    QByteArray encodedText();
    bool checkEncodingLoss(bool ask);
    // The text to insert at the caret from a file: its lines joined by "\n". False when it cannot be read.
    bool readInsertedFile(const QString &path, QString &text);
    void markSaved();
    void setModified(bool on) { edited = on; }
    bool isModified() const { return forcedModified || edited; }
    // Reading changed the text (its line endings), so it differs from the file until saved.
    bool isForcedModified() const { return forcedModified; }

    QString fileName() const { return path; }
    // The document's file; given as a file of its own or a name without one.
    void setFileName(const QString &name, bool ownFile)
    {
        path = name;
        named = ownFile;
    }
    bool isNamed() const { return named; }
    // Names the document without reading it: an untitled document has a title and no file yet.
    void setFilePath(const QString &file, bool exists)
    {
        path = file;
        named = exists;
    }
    QString encodingName() const { return encoding; }
    void setEncodingName(const QString &name) { encoding = name.isEmpty() ? QStringLiteral("Default") : name; }
    int byteOrderMark() const { return mark; }
    int lineEndings() const { return lineEnding; }
    // The separator the next save writes between lines.
    void setLineEndings(int ending) { lineEnding = ending; }
    QDateTime modificationTime() const { return modified; }
    qint64 fileSize() const { return size; }
    int readOnlyState() const { return readOnly; }
    void setReadOnlyState(int state) { readOnly = state; }
    // The unsaved copy taken over from another session, kept open and locked; null when none.
    QFile *recoveryFile() const { return recovery.get(); }
    // A file's lines as the document reads its own file: its codec, without its mark, split at any line ending.
    // None for an empty file or one that cannot be read.
    QStringList readFileLines(const QString &path) const;
    // Keeps the copy the editor wrote, open and locked.
    void adoptRecoveryFile(std::unique_ptr<QFile> file) { recovery = std::move(file); }
    // Closes and deletes the copy with the folders it leaves empty.
    void discardRecoveryFile();

private:
    void offerRecovery();
    // The bytes in the document's codec, without its byte-order mark when they start with it.
    QString decode(const QByteArray &bytes) const;
    const char *endingText() const;
    bool writeTo(const QString &target, bool keepBackups);
    bool confirmWrite(const QString &target);
    QString chooseWritableName(const QString &caption, bool confirmOverwrite);

    CodeEditBuffer &buffer;
    CodeEditDocumentPrompt *prompt;
    CodeEditDocumentSettings config;
    QString path;
    bool named = false;
    QString encoding = QStringLiteral("Default");
    int mark = 0;
    int lineEnding = UnknownLineEndings;
    QDateTime modified;
    qint64 size = 0;
    int readOnly = Editable;
    bool forcedModified = false;
    bool edited = false;
    std::unique_ptr<QFile> recovery;
};
