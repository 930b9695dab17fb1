// Tests of what the design and behaviour pages store: bounded reading of the numeric edits with
// the panels' ranges, the opacity slider, the frame colours derived from a button colour, the
// idle-action choice, and Update's merge that keeps what other windows changed meanwhile.
#include "SettingsPages.h"

#include <gtest/gtest.h>

#include <memory>

#include "Parm.h"
#include "ParmId.h"
#include "SettingClamps.h"

namespace {

using launcherlogic::FindNumericField;
using launcherlogic::ReadBoundedNumber;

// Each row finds the field by control and setting, then reads the typed text within that field's
// stored range. Text with no number in it, empty or "abc", ends at the minimum. Of "0000000000017"
// only the first eleven characters count, all zeros, so the result is 0 raised to 16, although 17
// itself would be in range.
TEST(SettingsPages, NumericEditsAreReadWithBoundsAndHeldToTheStoredRange) {
  const struct {
    int control;
    int setting;
    const char* typed;
    int stored;
  } cases[] = {
      {5300, IDS_SROOTSIZE, "5", 16},
      {5300, IDS_SROOTSIZE, "120", 80},
      {5301, IDS_SOTHERSIZE, "32", 32},
      {5301, IDS_SOTHERSIZE, "", 16},
      {5190, IDS_SCAPTIONSIZE, "0", 1},
      {5190, IDS_SCAPTIONSIZE, "60", 50},
      {5193, IDS_SPANELSPACEW, "50", 40},
      {5194, IDS_SPANELSPACEH, "-3", 0},
      {5232, IDS_SPANELCHGTIMER, "75", 60},
      {5232, IDS_SPANELCHGTIMER, "1", 2},
      {5232, IDS_SPANELCHGTIMER, "0", 2},
      {5232, IDS_SPANELCHGTIMER, "99", 60},
      {5232, IDS_SPANELCHGTIMER, "abc", 2},
      // Far past an int, and digits beyond the eleventh character, are held like any number.
      {5300, IDS_SROOTSIZE, "99999999999999999999", 80},
      {5300, IDS_SROOTSIZE, "0000000000017", 16},
      {5300, IDS_SROOTSIZE, "24px", 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const launcherlogic::NumericField* field = FindNumericField(c.control, c.setting);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(ReadBoundedNumber(c.typed, field->storedMin, field->storedMax), c.stored);
  }
  // Control and setting must match as a pair: both values exist in the table, but not together, so
  // the lookup gives null.
  EXPECT_EQ(FindNumericField(5300, IDS_SOTHERSIZE), nullptr);
}

// The ranges in the field table and the panels' clamp functions are separate definitions of the
// same limits. If one is changed without the other, a settings window could store a size that the
// panel then draws differently.
TEST(SettingsPages, StoredRangesAreThePanelsClamps) {
  const struct {
    int control;
    int setting;
    int (*clamp)(int);
  } fields[] = {
      {5300, IDS_SROOTSIZE, launcherlogic::ClampButtonSize},
      {5301, IDS_SOTHERSIZE, launcherlogic::ClampButtonSize},
      {5193, IDS_SPANELSPACEW, launcherlogic::ClampPanelMargin},
      {5194, IDS_SPANELSPACEH, launcherlogic::ClampPanelMargin},
      {5190, IDS_SCAPTIONSIZE, launcherlogic::ClampCaptionSize},
  };
  for (const auto& f : fields) {
    const launcherlogic::NumericField* field = FindNumericField(f.control, f.setting);
    ASSERT_NE(field, nullptr);
    // The values sit on both sides of the limits: 15/16 and 80/81 for button sizes, -1/0 and 40/41
    // for margins, 0/1 and 50/51 for the caption.
    for (int value : {-1000, -1, 0, 1, 15, 16, 40, 41, 50, 51, 60, 61, 80, 81, 1000}) {
      EXPECT_EQ(ReadBoundedNumber(std::to_string(value), field->storedMin, field->storedMax),
                f.clamp(value))
          << "setting " << f.setting << " value " << value;
    }
  }
}

// Positions below 10 are raised to 10, so a panel cannot be stored as invisible. 250 is kept,
// while 251 to 254 jump to 255, and 400 is held there too.
TEST(SettingsPages, OpacitySliderStoresFullOpacityAbove250) {
  const struct {
    int position, stored;
  } cases[] = {{0, 10}, {10, 10}, {250, 250}, {251, 255}, {254, 255}, {255, 255}, {400, 255}};
  for (const auto& c : cases) {
    EXPECT_EQ(launcherlogic::StoredPanelAlpha(c.position), c.stored) << c.position;
  }
}

// The first two edges are lighter than the button and the last two darker, with each channel held
// at its limit instead of wrapping. Black gives 0x55 and 0xAA, then stays at 0; white stays at
// 0xFF, then drops to 0xC0 and 0x41.
TEST(SettingsPages, ButtonColourGivesItsFourFrameColours) {
  const struct {
    unsigned long background;
    unsigned long edges[4];
  } cases[] = {
      {0x000000, {0x555555, 0xAAAAAA, 0x000000, 0x000000}},
      {0xFFFFFF, {0xFFFFFF, 0xFFFFFF, 0xC0C0C0, 0x414141}},
  };
  for (const auto& c : cases) {
    // No expected edge is 1, so an edge left unwritten fails the comparison.
    unsigned long edges[4] = {1, 1, 1, 1};
    launcherlogic::ButtonEdgeColors(c.background, edges);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(edges[i], c.edges[i]) << std::hex << c.background << " edge " << i;
    }
  }
}

// When both settings are on, entry 2 wins, and saving that entry writes 0 and 1, which clears the
// caption-only setting. A caption-only value of 5 still counts as on.
TEST(SettingsPages, IdleActionEntryAndSettings) {
  const struct {
    int captionOnly, autoAlpha, entry;
  } loads[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {1, 1, 2}, {5, 0, 1}};
  for (const auto& c : loads) {
    EXPECT_EQ(launcherlogic::IdleActionEntry(c.captionOnly, c.autoAlpha), c.entry);
  }
  const struct { int entry, captionOnly, autoAlpha; } saves[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}};
  for (const auto& c : saves) {
    // Starting at -1 shows that both outputs are written for each entry, zeros included.
    int captionOnly = -1, autoAlpha = -1;
    launcherlogic::IdleActionSettings(c.entry, &captionOnly, &autoAlpha);
    EXPECT_EQ(captionOnly, c.captionOnly) << c.entry;
    EXPECT_EQ(autoAlpha, c.autoAlpha) << c.entry;
  }
  EXPECT_TRUE(launcherlogic::IsTicked(1));
  // Only 1 is a tick here; being nonzero is not enough.
  EXPECT_FALSE(launcherlogic::IsTicked(2));
  EXPECT_FALSE(launcherlogic::IsTicked(0));
}

