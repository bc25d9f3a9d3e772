/*
 * Holds two name-to-text tables, system and global, and expands $(name) references against them.
 * replaceMacros builds a short-lived Expander, whose expand scans the text, asks find for each
 * name and passes a hit to appendFound, which calls expand again when the value holds references
 * of its own. Lookups go from the caller's local maps to the global table and then to the system
 * table. addPackageMacros expands its argument, so the macros it refers to must be set before. The
 * description maker and the settings are process-wide pointers that are borrowed, not owned.
 */
#include "SystemMacros.h"
#include "AtomicFile.h"
#include "FileObservations.h"
#include "FileSystemOperations.h"
#include "HException.h"
#include "HostQueries.h"
#include "Path.h"
#include "ProductInformation.h"
#include "SystemServices.h"
#include "UserDirectories.h"

#include <QByteArray>
#include <QFileInfo>

namespace {
// A value may refer to further macros; chains deeper than this are taken to be runaway.
constexpr int kMaxExpansionDepth = 64;

// Keeps the low eight bits, so the text lies between 0 and 255: 300 would give 44 and -1 would
// give 255.
QString number8(int value)
{
    return QString::number(value & 0xFF);
}
}

// One expansion: carries the names being expanded so that a reference cycle of any length ends.
class SystemMacros::Expander
{
public:
    // The maps are held by reference or pointer and must outlive the Expander. The callers below
    // create and use it within one expression, which also keeps a temporary MacroMap alive long
    // enough.
    Expander(const SystemMacros &table, const MacroMap &local, bool useGlobal, bool useSystem,
             QString *selfReference, const MacroMap *first = nullptr)
        : table(table), first(first), local(local), useGlobal(useGlobal), useSystem(useSystem),
          introducer(table.introducer), selfReference(selfReference)
    {
    }

    QString expand(const QString &text);

private:
    const QString *find(const QString &name) const;
    void appendFound(QString &result, const QString &name, const QString &value, const QString &text);
    void noteSelfReference(const QString &name);

    const SystemMacros &table;
    const MacroMap *first;
    const MacroMap &local;
    bool useGlobal;
    bool useSystem;
    QChar introducer;
    QString *selfReference;
    // Names whose values are being expanded right now, outermost first. Expanding a default text
    // adds no name, but such a text is shorter than the one it came from, so that recursion ends
    // too.
    QStringList active;
};

void SystemMacros::Expander::noteSelfReference(const QString &name)
{
    // Records just the first name and takes a null string as the sign that none is recorded yet;
    // an empty but non-null string from the caller would stay empty.
    if (selfReference && selfReference->isNull())
        *selfReference = name;
}

// Returns a pointer so that a macro defined as empty differs from an undefined one, which gives
// nullptr. The first match wins, in the order first, local, global, system. The pointer leads into
// the map and holds only while that map is unchanged.
const QString *SystemMacros::Expander::find(const QString &name) const
{
    if (first) {
        auto own = first->constFind(name);
        if (own != first->constEnd())
            return &own.value();
    }
    auto it = local.constFind(name);
    if (it != local.constEnd())
        return &it.value();
    if (useGlobal) {
        it = table.globalMacroMap.constFind(name);
        if (it != table.globalMacroMap.constEnd())
            return &it.value();
    }
    if (useSystem) {
        it = table.systemMacroMap.constFind(name);
        if (it != table.systemMacroMap.constEnd())
            return &it.value();
    }
    return nullptr;
}

void SystemMacros::Expander::appendFound(QString &result, const QString &name, const QString &value,
                                         const QString &text)
{
    QString builtin;
    // A text from builtinMacroValue takes the place of the stored value, but the name must have
    // been found in a map to get here; an entry with an empty value is enough for that.
    if (builtinMacroValue(name, builtin)) {
        result += builtin;
    } else if (!value.contains(introducer)) {
        result += value;
    } else if (value == text) {
        // A = $(A) is no cycle: the value stands for itself.
        result += value;
    } else if (active.contains(name) || active.size() >= kMaxExpansionDepth) {
        // With A = $(B)x and B = $(A)y, expanding $(A) enters A, then B, and meets A again: the
        // inner reference stays, the result is $(A)yx and A is noted. A chain that already holds
        // 64 names ends here in the same way.
        noteSelfReference(name);
        result += introducer + QLatin1Char('(') + name + QLatin1Char(')');
    } else {
        active.append(name);
        result += expand(value);
        // Taking the name off again lets the same macro expand more than once side by side, as in
        // $(A)$(A).
        active.removeLast();
    }
}

