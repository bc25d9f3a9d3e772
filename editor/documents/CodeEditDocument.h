#pragma once
// The file side of an editor document: reads a file into the line buffer with its encoding,
// byte-order mark and line endings, and writes it back the same way, safely.
#include <QDateTime>
#include <QString>

#include <memory>

class CodeEditBuffer;
class CodeEditDocumentPrompt;
class QFile;
class QIODevice;
class QTextCodec;

struct CodeEditDocumentSettings
{
    bool autoDetectUtf8 = false;
    QString defaultCodec = QStringLiteral("Default");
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

    bool readFile(const QString &path);
    bool loadWithEncoding(const QString &path, const QString &encodingName);
    // Lines split at "\n", keeping empty parts; an empty text gives no lines.
    void setText(const QString &text);

    bool save();
    bool saveAs();
    bool saveCopyAs();
    bool writeAs(const QString &path);
    bool writeCopy(const QString &path);
    // Encodes the document: its mark, then the lines joined by its line ending.
    void writeText(QIODevice *device);
    QByteArray encodedText();
    bool checkEncodingLoss(bool ask);
    // The text to insert at the caret from a file: its lines joined by "\n". False when it cannot be read.
    bool readInsertedFile(const QString &path, QString &text);
    // 1 go on, 0 go on without saving, -1 cancel.
    int maybeSave();

    void markSaved();
    void setModified(bool on) { edited = on; }
    bool isModified() const { return forcedModified || edited; }

    QString fileName() const { return path; }
    bool isNamed() const { return named; }
    QString encodingName() const { return encoding; }
    void setEncodingName(const QString &name) { encoding = name.isEmpty() ? QStringLiteral("Default") : name; }
    int byteOrderMark() const { return mark; }
    int lineEndings() const { return lineEnding; }
    QDateTime modificationTime() const { return modified; }
    qint64 fileSize() const { return size; }
    int readOnlyState() const { return readOnly; }
    // The unsaved copy taken over from another session, kept open and locked; null when none.
    QFile *recoveryFile() const { return recovery.get(); }

private:
    void offerRecovery();
    bool writeTo(const QString &target, bool keepBackups);
    QTextCodec *codec() const;

    CodeEditBuffer &buffer;
    CodeEditDocumentPrompt &prompt;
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
