// The creation block a plug-in object receives from its creator (TvPlugin_CreateInstance, Init).
#pragma once

#include <windows.h>

#include <cstddef>
#include <type_traits>

#include "PluginConst.h"

// Filled by the creator after zeroing all of it (`PluginInitBlock block = {};`). The block and the
// texts it points to live only during the creation call: a plug-in copies what it keeps.
//
// The layout is a contract with every plug-in library. On i686, the target the libraries are
// built for, it is thirteen 32-bit little-endian words, 52 bytes. On x86_64 the window handle and
// the two text pointers are 8 bytes wide and the block is 64 bytes (offsets below), still without
// padding. Never reorder, resize or add a field.
struct PluginInitBlock {
  HWND hWnd;             // window the plug-in sends its messages to
  int Index;             // button index, PLUGIN_INDEX_CAPTION, PLUGIN_INDEX_CONFIGURE, or 0
  RECT Rect;             // the plug-in's area in hWnd's client coordinates
  int UNo;               // the node's instance number: the key of the plug-in's own per-button data
  const char* Option;    // the node's Option text; null for a caption
  const char* Work;      // the node's Work text; null for a caption
  int Direction;         // caption only: the panel's layout direction (DIRECTION_AUTO..LEFT)
  COLORREF ButtonColor;  // the button colour
  COLORREF PanelColor;   // caption only: the panel colour
  COLORREF ColorKey;     // caption only: the transparent colour key
};

static_assert(std::is_standard_layout<PluginInitBlock>::value &&
                  std::is_trivially_copyable<PluginInitBlock>::value,
              "the block is plain data shared with plug-ins");
static_assert(sizeof(int) == 4 && sizeof(LONG) == 4 && sizeof(COLORREF) == 4,
              "the block's numbers are 32-bit words");
static_assert(offsetof(PluginInitBlock, hWnd) == 0, "hWnd first");

#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(PluginInitBlock) == 52, "i686: 52 bytes, thirteen 32-bit words");
static_assert(offsetof(PluginInitBlock, Index) == 4 && offsetof(PluginInitBlock, Rect) == 8 &&
                  offsetof(PluginInitBlock, UNo) == 24 && offsetof(PluginInitBlock, Option) == 28 &&
                  offsetof(PluginInitBlock, Work) == 32 &&
                  offsetof(PluginInitBlock, Direction) == 36 &&
                  offsetof(PluginInitBlock, ButtonColor) == 40 &&
                  offsetof(PluginInitBlock, PanelColor) == 44 &&
                  offsetof(PluginInitBlock, ColorKey) == 48,
              "i686 field offsets");
#elif defined(__x86_64__) || defined(_M_X64)
static_assert(sizeof(PluginInitBlock) == 64, "x86_64: 64 bytes");
static_assert(offsetof(PluginInitBlock, Index) == 8 && offsetof(PluginInitBlock, Rect) == 12 &&
                  offsetof(PluginInitBlock, UNo) == 28 && offsetof(PluginInitBlock, Option) == 32 &&
                  offsetof(PluginInitBlock, Work) == 40 &&
                  offsetof(PluginInitBlock, Direction) == 48 &&
                  offsetof(PluginInitBlock, ButtonColor) == 52 &&
                  offsetof(PluginInitBlock, PanelColor) == 56 &&
                  offsetof(PluginInitBlock, ColorKey) == 60,
              "x86_64 field offsets");
#else
#error "PluginInitBlock: unknown architecture; add its layout check"
#endif