QString SystemMacros::Expander::expand(const QString &text)
{
    if (!text.contains(introducer))
        return text;
    QString result;
    const int n = text.size();
    // Everything before pending is dealt with; the text from pending up to i waits to be copied in
    // one piece.
    int pending = 0;
    int i = 0;
    while (i < n) {
        if (text[i] != introducer) {
            ++i;
            continue;
        }
        result += text.midRef(pending, i - pending);
        // A doubled introducer yields a single one and is not looked at again, so $$(A) comes out
        // as the plain text $(A). A lone one, as in $5, is kept.
        if (i + 1 >= n || text[i + 1] != QLatin1Char('(')) {
            result += introducer;
            ++i;
            if (i < n && text[i] == introducer)
                ++i;
            pending = i;
            continue;
        }
        const int nameStart = i + 2;
        int j = nameStart;
        while (j < n && text[j] != QLatin1Char(':') && text[j] != QLatin1Char(')'))
            ++j;
        if (j >= n) {
            // Unterminated: the "$(" goes, the rest is copied.
            pending = nameStart;
            break;
        }
        const QString name = text.mid(nameStart, j - nameStart);
        QString defaultText;
        bool hasDefault = false;
        bool expandDefault = false;
        if (text[j] == QLatin1Char(')')) {
            i = j + 1;
        } else {
            // After one colon the default is expanded if it holds an introducer; after two it is
            // inserted as written, so $(X::$(Y)) gives $(Y) when X is undefined.
            int start = j + 1;
            bool literal = start < n && text[start] == QLatin1Char(':');
            if (literal)
                ++start;
            // Counting parentheses lets a default contain references: in $(X:$(Y:z)) the level
            // goes 1, 2, 1, 0 and the default is $(Y:z). Without a closing parenthesis the default
            // runs to the end of the text.
            int level = 1;
            int k = start;
            bool holdsIntroducer = false;
            for (; k < n; ++k) {
                if (text[k] == QLatin1Char('(')) {
                    ++level;
                } else if (text[k] == QLatin1Char(')')) {
                    if (--level == 0)
                        break;
                } else if (text[k] == introducer) {
                    holdsIntroducer = true;
                }
            }
            defaultText = text.mid(start, k - start);
            hasDefault = true;
            expandDefault = !literal && holdsIntroducer;
            i = k < n ? k + 1 : n;
        }
        // Must come before the empty-name test: $() and $(:z) are thereby passed over and leave
        // nothing in the result.
        pending = i;
        if (name.isEmpty())
            continue;
        // The default counts only for a name that is in none of the maps searched; one defined as
        // empty gives the empty text. An unknown name without a default stays as written, so a
        // later pass with other maps can still resolve it.
        if (const QString *value = find(name))
            appendFound(result, name, *value, text);
        else if (!hasDefault)
            result += introducer + QLatin1Char('(') + name + QLatin1Char(')');
        else if (expandDefault)
            result += expand(defaultText);
        else
            result += defaultText;
    }
    // Copies what follows the last reference. After an unterminated one this is the text from the
    // name on, so a$(B gives aB.
    result += text.midRef(pending);
    return result;
}

SystemMacros::Settings::~Settings() = default;

SystemMacros::DescriptionMaker::~DescriptionMaker() = default;

// Returns a reference to the pointer, so one function serves both reading and installing. The
// local static is ready even when first used while other statics are being initialised.
static const SystemMacros::DescriptionMaker *&installedDescriptionMaker()
{
    static const SystemMacros::DescriptionMaker *maker = nullptr;
    return maker;
}

void SystemMacros::installDescriptionMaker(const DescriptionMaker *maker)
{
    installedDescriptionMaker() = maker;
}

