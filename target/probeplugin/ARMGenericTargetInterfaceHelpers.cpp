// The callbacks a probe plug-in reaches the host through: its properties, log, progress,
// expressions, terminal and the current debug interface.
#include "ARMGenericTargetInterface.h"

#include "GenericARMv7ARDebugInterface.h"
#include "GenericARMv7MDebugInterface.h"
#include "PluginText.h"

#include "settings/PropertyClass.h"
#include "settings/PropertyType.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetInterfacePropertyValue.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The page is fixed for all plug-in properties; a plug-in chooses only the group within it.
const char pluginPage[] = "Debugging";

} // namespace

// The handle given to the plug-in is the plain address of the record. The list holds its records
// through unique_ptr, so a growing vector moves only the pointers and earlier handles stay valid;
// a handle dies with its record's removal from the list.
PropertyHandle ARMGenericTargetInterface::addProperty(std::vector<std::unique_ptr<PropertyRecord>> &list,
                                                      std::unique_ptr<PropertyClass> propertyClass,
                                                      const QString &defaultValue)
{
    auto record = std::make_unique<PropertyRecord>();
    record->value = std::make_unique<TargetInterfacePropertyValue>(propertyClass.get());
    record->value->setPropertyValue(defaultValue);
    // The value was built on the raw class pointer. Moving the unique_ptr changes the owner but
    // not the object's address, so that pointer holds as long as the record does.
    record->propertyClass = std::move(propertyClass);
    list.push_back(std::move(record));
    return list.back().get();
}

PropertyHandle ARMGenericTargetInterface::createChoiceProperty(const char *name, const char *choices,
                                                               const char *group, const char *shortText,
                                                               const char *longText, const char *defaultValue,
                                                               int order)
{
    // Choices come as one text separated by semicolons, and empty parts are dropped: "a;;b;" gives
    // the two choices a and b.
    const QStringList list = pluginText(choices).split(';', Qt::SkipEmptyParts);
    return addProperty(userProperties,
                       std::make_unique<PropertyClass>(pluginText(name), PropertyType::Enumeration, list, pluginPage,
                                                       pluginText(group), pluginText(shortText), pluginText(longText),
                                                       pluginText(defaultValue), order, 0),
                       pluginText(defaultValue));
}

PropertyHandle ARMGenericTargetInterface::createFileProperty(const char *name, const char *group, const char *shortText,
                                                             const char *longText, const char *defaultValue, int order)
{
    return addProperty(userProperties,
                       std::make_unique<PropertyClass>(pluginText(name), PropertyType::FileName, pluginPage, pluginText(group),
                                                       pluginText(shortText), pluginText(longText), pluginText(defaultValue), order),
                       pluginText(defaultValue));
}

PropertyHandle ARMGenericTargetInterface::createIntegerProperty(const char *name, int minimum, int maximum,
                                                                const char *suffix, const char *specialValueText,
                                                                const char *group, const char *shortText,
                                                                const char *longText, int defaultValue, int order)
{
    // The default is needed twice: as a number for the class, and as text for the value that
    // addProperty stores.
    auto propertyClass = std::make_unique<PropertyClass>(pluginText(name), PropertyType::IntegerRange, minimum, maximum,
                                                         pluginPage, pluginText(group), pluginText(shortText), pluginText(longText),
                                                         defaultValue, pluginText(suffix), pluginText(specialValueText), order);
    propertyClass->setSingleStep(1);
    return addProperty(userProperties, std::move(propertyClass), QString::number(defaultValue));
}

PropertyHandle ARMGenericTargetInterface::createStringProperty(const char *name, const char *group,
                                                               const char *shortText, const char *longText,
                                                               const char *defaultValue, bool isList, int order)
{
    return addProperty(userProperties,
                       std::make_unique<PropertyClass>(pluginText(name), isList ? PropertyType::StringList : PropertyType::String,
                                                       pluginPage, pluginText(group), pluginText(shortText), pluginText(longText),
                                                       pluginText(defaultValue), order),
                       pluginText(defaultValue));
}

