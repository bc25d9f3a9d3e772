#pragma once
// One registered option of the suite's two argument parsers, over texts (QString) or over the
// bytes of C strings (QByteArray), and the word walk both parsers share: option kinds, passes,
// exact and prefix matching, indirect files.
#include "IndirectFileReader.h"

#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace QTx {

template <class Text>
struct ArgOption
{
    // Called with the option's registered name and its value.
    using Handler = std::function<void(const Text &name, const Text &value)>;

    // 0: no argument; 1: the next word; 2: the rest of the same word.
    int kind = 0;
    bool hasHandler = false;
    Handler handler;
    Text *textTarget = nullptr;
    bool *flagTarget = nullptr;
    QString help;
    int pass = 1;
};

// Descending names: of several matching prefixes the longest is met first.
template <class Text>
using ArgOptionMap = std::map<Text, ArgOption<Text>, std::greater<Text>>;

// Where a walk hands what is not an option acting in its pass.
template <class Text>
struct ArgReceiver
{
    // Positional words, in pass 1 only.
    std::function<void(const Text &word)> argument;
    std::function<void(const Text &word)> unrecognisedOption;
    std::function<void(const Text &fileName)> indirectFile;
    // One complete error message.
    std::function<void(const QString &message)> error;
};

template <class Text>
ArgOption<Text> makeArgOption(int kind, typename ArgOption<Text>::Handler handler, const QString &help, int pass);
template <class Text>
ArgOption<Text> makeArgOption(int kind, Text *textTarget, bool *flagTarget, const QString &help, int pass);

// Processes the words in order: options act in their own pass, an option of kind 1 takes the
// next word in every pass, "@name" names an indirect file, other words starting with "-" are
// unrecognised. A kind-1 option without its word ends the list.
template <class Text>
void walkArguments(const ArgOptionMap<Text> &options, const QList<Text> &words, int pass,
                   const ArgReceiver<Text> &receiver);

// (synopsis, description) pairs from the help texts, in option order.
template <class Text>
std::vector<std::pair<QString, QString>> argHelpEntries(const ArgOptionMap<Text> &options);

// Reads an indirect file's lines and hands each that is no comment to parseLine; a file nested
// too deep or one that cannot be opened is one message to error.
void readIndirectLines(IndirectFileReader &reader, const QByteArray &fileName, const QString &shownName,
                       const std::function<void(int number, const char *text, int length)> &parseLine,
                       const std::function<void(const QString &message)> &error);

} // namespace QTx
