// Processor identification for the version dialog: vendor and signature through CPUID, a name from
// the identification table, and the clock estimated from the time-stamp counter.
#pragma once

#include <string>

// Lifetime: a plain object, made on the stack where it is needed; nothing to free.
class CCpuInfo {
 public:
  CCpuInfo();
  virtual ~CCpuInfo();

  // Fills every field when the processor has CPUID; otherwise they stay empty and zero. Busy-waits
  // about 50 ms for the clock.
  void Detect();

  bool HasCpuid();
  // Vendor text and code, the signature fields, and whether there is a time-stamp counter.
  bool ReadVendor();
  // The name from the table; false when it is one of the "Unknown" texts.
  bool GetCpuName();
  // The clock in MHz, 0 when it cannot be measured.
  int MeasureMhz();

  // Time-stamp-counter cycles spent in routine(argument), or -1 without a counter.
  long long CountCycles(void (*routine)(int), int argument) const;
  static void WaitMilliseconds(int milliseconds);
  static void WaitOverhead(int milliseconds);

  int GetType() const { return m_type; }
  int GetFamily() const { return m_family; }
  int GetModel() const { return m_model; }
  int GetStepping() const { return m_stepping; }
  int GetExtendedFamily() const { return m_extendedFamily; }
  int GetExtendedModel() const { return m_extendedModel; }
  const char* GetName() const { return m_name; }
  const char* GetVendor() const { return m_vendor; }
  int GetMhz() const { return m_mhz; }
  int GetVendorCode() const { return m_vendorCode; }

 private:
  int m_type;
  int m_family;
  int m_model;
  int m_stepping;
  int m_extendedFamily;
  int m_extendedModel;
  char m_name[260];
  char m_vendor[13];
  int m_mhz;
  int m_vendorCode;
  bool m_hasTsc;
};
