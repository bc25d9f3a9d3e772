/*
 * Creates the application-wide commands from applicationActionTable. createApplicationActions
 * walks the table once, picks the action class and parent by each entry's kind, and lets make()
 * choose the constructor that fits its image. Only after the walk does it set menu-text arguments,
 * shift partners and focus behaviour, because these steps look up finished actions by name. The
 * crash-test flag is read during the walk, so it has to be set beforehand.
 */
#include "ApplicationActions.h"

#include "ApplicationActionTable.h"
#include "DeferredCorvelAction.h"
#include "PropertyAction.h"

#include <gui/actions/Actions.h>
#include <gui/actions/SourceControlOperations.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/q3/Q3ActionGroup.h>
#include <settings/EnvironmentSettings.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QHash>
#include <QPainter>
#include <QRegularExpression>

#include <type_traits>

namespace {

// The one flag behind both crashTestEnabled() and the setter; it starts out off.
bool &crashTests()
{
    static bool enabled = false;
    return enabled;
}

struct SettingLink {
    const char *action;
    const char *key;
};

// Ties a command of kind 'P' to the setting it shows, matched by the command's name.
const SettingLink propertySettings[] = {
    {"EditFindToggleMatchCase", "Text Editor/Find/Match Case"},
    {"EditFindToggleMatchWholeWord", "Text Editor/Find/Match Whole Word"},
    {"EditFindToggleMatchRegexp", "Text Editor/Find/Use RegExp"},
    {"BuildShowCommandLinesOn", "Environment/Build/Show Command Lines"},
    {"BuildAutoBuildBeforeDebug", "Environment/Build/Build Before Debug"},
    {"BuildShowBuildInformation", "Environment/Build/Show Build Information"},
    {"BuildShowRawErrorOutput", "Environment/Build/Show Unparsed Error Output"},
};

// The arguments are matched by action name, so their order here is independent of the argument
// slots, which follow the table.
const SettingLink arguments[] = {
    {"OpenPackagesDirectory", "$(PackagesDir)"},
    {"OpenSamplesDirectory", "$(SamplesDir)"},
    {"OpenTargetsDirectory", "$(TargetsDir)"},
    {"OpenCorvelDirectory", "$(CorvelDir)"},
    {"OpenProjectDirectory", "$(ProjectDir)"},
    {"OpenCorvelUserDirectory", "$(CorvelUserDir)"},
    {"OpenToolsConfigurationFile", "$(CorvelUserDir)/tools.xml"},
};

// The drawing of an action that has no icon-set image: a tinted tile with the image name's initial.
QPixmap ownImage(const char *name)
{
    static QHash<QByteArray, QPixmap> drawn;
    // operator[] inserts a null pixmap for a new name, and isNull() then tells that it still has
    // to be drawn. Later calls with the same name get the stored image.
    QPixmap &image = drawn[QByteArray(name)];
    if (image.isNull()) {
        image = QPixmap(16, 16);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The hash picks a hue from 0 to 359, so an image name keeps its tint while saturation and
        // brightness are the same for all tiles.
        painter.setBrush(QColor::fromHsv(int(qHash(QByteArray(name)) % 360), 150, 190));
        painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
        QFont font = painter.font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // Drops a leading menu word so that the tile shows a telling letter: "FileSave" becomes
        // "Save" and shows S, where otherwise every File image would show F. The pattern is
        // anchored, so such a word later in the name stays.
        const QString stem = QString::fromLatin1(name).remove(QRegularExpression(QStringLiteral("^(File|Edit|View|Project|"
                                                                                               "Build|Debug|Breakpoint|"
                                                                                               "HTML|Compare|Help)")));
        painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, stem.left(1));
    }
    return image;
}

// A null name or one the catalogue does not know gives an empty icon.
QIcon iconSetImage(const char *name)
{
    const QIcon *icon = name ? iconPixmap(QLatin1String(name)) : nullptr;
    return icon ? *icon : QIcon();
}

// Null when no settings object exists yet; PropertyAction receives that null as its value.
PropertyValue *settingOf(const char *key)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    return settings ? settings->builtinValue(QLatin1String(key)) : nullptr;
}

// Makes one action with the constructor its image asks for.
template <class Action>
Action *make(const ApplicationActionEntry &entry, QObject *parent, bool toggle)
{
    // An own image takes precedence over an icon-set name; an entry with neither is made without
    // an icon.
    if (entry.ownImage) {
        // Deferred window commands take their image directly; the others widen it for tool bars.
        if (std::is_same<Action, DeferredCorvelAction>::value)
            return new Action(QIcon(ownImage(entry.ownImage)), parent, entry.name, toggle);
        return new Action(makeToolIcon(ownImage(entry.ownImage)), parent, entry.name, toggle);
    }
    if (entry.iconName)
        return new Action(iconSetImage(entry.iconName), parent, entry.name, toggle);
    return new Action(parent, entry.name, toggle);
}

