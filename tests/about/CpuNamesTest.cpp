// The processor identification tables and the clock arithmetic.
#include <gtest/gtest.h>

#include <string>

#include "CpuNames.h"

using namespace launcherlogic;

namespace {

// CpuVendorCode must match the text whole, with case and trailing blanks counting. Two texts may
// share one code, as the AMD and Transmeta pairs do, and whatever matches none gives
// CPUVENDOR_UNKNOWN.
TEST(CpuNames, VendorTextsMatchWholeTexts) {
  const struct {
    const char* text;
    int code;
  } cases[] = {
      {"AuthenticAMD", CPUVENDOR_AMD},
      {"AMD ISBETTER", CPUVENDOR_AMD},
      {"GenuineIntel", CPUVENDOR_INTEL},
      {"Geode By NSC", CPUVENDOR_NSC},
      {"UMC UMC UMC ", CPUVENDOR_UMC},
      {"CyrixInstead", CPUVENDOR_CYRIX},
      {"NexGenDriven", CPUVENDOR_NEXGEN},
      {"CentaurHauls", CPUVENDOR_CENTAUR},
      {"RiseRiseRise", CPUVENDOR_RISE},
      {"GenuineTMx86", CPUVENDOR_TRANSMETA},
      {"TransmetaCPU", CPUVENDOR_TRANSMETA},
      // Near misses: the trailing blank of UMC's text, letter case, a longer or empty text.
      {"UMC UMC UMC", CPUVENDOR_UNKNOWN},
      {"genuineintel", CPUVENDOR_UNKNOWN},
      {"GenuineIntelX", CPUVENDOR_UNKNOWN},
      {"", CPUVENDOR_UNKNOWN},
      {"HygonGenuine", CPUVENDOR_UNKNOWN},
  };
  // The quotes in the failure message make an empty text or a trailing blank visible.
  for (const auto& c : cases) EXPECT_EQ(c.code, CpuVendorCode(c.text)) << "'" << c.text << "'";
}

// Neighbouring hex digits of the sample differ, so a field read from the wrong shift fails. From
// the lowest digit up, 0x0FF3ABCD holds D, C, B, A, 3 and then the two digits FF.
TEST(CpuNames, SignatureFieldsComeFromTheirBits) {
  const CpuSignature s = SplitCpuSignature(0x0FF3ABCDu);
  EXPECT_EQ(0xD, s.stepping);
  EXPECT_EQ(0xC, s.model);
  EXPECT_EQ(0xB, s.family);
  // Type takes the whole hex digit above the family: 0xA needs four bits, and a two-bit mask would
  // give 2.
  EXPECT_EQ(0xA, s.type);
  // The extended fields stay apart and are not folded in: model above is still 0xC and family 0xB.
  EXPECT_EQ(0x3, s.extendedModel);
  EXPECT_EQ(0xFF, s.extendedFamily);
}

// The vendor picks the table before family and model are looked at: 0x0670 is a WinChip for Cyrix
// but unknown for Centaur. The extended fields count too: Intel family 15 is a Pentium IV with
// extended family 0 and McKinley with 1.
TEST(CpuNames, NamesByVendorFamilyAndModel) {
  const struct {
    int vendor;
    // Hex digits from the right are stepping, model, family and type, so 0x0686 is family 6, model
    // 8, stepping 6.
    unsigned signature;
    const char* name;
    // Checked apart from the text, because an empty name can still be a known one, as for Intel
    // 0x00200F00.
    bool known;
  } cases[] = {
      {CPUVENDOR_AMD, 0x0430, "80486DX2", true},
      {CPUVENDOR_AMD, 0x0421, "Unknown 80486 family", false},
      {CPUVENDOR_AMD, 0x05D0, "K6-2+ or K6-III+ (0.18)", true},
      {CPUVENDOR_AMD, 0x0680, "AthlonXP (Thoroughbred core)", true},
      {CPUVENDOR_AMD, 0x0650, "Unknown K7 family", false},
      {CPUVENDOR_AMD, 0x00800F11, "Unknown AMD family", false},  // a family-15 based processor
      {CPUVENDOR_INTEL, 0x0300, "Newer i80386 family", true},
      {CPUVENDOR_INTEL, 0x0570, "P54C", true},
      {CPUVENDOR_INTEL, 0x0590, "Unknown Pentium\xAE family", false},
      {CPUVENDOR_INTEL, 0x0686, "Pentium III(0.18) With 256 KB On-Die L2 Cache ", true},
      {CPUVENDOR_INTEL, 0x06B1, "Pentium III(0.13) With 256 Or 512 KB On-Die L2 Cache ", true},
      {CPUVENDOR_INTEL, 0x0640, "Unknown P6 family", false},
      // A later processor of family 6: its model field 10 means model 0x3A, not a Pentium III.
      {CPUVENDOR_INTEL, 0x000306A9, "Unknown P6 family", false},
      {CPUVENDOR_INTEL, 0x000906EA, "Unknown P6 family", false},
      {CPUVENDOR_INTEL, 0x0700, "Intel Merced (IA-64)", true},
      {CPUVENDOR_INTEL, 0x0F24, "Pentium IV (0.13)", true},
      {CPUVENDOR_INTEL, 0x0F34, "Unknown Pentium 4 family", false},
      {CPUVENDOR_INTEL, 0x00100F00, "Intel McKinley (IA-64)", true},
      {CPUVENDOR_INTEL, 0x00200F00, "", true},
      {CPUVENDOR_INTEL, 0x0800, "Unknown Intel family", false},
      {CPUVENDOR_NSC, 0x0540, "Cx486SLC \\ DLC \\ Cx486S A-Step", true},
      {CPUVENDOR_UMC, 0x0420, "U5S", true},
      {CPUVENDOR_UMC, 0x0520, "Unknown UMC family", false},
      {CPUVENDOR_CYRIX, 0x0670, "WinChip C5B\\C5C Core", true},
      {CPUVENDOR_CYRIX, 0x0610, "Unknown 6x86MX\\Cyrix III family", false},
      {CPUVENDOR_CYRIX, 0x0700, "Unknown Cyrix family", false},
      {CPUVENDOR_NEXGEN, 0x0500, "Nx586 or Nx586FPU", true},
      {CPUVENDOR_NEXGEN, 0x0510, "Unknown NexGen family", false},
      {CPUVENDOR_CENTAUR, 0x0590, "C3", true},
      {CPUVENDOR_CENTAUR, 0x0660, "VIA Cyrix III - Samuel", true},
      {CPUVENDOR_CENTAUR, 0x0670, "Unknown IDT\\Centaur family", false},
      {CPUVENDOR_RISE, 0x0520, "mP6 (0.18)", true},
      {CPUVENDOR_RISE, 0x0610, "Unknown Rise family", false},
      {CPUVENDOR_TRANSMETA, 0x0540, "Crusoe TM3x00 and TM5x00", true},
      {CPUVENDOR_TRANSMETA, 0x0530, "Unknown Crusoe family", false},
      {CPUVENDOR_TRANSMETA, 0x0640, "Unknown Transmeta family", false},
      {CPUVENDOR_UNKNOWN, 0x0686, "Unknown family", false},
  };
  for (const auto& c : cases) {
    const CpuName name = CpuNameOf(c.vendor, SplitCpuSignature(c.signature));
    // std::hex follows the vendor, so the vendor prints in decimal and only the signature in hex.
    EXPECT_EQ(c.name, name.text) << "vendor " << c.vendor << " signature " << std::hex
                                 << c.signature;
    EXPECT_EQ(c.known, name.known)
        << "vendor " << c.vendor << " signature " << std::hex << c.signature;
  }
}

// The overhead is taken off the wait, and cycles per millisecond over 1000 give MHz: 100,000,000 -
// 50,000 leaves 99,950,000, which over 50 ms is 1,999,000 per ms, or 1999 MHz.
TEST(CpuNames, ClockFromCycleCounts) {
  const struct {
    // Cycle counts need 64 bits, since the disturbed count of 5,000,000,000,000 is beyond an int.
    // In either count, -1 stands for a missing counter.
    long long wait;
    long long overhead;
    int milliseconds;
    // 0 stands for a clock that could not be told, which ProcessorLine shows as "unknown".
    int mhz;
  } cases[] = {
      {100000000, 50000, 50, 1999},  // the divisions truncate
      {150000000, 0, 50, 3000},
      {-1, -1, 50, 0},  // no time-stamp counter
      {100000000, -1, 50, 0},
      {50000, 50000, 50, 0},        // no time passed: unknown, not zero divided
      {40000, 50000, 50, 0},        // never negative
      {100000000, 0, 0, 0},         // a wait of no length
      {5000000000000LL, 0, 50, 0},  // 100,000 MHz and more is a disturbed count
      {49999, 0, 50, 0},            // under one MHz truncates to 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.mhz, MhzFromCycles(c.wait, c.overhead, c.milliseconds))
        << c.wait << " - " << c.overhead << " over " << c.milliseconds << " ms";
  }
}

}  // namespace