TEST(SettingsPages, MergeTakesOnlyTheWindowsOwnSettingsFromItsCopy) {
  CParm live;
  live.SetParmInt(IDS_SROOTSIZE, 32);
  live.SetParmInt(IDS_STASKTRY, 1);
  live.SetParmInt(IDS_SSEQUENCENO, 7);
  // The clone is taken before the live changes below, so it keeps the old counter 7 and task tray
  // value 1.
  std::unique_ptr<CParm> copy(live.Clone());
  // Meanwhile elsewhere: the name counter moves on and the other window changes its setting.
  live.SetParmInt(IDS_SSEQUENCENO, 9);
  live.SetParmInt(IDS_STASKTRY, 0);
  live.SetPos(300, 400);
  // In the design window's copy.
  copy->SetParmInt(IDS_SROOTSIZE, 48);
  copy->SetParmString(IDS_SCAPTIONPLUGIN, "Titlechime");

  // The merge result is a separate object that the caller must delete.
  std::unique_ptr<CParm> merged(launcherlogic::MergeOwnedSettings(
      live, *copy, launcherlogic::kDesignOwnedSettings, launcherlogic::kDesignOwnedSettingCount));
  EXPECT_EQ(merged->GetParmInt(IDS_SROOTSIZE), 48);
  EXPECT_EQ(merged->GetParmString(IDS_SCAPTIONPLUGIN), "Titlechime");
  // The live 9 must survive; taking the copy's 7 would turn the counter back.
  EXPECT_EQ(merged->GetParmInt(IDS_SSEQUENCENO), 9);
  EXPECT_EQ(merged->GetParmInt(IDS_STASKTRY), 0);
  EXPECT_EQ(merged->GetPosX(), 300);

  // The two windows own disjoint settings, and neither owns the counter or the data file.
  for (std::size_t i = 0; i < launcherlogic::kDesignOwnedSettingCount; ++i) {
    // A setting owned by both windows would let the one that updates last overwrite the other's
    // change with its own older copy.
    for (std::size_t j = 0; j < launcherlogic::kEnvOwnedSettingCount; ++j) {
      EXPECT_NE(launcherlogic::kDesignOwnedSettings[i], launcherlogic::kEnvOwnedSettings[j]);
    }
    EXPECT_NE(launcherlogic::kDesignOwnedSettings[i], IDS_SSEQUENCENO);
    EXPECT_NE(launcherlogic::kDesignOwnedSettings[i], IDS_SCOMDFILE);
  }
  for (std::size_t j = 0; j < launcherlogic::kEnvOwnedSettingCount; ++j) {
    EXPECT_NE(launcherlogic::kEnvOwnedSettings[j], IDS_SSEQUENCENO);
    EXPECT_NE(launcherlogic::kEnvOwnedSettings[j], IDS_SCOMDFILE);
  }
}

}  // namespace
