#pragma once
// The options schema as data: one record per option, and the routine that turns a table of records into
// option classes owned and registered by a project system. The tables themselves live with the
// constructors that create them (general options, project options).
#include <QList>
#include <QStringList>
#include <cstddef>
#include <set>

class MacroPropertyClass;
class ProjectPropertyClass;
class ProjectSystem;
class PropertyClass;

namespace OptionSchema {

// Texts that several tables share.
inline constexpr char kGeneral[] = "General";
inline constexpr char kBuildOptions[] = "Build Options";
inline constexpr char kFolderOptions[] = "Folder Options";
inline constexpr char kUserSteps[] = "User Build Step Options";
inline constexpr char kProjectDir[] = "$(ProjectDir)";
inline constexpr char kXmlFilter[] = "XML (*.xml)";
// Pages and groups of the project and toolchain options.
inline constexpr char kCode[] = "C/C++";
inline constexpr char kLinker[] = "Linker";
inline constexpr char kDebugging[] = "Debugging";
inline constexpr char kCompiler[] = "Compiler Options";
inline constexpr char kCodeGeneration[] = "Code Generation Options";
inline constexpr char kAssembler[] = "Assembler Options";
inline constexpr char kLibrary[] = "Library Options";
inline constexpr char kLinkerOptions[] = "Linker Options";
inline constexpr char kLoader[] = "Loader Options";
inline constexpr char kDebugger[] = "Debugger Options";
inline constexpr char kYesNoNone[] = "Yes;No;None";

// Type code of a file that a selector may pick although it does not exist yet.
constexpr int SaveFileName = 18;

// Build-action codes as rebuild-set bits.
enum Rebuilds : unsigned {
    None = 0,
    C = 1u << 2,
    Cpp = 1u << 3,
    Asm = 1u << 4,
    Link = 1u << 7,
    Archive = 1u << 8,
    Stage = 1u << 9,
    Combine = 1u << 10,
    Compile = C | Cpp | Asm,
};

enum Flags : unsigned {
    NotConfigurable = 1u << 0,
    ReadOnly = 1u << 1,
    NotRegistered = 1u << 2,
    RefreshOnChange = 1u << 3,
    EditableChoices = 1u << 4,
    // A class whose value-to-command-line map the toolchain project system fills.
    CommandLineMap = 1u << 5,
    // The long text goes on with the choices joined by ", " and "</b>.".
    ChoicesInLongText = 1u << 6,
};

// Where an Enumeration's choices come from when they are not fixed in the record.
enum class Choices { Fixed, ProjectTypes, FileTypes, PaletteColours, TextEncodings, LoadFileTypes };

// The member of the system a table's class is kept in: a plain one, or one typed for a class that
// knows its command-line options (the record's class is then made a ProjectPropertyClass).
struct RecordMember
{
    constexpr RecordMember() = default;
    constexpr RecordMember(std::nullptr_t) {}
    constexpr RecordMember(PropertyClass *ProjectSystem::*plain) : plain(plain) {}
    constexpr RecordMember(ProjectPropertyClass *ProjectSystem::*mapped) : mapped(mapped) {}

    PropertyClass *ProjectSystem::*plain = nullptr;
    ProjectPropertyClass *ProjectSystem::*mapped = nullptr;
};

struct Record
{
    const char *name;
    int type;
    const char *page;
    const char *group;
    const char *shortText;
    const char *defaultValue;
    int order;
    unsigned rebuilds;
    unsigned flags;
    // ";"-separated for fixed choices.
    const char *choices;
    const char *longText;
    // File filter of file options.
    const char *specialValue = nullptr;
    Choices choiceSource = Choices::Fixed;
    RecordMember member = nullptr;
};

struct MacroRecord
{
    const char *name;
    const char *description;
};

// The lists that choices are drawn from, other than a record's own.
struct ChoiceLists
{
    QStringList projectTypes;
    QStringList fileTypes;
    QStringList loadFileTypes;
};

// The palette colour names that flag options offer, in palette order.
QStringList paletteColourNames();

// A derived project system's member as the member of a record, for the tables of toolchain systems.
template <class System, class Class>
constexpr Class *ProjectSystem::*memberOf(Class *System::*field)
{
    return static_cast<Class *ProjectSystem::*>(field);
}

// Creates the class a record describes, with its flags and choices; the caller owns it.
PropertyClass *createClass(const Record &record, const ChoiceLists &lists);

// Creates the classes of a table in order: each is owned by the system, stored in its member, registered by
// name unless the record says otherwise, and entered in the rebuild sets it names when sets are given.
void createClasses(ProjectSystem &system, const Record *table, size_t count, const ChoiceLists &lists,
                   std::set<PropertyClass *> *rebuildSets = nullptr);

// Adds a class to the sets (indexed by build-action code) of the rebuild bits.
void addToRebuildSets(std::set<PropertyClass *> *rebuildSets, PropertyClass *propertyClass, unsigned rebuilds);

// Build macro descriptions, kept by the system and not registered, in table order.
QList<MacroPropertyClass *> createBuildMacros(ProjectSystem &system, const MacroRecord *table, size_t count);

} // namespace OptionSchema
