// The sample root panel painted into a bitmap.
#include "PanelSample.h"

#include <memory>
#include <string>
#include <vector>

#include "ButtonBase.h"
#include "ButtonInitBlock.h"
#include "CBmpFile.h"
#include "CmdButton.h"
#include "CmdConst.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "CmdNode.h"
#include "DirButton.h"
#include "DirPanelDrawModeNormal.h"
#include "FileReplace.h"
#include "ModuleHelpers.h"
#include "PanelLayout.h"
#include "Parm.h"
#include "ParmId.h"
#include "SampleFit.h"
#include "ScopedGdi.h"

namespace {

// Renders a panel with three made-up buttons from the given settings, without any window.
// PanelSampleSize tells the panel's natural size; RenderPanelSample paints the panel at that size
// into a bitmap of its own, then copies or scales it into a picture of the size asked for. Both
// use the same metrics and this button count, so the reported size matches what is painted. The
// caller owns the returned picture.
constexpr int kSampleButtons = 3;

launcherlogic::PanelMetrics SampleMetrics(const CParm& s) {
  return launcherlogic::MakeRootPanelMetrics(
      s.GetParmInt(IDS_SROOTSIZE), s.GetParmInt(IDS_SCAPTIONSIZE), s.GetParmInt(IDS_SPANELSPACEW),
      s.GetParmInt(IDS_SPANELSPACEH), DIRECTION_AUTO);
}

// A 24-bit top-down DIB section: its pixels do not depend on the screen's depth.
HBITMAP MakeBitmap(HDC dc, int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run from the top: with height 40, biHeight is -40 and the
  // first row in memory is the top one.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // The pixel memory belongs to the bitmap and goes with it, so the pointer is not kept.
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// A bitmap the settings name, as the top window loads it: none for an empty name or a missing
// file; a file that does not read leaves an object without a picture, which paints nothing.
std::unique_ptr<CBmpFile> LoadNamedBitmap(HDC dc, const CParm& s, int id) {
  const std::string file = s.GetParmString(id);
  if (file.empty() || GetFileAttributesW(WideFileNameOf(file).c_str()) == INVALID_FILE_ATTRIBUTES)
    return nullptr;
  return std::make_unique<CBmpFile>(dc, file.c_str());
}

// The sample panel at (0, 0) of dc, at its own size.
void PaintPanel(HDC dc, const CParm& s, const launcherlogic::PanelMetrics& metrics) {
  const std::string readme = GetModuleDir() + "Readme.txt";
  // Declared before the buttons, which are built on its nodes, so the tree is destroyed after
  // them.
  cmdlib::CCmdDir tree("Sample", "Auto", "0", "", "", "", "");
  tree.PushCNode(new cmdlib::CCmdDir("PANEL", "Auto", "0", "", "", "", ""));
  tree.PushCNode(new cmdlib::CCmdElem("C:\\", "C:\\", "", "", "Normal", "0", ""));
  tree.PushCNode(new cmdlib::CCmdElem("Readme.txt", readme.c_str(), "", "", "Normal", "0", ""));

  // The block a root panel builds its buttons from.
  ButtonInitBlock block;
  // Size and look are set once for all the buttons; the loop changes only the index and position
  // in this same block.
  block.size = metrics.SquareSize();
  ReadButtonLook(s, &block);

  // One list owns the buttons, the other is the plain pointer list the painter takes. Both are
  // declared before the painter and so outlive it.
  std::vector<std::unique_ptr<baselib::CButtonBase>> owned;
  std::vector<baselib::CButtonBase*> buttons;
  for (int i = 0; i < kSampleButtons; ++i) {
    const launcherlogic::Point at = launcherlogic::ButtonPosition(metrics, i);
    block.index = i;
    block.x = at.x;
    block.y = at.y;
    cmdlib::CCmdNode* node = tree.GetCNode(i);
    // The first node pushed is the directory, so index 0 gets the panel button and indexes 1 and 2
    // get command buttons.
    if (i == 0) {
      owned.push_back(std::make_unique<CDirButton>(node, block));
    } else {
      owned.push_back(std::make_unique<CCmdButton>(node, block));
    }
    buttons.push_back(owned.back().get());
  }

  const std::unique_ptr<CBmpFile> panelBitmap = LoadNamedBitmap(dc, s, IDS_SPANELBITMAP);
  const std::unique_ptr<CBmpFile> captionBitmap = LoadNamedBitmap(dc, s, IDS_SCAPTIONBITMAP);
  CDirPanelDrawModeNormal painter;
  painter.SetLayout(metrics);
  painter.SetButtons(&buttons);
  painter.SetSettings(&s);
  painter.SetBitmaps(panelBitmap.get(), captionBitmap.get());
  const launcherlogic::Size size = launcherlogic::PanelWindowSize(metrics, kSampleButtons);
  const RECT rect = {0, 0, size.cx, size.cy};
  // The normal painter does not use the step, so 0 will do.
  painter.Draw(dc, &rect, 0);
}

}  // namespace

SIZE PanelSampleSize(const CParm& settings) {
  const launcherlogic::Size size =
      launcherlogic::PanelWindowSize(SampleMetrics(settings), kSampleButtons);
  return SIZE{size.cx, size.cy};
}

HBITMAP RenderPanelSample(const CParm& settings, int width, int height, COLORREF background) {
  if (width <= 0 || height <= 0) return nullptr;
  const launcherlogic::PanelMetrics metrics = SampleMetrics(settings);
  const launcherlogic::Size size = launcherlogic::PanelWindowSize(metrics, kSampleButtons);

  // Made from no DC, so they are compatible with the screen. Two are needed because a DC holds one
  // bitmap at a time, and the copy below reads one while it writes the other.
  gdi::ScopedMemoryDC panelDc(nullptr);
  gdi::ScopedMemoryDC pictureDc(nullptr);
  if (!panelDc || !pictureDc) return nullptr;
  gdi::ScopedBitmap panel(MakeBitmap(panelDc.Get(), size.cx, size.cy));
  if (!panel) return nullptr;
  // Handed to the caller: deleted here only on failure.
  HBITMAP picture = MakeBitmap(pictureDc.Get(), width, height);
  if (!picture) return nullptr;
  try {
    // Both selections live inside the try block: when something throws, they are undone before the
    // handler deletes the picture, and on success before it is returned.
    gdi::ScopedSelect panelSelected(panelDc.Get(), panel.Get());
    gdi::ScopedSelect pictureSelected(pictureDc.Get(), picture);
    PaintPanel(panelDc.Get(), settings, metrics);

    const RECT all = {0, 0, width, height};
    gdi::ScopedBrush fill(CreateSolidBrush(background));
    // The whole picture is filled first, since the fitted panel may leave part of it uncovered.
    if (fill) FillRect(pictureDc.Get(), &all, fill.Get());
    const launcherlogic::Rect at = launcherlogic::FitSample(size.cx, size.cy, width, height);
    // A panel that fits at its own size is copied pixel for pixel; only another size goes through
    // the scaling below, and an empty fit leaves just the background.
    if (at.Width() == size.cx && at.Height() == size.cy) {
      BitBlt(pictureDc.Get(), at.left, at.top, size.cx, size.cy, panelDc.Get(), 0, 0, SRCCOPY);
    } else if (at.Width() > 0 && at.Height() > 0) {
      SetStretchBltMode(pictureDc.Get(), HALFTONE);
      // HALFTONE stretching needs the brush origin set again after the mode is chosen, or its
      // brush pattern can be misaligned.
      SetBrushOrgEx(pictureDc.Get(), 0, 0, nullptr);
      StretchBlt(pictureDc.Get(), at.left, at.top, at.Width(), at.Height(), panelDc.Get(), 0, 0,
                 size.cx, size.cy, SRCCOPY);
    }
    // GDI may still hold batched drawing; flushing it completes the pixels before the caller can
    // read them directly from the bitmap.
    GdiFlush();
  } catch (...) {
    // No caller will receive the picture now, so it is freed here before the exception goes on.
    DeleteObject(picture);
    throw;
  }
  return picture;
}
