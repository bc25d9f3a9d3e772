#pragma once
// The installation's icons for a whole test program: the catalogue reads its table once, and any
// test that makes a widget may be the first to ask for an icon.
#include <gui/icons/IconCatalogue.h>

#include <gtest/gtest.h>

class InstalledIconsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { setIconDirectory(QStringLiteral(QUENMARK_INSTALL_DIR "/icons")); }
};
