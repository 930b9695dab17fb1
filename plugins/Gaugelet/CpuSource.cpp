// Where the CPU meter reads the processor load (see CpuSource.h).
#include "CpuSource.h"

#include <cstring>
#include <new>

namespace {

constexpr ULONG kBasicInformation = 0;
constexpr ULONG kPerformanceInformation = 2;
constexpr ULONG kTimeOfDayInformation = 3;

// The platform's own layout of the basic information: the pointer-sized members move the
// processor count (offset 40 and 44 bytes in all on 32-bit systems, offset 56 and 64 bytes on
// 64-bit ones); the call refuses any other length.
struct BasicInformation {
  ULONG reserved;
  ULONG timerResolution;
  ULONG pageSize;
  ULONG physicalPages;
  ULONG lowestPhysicalPage;
  ULONG highestPhysicalPage;
  ULONG allocationGranularity;
  ULONG_PTR minimumUserAddress;
  ULONG_PTR maximumUserAddress;
  ULONG_PTR activeProcessorsMask;
  CCHAR processors;
};

// The time of day: the current time at offset 8 of its first 32 bytes.
constexpr ULONG kTimeOfDayLength = 32;
// The performance information: the idle time at offset 0. Older systems answer 312 bytes; newer
// ones may ask for a larger buffer, which the source then keeps using.
constexpr ULONG kPerformanceLength = 312;
constexpr ULONG kPerformanceBuffer = 1024;

const HKEY kDynData = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000006));
const char kStatistic[] = "KERNEL\\CPUUsage";

bool IsNT() {
  return (GetVersion() & 0x80000000u) == 0;
}

}  // namespace

CCpuSourceNT::CCpuSourceNT()
    : m_query(nullptr), m_ntdll(nullptr), m_processors(0), m_performanceLength(kPerformanceLength) {
  // ntdll is never freed: the source did not load it.
  m_ntdll = GetModuleHandleA("ntdll");
  if (!m_ntdll) return;
  m_query = reinterpret_cast<QueryProc>(
      reinterpret_cast<void (*)()>(GetProcAddress(m_ntdll, "NtQuerySystemInformation")));
  if (!m_query) return;
  BasicInformation basic = {};
  if (m_query(kBasicInformation, &basic, sizeof basic, nullptr) >= 0) {
    m_processors = static_cast<unsigned char>(basic.processors);
  }
}

CCpuSourceNT::~CCpuSourceNT() {}

bool CCpuSourceNT::Sample(gaugelet::CpuSample* sample) {
  if (!m_query) return false;
  unsigned char timeOfDay[kTimeOfDayLength] = {};
  if (m_query(kTimeOfDayInformation, timeOfDay, sizeof timeOfDay, nullptr) < 0) return false;
  unsigned char performance[kPerformanceBuffer] = {};
  if (m_query(kPerformanceInformation, performance, m_performanceLength, nullptr) < 0) {
    if (m_performanceLength == kPerformanceBuffer) return false;
    m_performanceLength = kPerformanceBuffer;
    if (m_query(kPerformanceInformation, performance, m_performanceLength, nullptr) < 0) {
      return false;
    }
  }
  std::memcpy(&sample->time, timeOfDay + 8, sizeof sample->time);
  std::memcpy(&sample->idle, performance, sizeof sample->idle);
  return true;
}

int CCpuSourceNT::GetUsage() {
  gaugelet::CpuSample sample;
  const bool sampled = Sample(&sample);
  return m_tracker.Next(sampled, sample, m_processors);
}

CCpuSource9x::CCpuSource9x() : m_key(nullptr) {
  if (RegOpenKeyExA(kDynData, "PerfStats\\StatData", 0, KEY_READ, &m_key) != ERROR_SUCCESS) {
    m_key = nullptr;
    return;
  }
  HKEY start = nullptr;
  if (RegOpenKeyExA(kDynData, "PerfStats\\StartStat", 0, KEY_READ, &start) == ERROR_SUCCESS) {
    DWORD value = 0, size = sizeof value, type = 0;
    RegQueryValueExA(start, kStatistic, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(start);
  }
}

CCpuSource9x::~CCpuSource9x() {
  if (!m_key) return;
  HKEY stop = nullptr;
  if (RegOpenKeyExA(kDynData, "PerfStats\\StopStat", 0, KEY_READ, &stop) == ERROR_SUCCESS) {
    DWORD value = 0, size = sizeof value, type = 0;
    RegQueryValueExA(stop, kStatistic, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(stop);
  }
  RegCloseKey(m_key);
}

int CCpuSource9x::GetUsage() {
  if (!m_key) return 0;
  DWORD value = 0, size = sizeof value, type = 0;
  if (RegQueryValueExA(m_key, kStatistic, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
      ERROR_SUCCESS) {
    return 0;
  }
  return value > 100 ? 100 : static_cast<int>(value);
}

CCpuSource* NewCpuSource() {
  if (IsNT()) return new (std::nothrow) CCpuSourceNT();
  return new (std::nothrow) CCpuSource9x();
}
