// The CPU meter's pictures: a segmented level bar with a falling peak mark, or a fire whose
// height follows the load, drawn into a device-independent picture of the face's inner size.
#pragma once

#include <windows.h>

#include <vector>

#include "CpuSource.h"
#include "MeterLogic.h"

// Lifetime: owned by one CGaugelet, made in its Init and deleted in its Release; owns its CPU
// source and picture. Window thread only. A meter whose Create failed is deleted at once.
class CMeterBase {
 public:
  CMeterBase(HWND host, const RECT& face);
  virtual ~CMeterBase();
  CMeterBase(const CMeterBase&) = delete;
  CMeterBase& operator=(const CMeterBase&) = delete;

  // Makes the picture; false when it cannot be made (a face too small, no memory): the instance
  // then keeps no meter.
  virtual bool Create() = 0;
  // Samples the load and moves the picture on by one step.
  virtual void Update() = 0;
  // Copies the picture to the inner rectangle.
  void Draw(HDC dc);

  int GetLastLoad() const { return m_lastLoad; }

 protected:
  int Sample();

  gaugelet::MeterGeometry m_geometry;
  HWND m_host;
  CCpuSource* m_source;
  int m_lastLoad;
  HBITMAP m_picture;
  void* m_pixels;
};

class CBarMeter final : public CMeterBase {
 public:
  CBarMeter(HWND host, const RECT& face, COLORREF foreground, COLORREF background);
  bool Create() override;
  void Update() override;

 private:
  gaugelet::BarRows m_rows;
  gaugelet::BarPeak m_peak;
  COLORREF m_foreground;
  COLORREF m_background;
};

class CFireMeter final : public CMeterBase {
 public:
  CFireMeter(HWND host, const RECT& face, COLORREF foreground, COLORREF background);
  bool Create() override;
  void Update() override;

 private:
  std::vector<unsigned char> m_work;
  COLORREF m_foreground;
  COLORREF m_background;
  gaugelet::FireRandom m_random;
};