// An info property has no name and sits in its own list, but its handle is a PropertyRecord like
// the others, so the same getters and setters accept it.
PropertyHandle ARMGenericTargetInterface::createInfoProperty(const char *group, const char *shortText,
                                                             const char *longText)
{
    auto propertyClass = std::make_unique<PropertyClass>(QString(), PropertyType::String, pluginPage, pluginText(group),
                                                         pluginText(shortText), pluginText(longText), QString(), 0);
    propertyClass->setReadOnly(true);
    return addProperty(infoProperties, std::move(propertyClass), QString());
}

PropertyHandle ARMGenericTargetInterface::createInfoIntegerProperty(const char *suffix, const char *specialValueText,
                                                                    const char *group, const char *shortText,
                                                                    const char *longText)
{
    // The full int range keeps the limits from excluding any number a plug-in shows.
    auto propertyClass = std::make_unique<PropertyClass>(QString(), PropertyType::IntegerRange, INT_MIN, INT_MAX,
                                                         pluginPage, pluginText(group), pluginText(shortText), pluginText(longText), 0,
                                                         pluginText(suffix), pluginText(specialValueText), 0);
    propertyClass->setReadOnly(true);
    return addProperty(infoProperties, std::move(propertyClass), QStringLiteral("0"));
}

// Returns text that this object owns: the pointer stays valid until freeTextCopies, and the
// plug-in must not free it. Empty text gives null, so a plug-in can't tell an empty value from a
// missing one.
const char *ARMGenericTargetInterface::copyText(const QString &text)
{
    if (text.isEmpty())
        return nullptr;
    // The byte array from toLocal8Bit dies at the end of this statement, so its characters have to
    // be duplicated. strdup allocates with malloc, which is why freeTextCopies uses std::free.
    char *copy = strdup(text.toLocal8Bit().constData());
    textCopies.push_back(copy);
    return copy;
}

// Ends the life of every pointer handed out by propertyValue and expandMacros since the previous
// call, so it must not run while a plug-in still uses one.
void ARMGenericTargetInterface::freeTextCopies()
{
    for (char *copy : textCopies)
        std::free(copy);
    // Without the clear, the next call would free the same pointers again.
    textCopies.clear();
}

// Each call for a non-empty value adds another copy, also when the same property is read
// repeatedly; the copies pile up until freeTextCopies.
const char *ARMGenericTargetInterface::propertyValue(PropertyHandle property)
{
    return property ? copyText(static_cast<PropertyRecord *>(property)->value->propertyValue()) : nullptr;
}

int ARMGenericTargetInterface::propertyIntValue(PropertyHandle property)
{
    // A null handle reads as 0, which looks the same as a property whose value is 0.
    return property ? static_cast<PropertyRecord *>(property)->value->intValue() : 0;
}

void ARMGenericTargetInterface::setPropertyValue(PropertyHandle property, const char *value)
{
    if (property)
        static_cast<PropertyRecord *>(property)->value->setPropertyValue(pluginText(value));
}

void ARMGenericTargetInterface::setPropertyIntValue(PropertyHandle property, int value)
{
    if (property)
        static_cast<PropertyRecord *>(property)->value->setValue(value);
}

void ARMGenericTargetInterface::setPropertyRefreshOnChange(PropertyHandle property, bool refresh)
{
    // The refresh flag belongs to the property's class, whereas the setters above change its
    // value.
    if (property)
        static_cast<PropertyRecord *>(property)->propertyClass->setRefreshOnChange(refresh);
}

void ARMGenericTargetInterface::message(const char *text, bool error)
{
    if (error)
        helper()->error(pluginText(text));
    else
        helper()->message(pluginText(text), 0);
}

void ARMGenericTargetInterface::startProgress(const char *text, unsigned total)
{
    // Remembered because finishProgress gets no argument and has to move the bar to its end.
    progressTotal = total;
    helper()->setProgress(0, int(total), pluginText(text), QString(), true);
}

void ARMGenericTargetInterface::updateProgress(unsigned value)
{
    // Only startProgress passes a total and a text; later calls give -1 and empty strings in their
    // place.
    helper()->setProgress(int(value), -1, QString(), QString(), true);
}

