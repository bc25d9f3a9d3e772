#include "ArgParse.h"

#include "ErrorRecord.h"
#include "base/core/HException.h"

#include <QFileInfo>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace QTx {

namespace {
const int maximumIndirectDepth = 100;

// Closes a C stream when the reading scope ends, however it ends.
struct FileCloser
{
    void operator()(FILE *f) const { std::fclose(f); }
};
}

ArgParse::ArgParse() : errors(ErrorRecord::current())
{
}

ArgParse::~ArgParse() = default;

void ArgParse::addOption(const QString &name, int kind, Handler handler, const QString &help, int pass)
{
    Option option;
    option.kind = kind;
    option.hasHandler = true;
    option.handler = std::move(handler);
    option.help = help;
    option.pass = pass;
    options[name] = std::move(option);
}

void ArgParse::addOption(const QString &name, int kind, QString *textTarget, bool *flagTarget, const QString &help,
                         int pass)
{
    Option option;
    option.kind = kind;
    option.textTarget = textTarget;
    option.flagTarget = flagTarget;
    option.help = help;
    option.pass = pass;
    options[name] = std::move(option);
}

void ArgParse::addOption(const QString &name, bool *flagTarget, const QString &help, int pass)
{
    addOption(name, NoArgument, nullptr, flagTarget, help, pass);
}

void ArgParse::addOption(const QString &name, Handler handler, bool attached, const QString &help, int pass)
{
    addOption(name, attached ? Attached : NextWord, std::move(handler), help, pass);
}

const ArgParse::Option *ArgParse::findOption(const QString &word, QString &optionName) const
{
    auto exact = options.find(word);
    if (exact != options.end()) {
        optionName = exact->first;
        return &exact->second;
    }
    // Descending order meets the longest of several matching prefixes first.
    for (const auto &entry : options) {
        if (entry.second.kind == Attached && word.startsWith(entry.first)) {
            optionName = entry.first;
            return &entry.second;
        }
    }
    return nullptr;
}

void ArgParse::apply(const QString &name, const Option &option, const QString &value)
{
    if (!option.hasHandler) {
        if (option.flagTarget)
            *option.flagTarget = true;
        if (option.textTarget)
            *option.textTarget = value;
        return;
    }
    try {
        option.handler(name, value);
    } catch (const HException &e) {
        // A handler rejecting its value is one more command-line error.
        reportError(QString::fromStdString(e.message));
    }
}

void ArgParse::parse(const QStringList &words, int pass)
{
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        if (word.isEmpty())
            continue;
        QString name;
        if (const Option *option = findOption(word, name)) {
            QString value;
            if (option->kind == NextWord) {
                if (i + 1 >= words.size()) {
                    reportError(QStringLiteral("expected argument for option ") + word);
                    return;
                }
                value = words[++i];
            } else if (option->kind == Attached) {
                value = word.mid(name.size());
                if (value.isNull())
                    value = QLatin1String("");
            }
            if (option->pass == pass)
                apply(name, *option, value);
        } else if (word.startsWith(QLatin1Char('@'))) {
            readIndirectFile(word.mid(1), pass);
        } else if (word.startsWith(QLatin1Char('-'))) {
            unrecognisedOption(word);
        } else if (pass == 1) {
            argument(word);
        }
    }
}

void ArgParse::readIndirectFile(const QString &fileName, int pass)
{
    const QString canonical = QFileInfo(fileName).canonicalFilePath();
    if (indirectDepth >= maximumIndirectDepth || (!canonical.isEmpty() && indirectFiles.contains(canonical))) {
        reportError(QStringLiteral("too many indirect files"));
        return;
    }
    std::unique_ptr<FILE, FileCloser> file(std::fopen(fileName.toLocal8Bit().constData(), "r"));
    if (!file) {
        const int error = errno;
        reportError(QStringLiteral("can't open indirect file ") + fileName + QStringLiteral(": ")
                    + QString::fromLocal8Bit(std::strerror(error)));
        return;
    }
    ++indirectDepth;
    indirectFiles.append(canonical);
    char *buffer = nullptr;
    size_t capacity = 0;
    int lineNumber = 0;
    ssize_t length;
    while ((length = ::getline(&buffer, &capacity, file.get())) >= 0) {
        ++lineNumber;
        if (length > 0 && buffer[length - 1] == '\n')
            --length;
        if (length > 0 && buffer[length - 1] == '\r')
            --length;
        if (length > 0 && buffer[0] == '#')
            continue;
        QStringList words;
        splitIndirectFile(fileName, lineNumber, QString::fromLocal8Bit(buffer, int(length)), words);
        parse(words, pass);
    }
    std::free(buffer);
    indirectFiles.removeLast();
    --indirectDepth;
}

int ArgParse::splitIndirectFile(const QString &fileName, int lineNumber, const QString &line, QStringList &words)
{
    const QChar space(QLatin1Char(' ')), quote(QLatin1Char('"'));
    const int n = line.size();
    int i = 0;
    while (i < n) {
        while (i < n && line[i] == space)
            ++i;
        if (i < n && line[i] == quote) {
            const int close = line.indexOf(quote, i + 1);
            if (close < 0) {
                reportError(QStringLiteral("unterminated string in indirect file ") + fileName + QLatin1Char('(')
                            + QString::number(lineNumber) + QLatin1Char(')'));
                return 0;
            }
            words.append(line.mid(i + 1, close - i - 1));
            i = close + 1;
        } else {
            int end = line.indexOf(space, i);
            if (end < 0)
                end = n;
            words.append(line.mid(i, end - i));
            i = end;
        }
    }
    return words.size();
}

std::vector<std::pair<QString, QString>> ArgParse::helpEntries() const
{
    std::vector<std::pair<QString, QString>> entries;
    for (const auto &entry : options) {
        if (entry.second.help.isEmpty())
            continue;
        for (const QString &piece : entry.second.help.split(QLatin1Char(';'))) {
            const int colon = piece.indexOf(QLatin1Char(':'));
            if (colon >= 0)
                entries.emplace_back(piece.left(colon), piece.mid(colon + 1));
        }
    }
    return entries;
}

void ArgParse::unrecognisedOption(const QString &word)
{
    reportError(QStringLiteral("unrecognised option ") + word);
}

QTextStream &ArgParse::errorStream()
{
    ++errors->errorCount;
    *errors->stream << errors->programName << ": error: ";
    return *errors->stream;
}

void ArgParse::reportError(const QString &message)
{
    QTextStream &stream = errorStream();
    stream << message << '\n';
    stream.flush();
}

} // namespace QTx
