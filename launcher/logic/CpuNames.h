// Names of processors: the vendor code of a CPUID vendor text, the name of a vendor's family and
// model, and the clock figure from two cycle counts. Plain values in and out.
#pragma once

#include <string>

namespace launcherlogic {

// Vendor codes of the identification table.
enum CpuVendor {
  CPUVENDOR_AMD = 0,
  CPUVENDOR_INTEL = 1,
  CPUVENDOR_NSC = 2,
  CPUVENDOR_UMC = 3,
  CPUVENDOR_CYRIX = 4,
  CPUVENDOR_NEXGEN = 5,
  CPUVENDOR_CENTAUR = 6,
  CPUVENDOR_RISE = 7,
  CPUVENDOR_TRANSMETA = 8,
  CPUVENDOR_UNKNOWN = 9,
};

// The fields of the signature (EAX of CPUID function 1).
struct CpuSignature {
  int type;
  int family;
  int model;
  int stepping;
  int extendedFamily;
  int extendedModel;
};

CpuSignature SplitCpuSignature(unsigned signature);

// The code of a 12-character vendor text (EBX, EDX, ECX of CPUID function 0); the whole text must
// match, so a shorter or longer one is CPUVENDOR_UNKNOWN.
int CpuVendorCode(const std::string& vendor);

struct CpuName {
  std::string text;
  bool known;  // false when the text is one of the "Unknown ..." names
};

CpuName CpuNameOf(int vendorCode, const CpuSignature& signature);

// The clock in MHz from the cycles counted over a wait of `milliseconds` and the cycles of the
// wait's own overhead. 0 means unknown: a failed count (negative), an interval of no cycles, a
// wait of no length, or a figure no processor runs at.
int MhzFromCycles(long long waitCycles, long long overheadCycles, int milliseconds);

}  // namespace launcherlogic