void ARMGenericTargetInterface::finishProgress()
{
    // Fills the bar whatever the last update was: after a start with 200 and a last update of 180,
    // this sends 200.
    helper()->setProgress(int(progressTotal), -1, QString(), QString(), true);
}

// Evaluates the name with "&" in front, so the result is the symbol's address and not its
// contents. A failed evaluation gives 0, which a symbol at address 0 would give as well.
unsigned ARMGenericTargetInterface::symbolAddress(const char *name)
{
    try {
        return helper()->evaluate("&" + pluginText(name));
    } catch (...) {
        // No exception from the evaluation gets through to the plug-in that called.
        return 0;
    }
}

void ARMGenericTargetInterface::terminalWrite(const char *text)
{
    helper()->terminalWrite(pluginText(text));
}

int ARMGenericTargetInterface::terminalRead()
{
    return helper()->terminalRead();
}

// Marks a code address as Thumb by setting bit 0. Core types 13 to 22 get the bit at every
// address. On others, an address that is not a multiple of four can't be an ARM instruction, so
// 0x8002 becomes 0x8003, while 0x8000 could be either and passes unchanged.
uint32_t ARMGenericTargetInterface::withThumbBit(uint32_t address)
{
    const unsigned core = coreType();
    const bool mProfile = core >= 13 && core <= 22;
    // The conditional operator binds more loosely than ||, so the whole "mProfile || (address &
    // 3)" is the condition.
    return mProfile || (address & 3) ? address | 1 : address;
}

void ARMGenericTargetInterface::addPCSample(unsigned address)
{
    // The plug-in gives no time with a sample, so the debug interface's own sampleTime is used.
    // With no debug interface the sample is dropped.
    if (ARMDebugInterface *debug = debugInterface())
        debug->addTraceSample(debug->sampleTime(), withThumbBit(address));
}

void ARMGenericTargetInterface::addExecutionCount(unsigned address, unsigned count)
{
    if (ARMDebugInterface *debug = debugInterface())
        debug->addExecutionCount(withThumbBit(address), count);
}

const char *ARMGenericTargetInterface::expandMacros(const char *text)
{
    // The qualified name picks the base class's expansion instead of calling this method again.
    // The result lives as long as other copyText results.
    return copyText(TargetInterface::expandMacros(pluginText(text)));
}

// Settings arrive by name. An unknown name, a null name or a missing debug interface changes
// nothing and gives the plug-in no sign of it.
void ARMGenericTargetInterface::setDebugInterfaceProperty(const char *name, unsigned value)
{
    ARMDebugInterface *debug = debugInterface();
    if (!debug || !name)
        return;
    // A cast gives null when the current interface is of another kind, so the branches below test
    // the pointer before use and skip a setting that does not apply.
    auto *mProfile = dynamic_cast<GenericARMv7MDebugInterface *>(debug);
    auto *arProfile = dynamic_cast<GenericARMv7ARDebugInterface *>(debug);
    if (std::strcmp(name, "reset_debug_interface_enabled") == 0) {
        debug->setResetDebugInterfaceEnabled(value != 0);
    } else if (std::strcmp(name, "set_adiv5_APB_ap_num") == 0) {
        // Only the ARMv7-A/R interface takes this port; for an ARMv7-M one the setting is ignored,
        // unlike the memory access port below, which both take.
        if (arProfile)
            arProfile->setDebugAccessPort(int(value));
    } else if (std::strcmp(name, "set_adiv5_AHB_ap_num") == 0) {
        if (arProfile)
            arProfile->setMemoryAccessPort(int(value));
        else if (mProfile)
            mProfile->setMemoryAccessPort(int(value));
    } else if (std::strcmp(name, "component_base") == 0) {
        if (arProfile)
            arProfile->addComponentBase(value);
        else if (mProfile)
            mProfile->addComponentBase(value);
    }
}

void ARMGenericTargetInterface::decodeSWOData(const unsigned char *data, unsigned length)
{
    // dynamic_cast of a null pointer gives null, so this one test covers both a missing interface
    // and one that is not ARMv7-M.
    if (auto *mProfile = dynamic_cast<GenericARMv7MDebugInterface *>(debugInterface()))
        mProfile->decodeSWOData(data, length);
}
