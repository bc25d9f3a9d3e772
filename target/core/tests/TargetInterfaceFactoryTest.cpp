#include "TargetTestDoubles.h"

#include "target/core/TargetInterfaceFactory.h"
#include "target/loader/SerialLoaderTargetInterface.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A factory of the serial loader, as the ARM factory offers it.
class LoaderFactory : public TargetInterfaceFactory
{
public:
    explicit LoaderFactory(TargetInterfaceHelperFunctions *helper) : TargetInterfaceFactory(helper)
    {
        registry.push_back({"SerialLoaderTargetInterface", "serial", "Serial Loader"});
    }
    TargetInterface *createTargetInterface(const QString &className) override
    {
        return className == "SerialLoaderTargetInterface" ? new SerialLoaderTargetInterface(helperFunctions) : nullptr;
    }
};

} // namespace

TEST(TargetInterfaceFactory, MakesKnownClassesWithItsHelperAndNothingForOthers)
{
    RecordingHelper helper;
    LoaderFactory factory(&helper);
    std::unique_ptr<TargetInterface> target(factory.createTargetInterface("SerialLoaderTargetInterface"));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->helper(), &helper);
    EXPECT_EQ(factory.createTargetInterface("NoSuchTargetInterface"), nullptr);
}
