// Holders for the GDI objects and device contexts that the launcher's painting and the plug-ins'
// make around one paint: each gives back what it holds on every path out of the scope.
#pragma once

#include <windows.h>

#include <utility>

namespace gdi {

// A pen, brush, bitmap or font made by this code: DeleteObject at the end. Never hand it a stock
// object or one the platform shares.
template <class Handle>
class ScopedObject {
 public:
  ScopedObject() = default;
  explicit ScopedObject(Handle handle) : m_handle(handle) {}
  ~ScopedObject() { Reset(); }
  ScopedObject(ScopedObject&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
  ScopedObject& operator=(ScopedObject&& other) noexcept {
    if (this != &other) {
      Reset();
      m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
  }
  ScopedObject(const ScopedObject&) = delete;
  ScopedObject& operator=(const ScopedObject&) = delete;

  Handle Get() const { return m_handle; }
  explicit operator bool() const { return m_handle != nullptr; }
  void Reset(Handle handle = nullptr) {
    if (m_handle) DeleteObject(m_handle);
    m_handle = handle;
  }

 private:
  Handle m_handle = nullptr;
};

using ScopedPen = ScopedObject<HPEN>;
using ScopedBrush = ScopedObject<HBRUSH>;
using ScopedBitmap = ScopedObject<HBITMAP>;

// A memory device context (CreateCompatibleDC): DeleteDC at the end. Whatever was selected into
// it must have been selected back out before (ScopedSelect declared after it does that).
class ScopedMemoryDC {
 public:
  explicit ScopedMemoryDC(HDC compatibleWith) : m_dc(CreateCompatibleDC(compatibleWith)) {}
  ~ScopedMemoryDC() {
    if (m_dc) DeleteDC(m_dc);
  }
  ScopedMemoryDC(const ScopedMemoryDC&) = delete;
  ScopedMemoryDC& operator=(const ScopedMemoryDC&) = delete;

  HDC Get() const { return m_dc; }
  explicit operator bool() const { return m_dc != nullptr; }

 private:
  HDC m_dc;
};

// The device context of a window outside WM_PAINT (GetDC): ReleaseDC at the end.
class ScopedWindowDC {
 public:
  explicit ScopedWindowDC(HWND window) : m_window(window), m_dc(window ? GetDC(window) : nullptr) {}
  ~ScopedWindowDC() {
    if (m_dc) ReleaseDC(m_window, m_dc);
  }
  ScopedWindowDC(const ScopedWindowDC&) = delete;
  ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;

  HDC Get() const { return m_dc; }
  explicit operator bool() const { return m_dc != nullptr; }

 private:
  HWND m_window;
  HDC m_dc;
};

// Selects an object into a device context and the previous one back at the end.
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ object)
      : m_dc(dc), m_previous(dc && object ? SelectObject(dc, object) : nullptr) {}
  ~ScopedSelect() {
    if (m_previous && m_previous != HGDI_ERROR) SelectObject(m_dc, m_previous);
  }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

  // Whether the object went into the device context (false for a null context or object too).
  bool Selected() const { return m_previous && m_previous != HGDI_ERROR; }

 private:
  HDC m_dc;
  HGDIOBJ m_previous;
};

}  // namespace gdi
