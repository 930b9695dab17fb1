// The processor identification tables: vendor texts, family and model names, clock arithmetic.
#include "CpuNames.h"

#include <cstddef>

namespace launcherlogic {

namespace {

// One row of a family's name table. Lookup compares the model number stored in each row, so rows
// may leave gaps and stand in any order; the position in the array means nothing.
struct ModelName {
  int model;
  const char* name;
};

// One vendor text and its code. A vendor may own several rows, as AMD and Transmeta do here.
struct VendorText {
  const char* text;
  int code;
};

// CpuVendorCode compares whole texts, so blanks count: the one that ends "UMC UMC UMC " is its
// twelfth character and must stay.
constexpr VendorText kVendors[] = {
    {"AuthenticAMD", CPUVENDOR_AMD},       {"AMD ISBETTER", CPUVENDOR_AMD},
    {"GenuineIntel", CPUVENDOR_INTEL},     {"Geode By NSC", CPUVENDOR_NSC},
    {"UMC UMC UMC ", CPUVENDOR_UMC},       {"CyrixInstead", CPUVENDOR_CYRIX},
    {"NexGenDriven", CPUVENDOR_NEXGEN},    {"CentaurHauls", CPUVENDOR_CENTAUR},
    {"RiseRiseRise", CPUVENDOR_RISE},      {"GenuineTMx86", CPUVENDOR_TRANSMETA},
    {"TransmetaCPU", CPUVENDOR_TRANSMETA},
};

constexpr ModelName kAmd4[] = {{3, "80486DX2"}, {7, "80486DX2 WriteBack"},
                               {8, "80486DX4"}, {9, "80486DX4 WriteBack"},
                               {14, "5x86"},    {15, "5x86WB"}};
// Models 4, 5, 10 to 12, 14 and 15 have no row, so AmdName gives "Unknown 80586 family" for them.
constexpr ModelName kAmd5[] = {{0, "SSA5 (PR75, PR90, PR100)"},
                               {1, "5k86 (PR120, PR133)"},
                               {2, "5k86 (PR166)"},
                               {3, "5k86 (PR200)"},
                               {6, "K6 (0.30)"},
                               {7, "K6 (0.25)"},
                               {8, "K6-2"},
                               {9, "K6-III"},
                               {13, "K6-2+ or K6-III+ (0.18)"}};
constexpr ModelName kAmd6[] = {{1, "Athlon(0.25)"},
                               {2, "Athlon(0.18)"},
                               {3, "Duron(SF core)"},
                               {4, "Athlon(Thunderbird core)"},
                               {6, "Athlon(Palomino core)"},
                               {7, "Duron(Morgan core)"},
                               {8, "AthlonXP (Thoroughbred core)"}};
constexpr ModelName kIntel4[] = {
    {0, "i80486DX-25/33"},      {1, "i80486DX-50"}, {2, "i80486SX"},
    {3, "i80486DX2"},           {4, "i80486SL"},    {5, "i80486SX2"},
    {7, "i80486DX2 WriteBack"}, {8, "i80486DX4"},   {9, "i80486DX4 WriteBack"}};
// Models 2 and 7 share one name and need a row each, because a row matches a single model number.
constexpr ModelName kIntel5[] = {{0, "P5 A-Step"},      {1, "P5"},   {2, "P54C"},       {7, "P54C"},
                                 {3, "P24T OverDrive"}, {4, "P55C"}, {8, "P55C (0.25)"}};
constexpr ModelName kIntel6[] = {{0, "P6 A-Step"},
                                 {1, "P6"},
                                 {3, "Pentium II(0.28)"},
                                 {5, "Pentium II(0.25)"},
                                 {6, "Pentium II With On-Die L2 Cache"},
                                 {7, "Pentium III(0.25)"},
                                 {8, "Pentium III(0.18) With 256 KB On-Die L2 Cache "},
                                 {10, "Pentium III(0.18) With 1 Or 2 MB On-Die L2 Cache "},
                                 {11, "Pentium III(0.13) With 256 Or 512 KB On-Die L2 Cache "}};
constexpr ModelName kIntel15[] = {
    {0, "Pentium IV (0.18)"}, {1, "Pentium IV (0.18)"}, {2, "Pentium IV (0.13)"}};
constexpr ModelName kUmc4[] = {{1, "U5D"}, {2, "U5S"}};
constexpr ModelName kCyrix4[] = {{4, "MediaGX GX, GXm"}, {9, "5x86"}};
constexpr ModelName kCyrix5[] = {{2, "Cx6x86"}, {4, "MediaGX GXm"}};
// The names depend on the vendor as well as the numbers: family 6 model 6 is "WinChip C5A Core"
// here, but "VIA Cyrix III - Samuel" under CPUVENDOR_CENTAUR. The doubled backslash is an escape
// and shows as one.
constexpr ModelName kCyrix6[] = {{0, "6x86MX"},
                                 {5, "Cyrix M2 Core"},
                                 {6, "WinChip C5A Core"},
                                 {7, "WinChip C5B\\C5C Core"},
                                 {8, "WinChip C5C-T Core"}};
constexpr ModelName kCentaur5[] = {{4, "C6"}, {8, "C2"}, {9, "C3"}};
constexpr ModelName kRise5[] = {{0, "mP6 (0.25)"}, {2, "mP6 (0.18)"}};

// "Unknown Pentium" followed by the registered-mark byte of code page 932's half-width range.
constexpr char kUnknownPentium[] = "Unknown Pentium\xAE family";

// Only a table lookup is a known name; every fallback is one of the "Unknown" texts.
template <std::size_t N>
CpuName Lookup(const ModelName (&table)[N], int model, const char* unknown) {
  // A linear search in which the first matching row wins. The array reference lets N come from the
  // table itself, so a row can be added without changing a count.
  for (const ModelName& entry : table) {
    if (entry.model == model) return CpuName{entry.name, true};
  }
  return CpuName{unknown, false};
}

CpuName Unknown(const char* text) {
  return CpuName{text, false};
}

// The one vendor function that reads the extended fields: family 6 uses the extended model to
// refuse a name, family 15 uses the extended family to choose between names.
CpuName IntelName(const CpuSignature& s) {
  switch (s.family) {
    case 3:
      return CpuName{"Newer i80386 family", true};
    case 4:
      return Lookup(kIntel4, s.model, "Unknown 80486 family");
    case 5:
      return Lookup(kIntel5, s.model, kUnknownPentium);
    case 6:
      // The model field alone names only the processors made before the extended model field
      // came into use; with it, the same four bits belong to a different, later processor.
      if (s.extendedModel != 0) return Unknown("Unknown P6 family");
      return Lookup(kIntel6, s.model, "Unknown P6 family");
    case 7:
      return CpuName{"Intel Merced (IA-64)", true};
    // Family 15 is shared by several lines of processors, so the extended family is tested before
    // the model. Signature 0xF24 has extended family 0 and model 2, which gives "Pentium IV
    // (0.13)"; with extended family 1 the model is not looked at.
    case 15:
      if (s.extendedFamily == 0) return Lookup(kIntel15, s.model, "Unknown Pentium 4 family");
      if (s.extendedFamily == 1) return CpuName{"Intel McKinley (IA-64)", true};
      return CpuName{"", true};
    default:
      return Unknown("Unknown Intel family");
  }
}

// Chooses by family and model alone. A family outside 4 to 6 gets the vendor-wide text, while an
// unlisted model inside one of them gets that family's own text.
CpuName AmdName(const CpuSignature& s) {
  switch (s.family) {
    case 4:
      return Lookup(kAmd4, s.model, "Unknown 80486 family");
    case 5:
      return Lookup(kAmd5, s.model, "Unknown 80586 family");
    case 6:
      return Lookup(kAmd6, s.model, "Unknown K7 family");
    default:
      return Unknown("Unknown AMD family");
  }
}

CpuName CyrixName(const CpuSignature& s) {
  switch (s.family) {
    case 4:
      return Lookup(kCyrix4, s.model, "Unknown Cx5x86 family");
    case 5:
      return Lookup(kCyrix5, s.model, "Unknown Cx6x86 family");
    case 6:
      return Lookup(kCyrix6, s.model, "Unknown 6x86MX\\Cyrix III family");
    default:
      return Unknown("Unknown Cyrix family");
  }
}

}  // namespace

// Cuts the value into bit fields without combining them: the extended parts are not added to
// family or model, and IntelName relies on seeing them apart. For example 0x106A5 gives stepping
// 5, model 10, family 6, type 0, extended model 1 and extended family 0. IntelName then answers
// "Unknown P6 family" instead of the Pentium III name that model 10 has in kIntel6.
CpuSignature SplitCpuSignature(unsigned signature) {
  CpuSignature s;
  s.type = static_cast<int>((signature >> 12) & 0xF);
  s.family = static_cast<int>((signature >> 8) & 0xF);
  s.model = static_cast<int>((signature >> 4) & 0xF);
  s.stepping = static_cast<int>(signature & 0xF);
  // Eight bits wide, 20 to 27, unlike the other fields, which have four; the top four bits of the
  // signature are dropped.
  s.extendedFamily = static_cast<int>((signature >> 20) & 0xFF);
  s.extendedModel = static_cast<int>((signature >> 16) & 0xF);
  return s;
}

// The comparison is case-sensitive and covers the full length, so the caller must pass the text
// with its blanks and without a terminator inside the string.
int CpuVendorCode(const std::string& vendor) {
  for (const VendorText& entry : kVendors) {
    if (vendor == entry.text) return entry.code;
  }
  return CPUVENDOR_UNKNOWN;
}

// Expects the code from CpuVendorCode and the fields from SplitCpuSignature. The type and stepping
// are not used for the name. CPUVENDOR_UNKNOWN, like a number outside the enumeration, ends in the
// default case.
CpuName CpuNameOf(int vendorCode, const CpuSignature& s) {
  switch (vendorCode) {
    case CPUVENDOR_AMD:
      return AmdName(s);
    case CPUVENDOR_INTEL:
      return IntelName(s);
    // The vendor alone decides this name; the signature is not consulted.
    case CPUVENDOR_NSC:
      return CpuName{"Cx486SLC \\ DLC \\ Cx486S A-Step", true};
    case CPUVENDOR_UMC:
      if (s.family == 4) return Lookup(kUmc4, s.model, "Unknown UMC family");
      return Unknown("Unknown UMC family");
    case CPUVENDOR_CYRIX:
      return CyrixName(s);
    case CPUVENDOR_NEXGEN:
      if (s.family == 5 && s.model == 0) return CpuName{"Nx586 or Nx586FPU", true};
      return Unknown("Unknown NexGen family");
    // Family 5 goes through a table, whereas family 6 has a single named model; other combinations
    // share one fallback text.
    case CPUVENDOR_CENTAUR:
      if (s.family == 5) return Lookup(kCentaur5, s.model, "Unknown IDT\\Centaur family");
      if (s.family == 6 && s.model == 6) return CpuName{"VIA Cyrix III - Samuel", true};
      return Unknown("Unknown IDT\\Centaur family");
    case CPUVENDOR_RISE:
      if (s.family == 5) return Lookup(kRise5, s.model, "Unknown Rise family");
      return Unknown("Unknown Rise family");
    // Two fallbacks tell the cases apart: a family other than 5 is an unknown Transmeta, and
    // family 5 with a model other than 4 is an unknown Crusoe.
    case CPUVENDOR_TRANSMETA:
      if (s.family != 5) return Unknown("Unknown Transmeta family");
      if (s.model == 4) return CpuName{"Crusoe TM3x00 and TM5x00", true};
      return Unknown("Unknown Crusoe family");
    default:
      return Unknown("Unknown family");
  }
}

int MhzFromCycles(long long waitCycles, long long overheadCycles, int milliseconds) {
  // No processor this program meets runs at 100 GHz: beyond that a count was disturbed.
  constexpr long long kMaxMhz = 100000;
  // The checks come before the arithmetic: they rule out a division by zero, and with both counts
  // non-negative the subtraction below cannot overflow.
  if (waitCycles < 0 || overheadCycles < 0 || milliseconds <= 0) return 0;
  if (waitCycles <= overheadCycles) return 0;
  // Cycles per millisecond divided by 1000 are MHz: 50010000 cycles less 10000 of overhead over 50
  // ms give 1000000, then 1000. Dividing twice avoids the product milliseconds * 1000, which could
  // overflow an int. Both divisions truncate, so less than 1 MHz also becomes 0.
  const long long mhz = (waitCycles - overheadCycles) / milliseconds / 1000;
  // The limit is tested while the figure is still a long long, so the cast receives only values
  // that fit an int; exactly 100000 is still returned.
  return mhz > kMaxMhz ? 0 : static_cast<int>(mhz);
}

}  // namespace launcherlogic
