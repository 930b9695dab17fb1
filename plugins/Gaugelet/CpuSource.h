// Where the CPU meter reads the processor load: the NT family's system information, or the
// Windows 9x dynamic registry statistics.
#pragma once

#include <windows.h>

#include "MeterLogic.h"

// Lifetime: owned by one meter and deleted with it. Window thread only.
class CCpuSource {
 public:
  virtual ~CCpuSource() {}
  // The load in percent since this source's previous sample (0..100); 0 when it cannot be read.
  virtual int GetUsage() = 0;
};

// The NT family: the processors' idle time against the time of day, from NtQuerySystemInformation.
// Each source keeps its own previous sample, so meters side by side do not disturb each other.
class CCpuSourceNT final : public CCpuSource {
 public:
  CCpuSourceNT();
  ~CCpuSourceNT() override;
  int GetUsage() override;

 private:
  typedef LONG(WINAPI* QueryProc)(ULONG informationClass, PVOID buffer, ULONG length,
                                  PULONG returned);
  bool Sample(gaugelet::CpuSample* sample);

  QueryProc m_query;
  HMODULE m_ntdll;
  int m_processors;
  ULONG m_performanceLength;
  gaugelet::CpuLoadTracker m_tracker;
};

// Windows 9x: the kernel's CPU usage statistic under HKEY_DYN_DATA, started and stopped with the
// source. On the NT family the key does not exist and the source reads 0.
class CCpuSource9x final : public CCpuSource {
 public:
  CCpuSource9x();
  ~CCpuSource9x() override;
  int GetUsage() override;

 private:
  HKEY m_key;
};

// The source for this system.
CCpuSource* NewCpuSource();
