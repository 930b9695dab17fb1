// CPUID and the time-stamp counter. The x86 instructions are reached through the compiler's own
// intrinsics; on i686 the CPUID probe first tests that the flag register's ID bit can be changed,
// which is how a processor without the instruction is told apart without a fault.
#include "CpuInfo.h"

#include <windows.h>

#include <cpuid.h>
#include <x86intrin.h>

#include <cstring>

#include "CpuNames.h"
#include "SjisText.h"

namespace {

constexpr int kMeasureMilliseconds = 50;
// CPUID function 1, EDX: the processor has a time-stamp counter.
constexpr unsigned kCpuidTscBit = 1u << 4;
// A counter that stops or runs backwards must not hold the window thread: no wait lasts longer.
constexpr DWORD kWaitCeilingMs = 1000;

struct WaitSetup {
  bool ok;
  LONGLONG length;
  LONGLONG start;
};

WaitSetup PrepareWait(int milliseconds) {
  LARGE_INTEGER frequency;
  if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0) return {false, 0, 0};
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  return {true, frequency.QuadPart / 1000 * milliseconds, start.QuadPart};
}

LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

}  // namespace

CCpuInfo::CCpuInfo()
    : m_type(0),
      m_family(0),
      m_model(0),
      m_stepping(0),
      m_extendedFamily(0),
      m_extendedModel(0),
      m_name(),
      m_vendor(),
      m_mhz(0),
      m_vendorCode(0),
      m_hasTsc(false) {}

CCpuInfo::~CCpuInfo() = default;

void CCpuInfo::Detect() {
  if (!HasCpuid()) return;
  if (!ReadVendor()) return;
  GetCpuName();
  m_mhz = MeasureMhz();
}

bool CCpuInfo::HasCpuid() {
  // __get_cpuid_max answers 0 when the ID flag cannot be toggled (no CPUID).
  return __get_cpuid_max(0, nullptr) != 0;
}

bool CCpuInfo::ReadVendor() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx)) return false;
  std::memcpy(m_vendor, &ebx, 4);
  std::memcpy(m_vendor + 4, &edx, 4);
  std::memcpy(m_vendor + 8, &ecx, 4);
  m_vendor[12] = '\0';
  m_vendorCode = launcherlogic::CpuVendorCode(m_vendor);

  if (eax < 1 || !__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return true;
  const launcherlogic::CpuSignature s = launcherlogic::SplitCpuSignature(eax);
  m_type = s.type;
  m_family = s.family;
  m_model = s.model;
  m_stepping = s.stepping;
  m_extendedFamily = s.extendedFamily;
  m_extendedModel = s.extendedModel;
  m_hasTsc = (edx & kCpuidTscBit) != 0;
  return true;
}

bool CCpuInfo::GetCpuName() {
  const launcherlogic::CpuSignature s = {m_type,     m_family,         m_model,
                                         m_stepping, m_extendedFamily, m_extendedModel};
  const launcherlogic::CpuName name = launcherlogic::CpuNameOf(m_vendorCode, s);
  const std::string cut = SjisCut(name.text, sizeof m_name - 1);
  std::memcpy(m_name, cut.c_str(), cut.size() + 1);
  return name.known;
}

int CCpuInfo::MeasureMhz() {
  const long long wait = CountCycles(&CCpuInfo::WaitMilliseconds, kMeasureMilliseconds);
  const long long overhead = CountCycles(&CCpuInfo::WaitOverhead, kMeasureMilliseconds);
  return launcherlogic::MhzFromCycles(wait, overhead, kMeasureMilliseconds);
}

long long CCpuInfo::CountCycles(void (*routine)(int), int argument) const {
  if (!m_hasTsc) return -1;
  const unsigned long long before = __rdtsc();
  routine(argument);
  const unsigned long long after = __rdtsc();
  return static_cast<long long>(after - before);
}

void CCpuInfo::WaitMilliseconds(int milliseconds) {
  const WaitSetup wait = PrepareWait(milliseconds);
  if (!wait.ok) return;
  const DWORD ceiling = GetTickCount();
  while (Now() - wait.start < wait.length) {
    if (GetTickCount() - ceiling > kWaitCeilingMs) return;
  }
}

void CCpuInfo::WaitOverhead(int milliseconds) {
  const WaitSetup wait = PrepareWait(milliseconds);
  if (!wait.ok) return;
  // One read, as the real wait's loop makes at least one; the comparison keeps the compiler from
  // dropping it.
  const DWORD ceiling = GetTickCount();
  while (Now() - wait.start == wait.length) {
    if (GetTickCount() - ceiling > kWaitCeilingMs) return;
  }
}