// Fills the registry for nine operations in four variants, with the slot being operation +
// variant. Operation 2 takes slots 2, 18, 34 and 50. The variants are 16 apart but only nine
// operations are used, so slots such as 9 to 15 are not written here.
void makeSourceControlFamily(Actions &registry, QObject *mainWindow)
{
    for (int operation = 0; operation < 9; ++operation) {
        const QIcon icon = sourceControlOperationIcon(operation);
        for (int variant : {0, 16, 32, 48})
            registry.sourceControlActions[operation + variant] =
                new CorvelAction(icon, mainWindow, sourceControlActionName(operation + variant));
        // The cast is sound because the loop above has just put a CorvelAction in each of these
        // slots. Linking must therefore come after all four variants are made.
        auto link = [&registry, operation](int from, int to) {
            static_cast<CorvelAction *>(registry.sourceControlActions[operation + from])
                ->setShiftAction(registry.sourceControlActions[operation + to]);
        };
        // Shift turns variant 0 into 32 and variant 16 into 48; for operation 2 that is slot 2 to
        // 34 and slot 18 to 50.
        link(0, 32);
        link(16, 48);
    }
}

} // namespace

bool crashTestEnabled()
{
    return crashTests();
}

void Actions::setCrashTestEnabled(bool enabled)
{
    // Affects only a later createApplicationActions; commands already made are neither added nor
    // removed.
    crashTests() = enabled;
}

void createApplicationActions(Actions &registry, QObject *mainWindow)
{
    // QByteArray keys compare characters, whereas a plain const char * key would compare addresses
    // and miss equal names from another table.
    QHash<QByteArray, const char *> settingKeys;
    for (const SettingLink &link : propertySettings)
        settingKeys.insert(link.action, link.key);
    Q3ActionGroup *group = nullptr;
    int argument = 0;
    for (int i = 0; i < applicationActionCount; ++i) {
        const ApplicationActionEntry &entry = applicationActionTable[i];
        CorvelAction *action = nullptr;
        switch (entry.kind) {
        case 'C':
            // With crash tests off the entry is skipped altogether and no action of that name is
            // made here.
            if (crashTests())
                action = make<CorvelAction>(entry, mainWindow, false);
            break;
        case 'D':
            action = make<DeferredCorvelAction>(entry, mainWindow, false);
            break;
        case 'P': {
            PropertyValue *value = settingOf(settingKeys.value(entry.name));
            action = entry.ownImage ? new PropertyAction(value, QIcon(ownImage(entry.ownImage)), mainWindow, entry.name)
                                    : new PropertyAction(value, mainWindow, entry.name);
            break;
        }
        case 'G': {
            // A group starts at its first member; members are its children.
            const bool outline = QByteArray(entry.name).startsWith("Outline");
            // A new group also starts when the entries change between outline and other members.
            // Two outline entries followed by another one give two groups. Entries of other kinds
            // in between do not end a group, since the pointer outlives them.
            if (!group || group->property("outline").toBool() != outline) {
                group = new Q3ActionGroup(mainWindow, nullptr, true);
                group->setProperty("outline", outline);
            }
            // Both sorts end up as toggles: outline members are made plain and switched
            // afterwards, the others are toggles from construction.
            action = make<CorvelAction>(entry, group, !outline);
            if (outline)
                action->setToggleAction(true);
            group->add(action);
            break;
        }
        case 'A':
            action = make<CorvelAction>(entry, mainWindow, false);
            // The slot number is the position among the 'A' entries of the table, so reordering
            // those entries renumbers the slots. The registry's array needs room for each of them.
            registry.argumentActions[argument++] = action;
            break;
        case 'T':
            action = make<CorvelAction>(entry, mainWindow, true);
            break;
        default:
            action = make<CorvelAction>(entry, mainWindow, false);
            break;
        }
        // An 'R' entry has already had its own action made by the default case; the source-control
        // family comes on top of it.
        if (entry.kind == 'R')
            makeSourceControlFamily(registry, mainWindow);
    }
    // A name that finds no CorvelAction is passed over, so its argument is simply not set.
    for (const SettingLink &link : arguments)
        if (auto *action = qobject_cast<CorvelAction *>(registry.actionByName(QLatin1String(link.action))))
            action->setMenuTextArgument(QLatin1String(link.key));
    auto find = [&registry](const char *name) { return qobject_cast<CorvelAction *>(registry.actionByName(name)); };
    // The result of find is dereferenced directly, so the table has to contain Debug.Go and the
    // three step commands as CorvelActions.
    find("Debug.Go")->setShiftAction(find("DebugResetActive"));
    for (const char *step : {"Debug.StepInto", "Debug.StepOver", "Debug.StepOut"})
        find(step)->setFocusWindowOnActivate();
}
