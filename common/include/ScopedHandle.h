// Move-only holders for kernel handles (mutex, file, find handle) and for COM on the calling
// thread: each gives back what it holds on every path out of its scope.
#pragma once

#include <windows.h>

#include <objbase.h>

#include <utility>

namespace kernel {

// A handle released by `Traits::Close`; `Traits::Invalid()` is the value that holds nothing
// (null is taken as nothing too, so a failed CreateFile and a failed CreateMutex read alike).
template <class Traits>
class ScopedKernelHandle {
 public:
  ScopedKernelHandle() = default;
  explicit ScopedKernelHandle(HANDLE handle) : m_handle(handle) {}
  ~ScopedKernelHandle() { Reset(); }
  ScopedKernelHandle(ScopedKernelHandle&& other) noexcept : m_handle(other.Release()) {}
  ScopedKernelHandle& operator=(ScopedKernelHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ScopedKernelHandle(const ScopedKernelHandle&) = delete;
  ScopedKernelHandle& operator=(const ScopedKernelHandle&) = delete;

  HANDLE Get() const { return m_handle; }
  bool Valid() const { return m_handle != nullptr && m_handle != Traits::Invalid(); }
  explicit operator bool() const { return Valid(); }
  // Gives the handle up without closing it.
  HANDLE Release() { return std::exchange(m_handle, Traits::Invalid()); }
  void Reset(HANDLE handle = Traits::Invalid()) {
    if (Valid()) Traits::Close(m_handle);
    m_handle = handle;
  }

 private:
  HANDLE m_handle = Traits::Invalid();
};

struct CloseHandleTraits {
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { CloseHandle(handle); }
};

struct FindCloseTraits {
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { FindClose(handle); }
};

// A mutex, file, event or thread handle: CloseHandle at the end.
using ScopedHandle = ScopedKernelHandle<CloseHandleTraits>;
// A FindFirstFile search: FindClose at the end.
using ScopedFind = ScopedKernelHandle<FindCloseTraits>;

// COM for the calling thread (CoInitialize): CoUninitialize at the end or at Reset, only when
// the initialisation succeeded.
class ScopedCom {
 public:
  ScopedCom() = default;
  ~ScopedCom() { Reset(); }
  ScopedCom(ScopedCom&& other) noexcept : m_result(std::exchange(other.m_result, E_FAIL)) {}
  ScopedCom& operator=(ScopedCom&& other) noexcept {
    if (this != &other) {
      Reset();
      m_result = std::exchange(other.m_result, E_FAIL);
    }
    return *this;
  }
  ScopedCom(const ScopedCom&) = delete;
  ScopedCom& operator=(const ScopedCom&) = delete;

  // CoInitialize(NULL) on this thread; answers its result (negative on failure).
  HRESULT Initialize() {
    Reset();
    m_result = CoInitialize(nullptr);
    return m_result;
  }
  bool Initialized() const { return SUCCEEDED(m_result); }
  void Reset() {
    if (Initialized()) CoUninitialize();
    m_result = E_FAIL;
  }

 private:
  HRESULT m_result = E_FAIL;
};

}  // namespace kernel