// Descriptions are made here only if a maker is already installed, so it has to be installed
// before the table is constructed.
SystemMacros::SystemMacros()
{
    const QString p = QString::fromLatin1(corvelName());
    setMacro("Date", "", "Day Month Year e.g. 21 June 2011.");
    setMacro("DateYear", "", "Year e.g. 2011.");
    setMacro("DateMonth", "", "Month e.g. 01 to 12.");
    setMacro("DateDay", "", "Day e.g. 21.");
    setMacro("Time", "", "Hour:Minutes:Seconds e.g. 15:34:03.");
    setMacro("TimeHour", "", "Hour e.g. 15.");
    setMacro("TimeMinute", "", "Minute e.g. 34.");
    setMacro("TimeSecond", "", "Seconds e.g. 03.");
    setMacro("UnixTime", "", "Seconds since 00:00, Jan 1 1970 UTC");
    setMacro("HostArch", QTx::hostArchitectureName(), "The CPU architecture that " + p + " is running on e.g. x86.");
    setMacro("HostArchClass", "intel", "The class of CPU architecture that " + p + " is running on e.g. intel, arm.");
    setMacro("HostOS", "linux", "The name of the operating system that " + p + " is running on e.g. win.");
    setMacro("Micro", QString::fromLatin1(platformName()), "The " + p + " target e.g. ARM.");
    setMacro("TargetID", number8(targetId()), "ID number representing the " + p + " target.");
    setMacro("HostEXE", "", "The file extension for executables on the CPU that " + p + " is running on e.g. .exe.");
    setMacro("HostDLLExt", ".so",
             "The file extension for dynamic link libraries used by the operating system that " + p +
                 " is running on e.g. .dll, .so, .dylib.");
    setMacro("HostDLL", ".so_x64",
             "The file extension for dynamic link libraries on the CPU that " + p + " is running on e.g. .dll.");
}

SystemMacros::~SystemMacros()
{
    // If any descriptions were made, a maker must still be installed at this point, as they are
    // destroyed through it.
    for (MacroPropertyClass *description : descriptions)
        installedDescriptionMaker()->destroyDescription(description);
}

// The value is replaced on every call, whereas a description is added only when one is given and a
// maker is installed.
void SystemMacros::setMacro(const QString &name, const QString &value, const QString &description)
{
    if (!description.isEmpty() && installedDescriptionMaker())
        descriptions.insert(installedDescriptionMaker()->makeDescription(name, description));
    systemMacroMap.insert(name, value);
}

void SystemMacros::setPathMacro(const QString &name, const Path &path, const QString &description)
{
    setMacro(name, path.toString(), description);
}

static const SystemMacros::Settings *&installedSettings()
{
    static const SystemMacros::Settings *settings = nullptr;
    return settings;
}

void SystemMacros::installSettings(const Settings *settings)
{
    installedSettings() = settings;
}

void SystemMacros::removeSettings(const Settings *settings)
{
    // The comparison keeps an object that leaves late from uninstalling another one that has since
    // taken its place.
    if (installedSettings() == settings)
        installedSettings() = nullptr;
}

void SystemMacros::addCorvelMacros(const QString &installationDirectory)
{
    const QString branding = QString::fromLatin1(corvelBrandingName());
    setMacro("CorvelMajorVersion", number8(majorVersion()), "The major release version of software.");
    setMacro("CorvelMinorVersion", number8(minorVersion()), "The minor release version of software.");
    setMacro("CorvelRevision", number8(revisionNumber()), "The release revision of software.");
    setMacro("CorvelName", branding, "The full name of corvel.");
    setMacro("CorvelNameShort", QString::fromLatin1(corvelName()), "The short name of corvel.");
    setMacro("Platform", QString::fromLatin1(platformName()).toLower(), "The target platform.");
    setMacro("ProductName", QString(branding).replace("Halvane", "Quenmark"), QString());
    setMacro("ProductNameShort", QString::fromLatin1(productName()), "The product name.");
    setPathMacro("CorvelDir", Path(installationDirectory), "The install directory of the product.");
    setPathMacro("CorvelUserDir", Path(corvelUserDirectory()), "The directory containing the user data.");
    setPathMacro("HomeDir", Path(QTx::homeDirectory()), "Path to users home directory.");
    setPathMacro("DesktopDir", Path(QTx::desktopDirectory()), "Path to users desktop directory.");
    setPathMacro("DocumentsDir", Path(QTx::documentsDirectory()), "Path to users documents directory.");
    static const char *const names[][3] = {
        {"CorvelExeName", "halvane", "The filename of the corvel executable."},
        {"CorvelBuildToolExeName", "tembrel", "The filename of the build tool executable."},
        {"CorvelBuildToolName", "Tembrel", "The name of the build tool executable."},
        {"CorvelScriptToolExeName", "pirrow", "The filename of the script tool executable."},
        {"CorvelScriptToolName", "Pirrow", "The name of the script tool executable."},
        {"CorvelSimulatorExeName", "ulbrac", "The filename of the simulator executable."},
        {"CorvelSimulatorName", "Ulbrac", "The name of the simulator executable."},
        {"CorvelArchiveFileExt", "dur", "The filename extension of a corvel archive file."},
        {"CorvelPackageFileExt", "duq", "The filename extension of a corvel package file."},
        {"CorvelProjectFileExt", "duz", "The filename extension of a corvel project file."},
        {"CorvelSessionFileExt", "dus", "The filename extension of a corvel session file."},
    };
    for (const auto &entry : names)
        setPathMacro(entry[0], Path(entry[1]), entry[2]);
    // Loading replaces the whole global table, so when settings are installed, values put in with
    // setValue before this call are dropped.
    if (const Settings *settings = installedSettings())
        loadGlobalMacros(settings->globalMacroEntries());
}

