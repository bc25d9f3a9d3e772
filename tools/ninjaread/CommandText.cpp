#include "CommandText.h"

QString manifestText(const std::string &bytes)
{
    return QString::fromLocal8Bit(bytes.data(), int(bytes.size()));
}

QStringList splitOptions(const std::string &text)
{
    std::vector<std::string> tokens;
    bool inQuotes = false;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' && !inQuotes) {
            tokens.push_back(text.substr(start, i - start));
            start = i + 1;
        } else if (c == '"' && (i == 0 || text[i - 1] != '\\')) {
            // A quote at the very start opens a quoted run too, so a leading quoted option
            // keeps its spaces.
            inQuotes = !inQuotes;
        }
    }
    if (start < text.size())
        tokens.push_back(text.substr(start));
    QStringList options;
    for (const std::string &token : tokens) {
        const bool quoted = token.size() >= 2 && token.front() == '"' && token.back() == '"';
        const std::string option = quoted ? token.substr(1, token.size() - 2) : token;
        options << manifestText(option);
    }
    return options;
}

std::string splitWorkingDirectory(std::string &command)
{
    std::string directory;
    if (command.find("cmd.exe") != std::string::npos && command.find('"') != std::string::npos) {
        const size_t first = command.find('"');
        const size_t last = command.rfind('"');
        command = last > first ? command.substr(first + 1, last - first - 1) : std::string();
    }
    for (;;) {
        const size_t p = command.find("cd");
        if (p == std::string::npos)
            break;
        const size_t q = command.find("&& ", p + 2);
        if (q == std::string::npos)
            break;
        const size_t from = p + (command.compare(p + 2, 3, " /D") == 0 ? 6 : 3);
        // The space before "&&" is not part of the directory.
        directory = q >= from + 1 ? command.substr(from, q - 1 - from) : std::string();
        command.erase(p, q + 3 - p);
    }
    return directory;
}

QString shellWord(const QString &option)
{
    QString word;
    QChar quote;
    for (int i = 0; i < option.size(); ++i) {
        const QChar c = option.at(i);
        const bool last = i + 1 == option.size();
        if (quote == QLatin1Char('\'')) {
            if (c == quote)
                quote = QChar();
            else
                word += c;
        } else if (c == QLatin1Char('\\') && !last &&
                   (quote.isNull() || QStringLiteral("\"\\$`").contains(option.at(i + 1)))) {
            word += option.at(++i);
        } else if (c == QLatin1Char('"') || (quote.isNull() && c == QLatin1Char('\''))) {
            quote = quote.isNull() ? c : QChar();
        } else {
            word += c;
        }
    }
    return word;
}
