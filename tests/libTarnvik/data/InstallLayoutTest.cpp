/*
 * Checks how the data folder is derived from the path of the running program, using a scratch
 * directory tree, and that programs run from the build fall back to the folders compiled in as
 * macros.
 */
#include "data/InstallLayout.h"
#include "ScratchFolder.h"
#include "TarnvikConfig.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Vorn::InstallLayout;

TEST(InstallLayoutTest, InstalledDataAreFoundBesideTheProgram) {
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.ok());
  // The two trees differ in one point: usr has a conf folder below its data and opt has just rsg.
  // So usr/bin/tarnvik_player resolves to usr/share/tarnvik/bin, while opt/bin/tarnvik_player
  // yields an empty string.
  std::filesystem::create_directories(scratch.path("usr/share/tarnvik/bin/conf"));
  std::filesystem::create_directories(scratch.path("opt/share/tarnvik/bin/rsg"));
  const struct {
    std::string strExe;
    std::string strBase;
  } cases[] = {
      {scratch.path("usr/bin/tarnvik_player"), scratch.path("usr/share/tarnvik/bin")},
      // Data without configuration are no installation of ours.
      {scratch.path("opt/bin/tarnvik_player"), ""},
      // A program outside a bin folder, as in a build folder.
      {scratch.path("usr/build/tarnvik_player"), ""},
      {"tarnvik_player", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strExe);
    EXPECT_EQ(InstallLayout::installedBase(c.strExe), c.strBase);
  }
}

TEST(InstallLayoutTest, ProgramsOfTheBuildUseTheBuildTimeFolders) {
  // The comparisons below hold just for a program that is not installed, so the test stops here
  // otherwise.
  ASSERT_FALSE(InstallLayout::isInstalled());
  EXPECT_EQ(InstallLayout::basePath(), RSG_BASE_PATH);
  EXPECT_EQ(InstallLayout::dataPath(), DATA_PATH);
  EXPECT_EQ(InstallLayout::learningPath(), LEARNING_PATH);
}

} // namespace