void SystemMacros::loadGlobalMacros(const QStringList &entries)
{
    globalMacroMap = makeMacroMap(entries);
}

void SystemMacros::addPackageMacros(const QString &packagesDirectory)
{
    // The argument may hold references itself; they resolve against the tables as they are at this
    // moment.
    const QString directory = replaceMacros(packagesDirectory);
    setPathMacro("PackagesDir", Path(directory), "Path to the users packages directory.");
    setPathMacro("TargetsDir", Path(directory + "/targets"),
                 "Path to the targets subdirectory of the packages directory.");
    setPathMacro("SamplesDir", Path(directory + "/samples"),
                 "Path to the samples subdirectory of the packages directory.");
    // The user's frequency list starts as the installation's; an existing one is the user's own.
    const QString targets = systemMacro("TargetsDir");
    // The folder has to exist before the frequency file can be created in it.
    QTx::makeDirectory(targets);
    const QString frequencies = targets + "/frequencies.xml";
    FileObservations::note(frequencies);
    if (QFileInfo::exists(frequencies))
        return;
    // $(CorvelDir) goes into the file unexpanded, so the file does not hold a fixed installation
    // path.
    static const char text[] = "<envelope>\n"
                               "  <include filename=\"$(CorvelDir)/targets/frequencies.xml\" />\n"
                               "</envelope>\n";
    AtomicFile file(frequencies);
    // sizeof counts the closing zero byte, which must not reach the file. The chain stops at the
    // first step that fails, and the macros set above remain in the table when this throws.
    if (!file.open(0666) || !file.write(text, sizeof text - 1) || !file.commit())
        throw HException(("cannot create " + frequencies).toLocal8Bit().toStdString());
}

void SystemMacros::importEnvironmentVariables(const QStringList &names)
{
    // An unset variable still defines its macro, with the empty text: the null text would read as undefined.
    for (const QString &name : names)
        setMacro(name, QTx::environmentVariable(name, QLatin1String("")), QString());
}

// Gives the stored text as it is: references in it are not expanded and builtinMacroValue is not
// asked, unlike in replaceMacros.
QString SystemMacros::value(const QString &name) const
{
    auto it = globalMacroMap.constFind(name);
    return it != globalMacroMap.constEnd() ? it.value() : systemMacro(name);
}

QString SystemMacros::systemMacro(const QString &name) const
{
    return systemMacroMap.value(name);
}

// Removing a global macro uncovers a system macro of the same name, which value then returns.
void SystemMacros::setValue(const QString &name, const QString &value)
{
    if (value.isEmpty())
        globalMacroMap.remove(name);
    else
        globalMacroMap.insert(name, value);
}

QString SystemMacros::replaceMacros(const MacroMap &localMacros, const QString &text, bool useGlobalMacros,
                                    bool useSystemMacros, QString *selfReference) const
{
    return Expander(*this, localMacros, useGlobalMacros, useSystemMacros, selfReference).expand(text);
}

QString SystemMacros::replaceMacros(const MacroMap &first, const MacroMap &second, const QString &text,
                                    bool useGlobalMacros, bool useSystemMacros, QString *selfReference) const
{
    return Expander(*this, second, useGlobalMacros, useSystemMacros, selfReference, &first).expand(text);
}

QString SystemMacros::replaceMacros(const QString &text) const
{
    return replaceMacros(MacroMap(), text, true, true);
}

// With the global table left out, a global macro cannot override a system one here, and a name
// known just to the global table counts as undefined.
QString SystemMacros::replaceSystemMacros(const QString &text) const
{
    return replaceMacros(MacroMap(), text, false, true);
}

// The second map wins here, the reverse of the replaceMacros overload with two maps: with A = 1 in
// first and A = 2 in second, this gives 2, while that one expands $(A) to 1. Swap the arguments to
// get the same precedence from a merge.
MacroMap SystemMacros::mergeMacroMaps(const MacroMap &first, const MacroMap &second)
{
    MacroMap merged = first;
    for (auto it = second.constBegin(); it != second.constEnd(); ++it)
        merged.insert(it.key(), it.value());
    return merged;
}
