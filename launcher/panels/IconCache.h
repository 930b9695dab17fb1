// The top window's cache of button pictures: command and panel buttons that show the same icon
// (same source file, index, size and smoothing) share one loaded and converted picture.
#pragma once

#include <functional>
#include <string>

#include "ButtonPicture.h"
#include "IconCacheKey.h"

// Lifetime: a member of the top window. It keeps no picture alive: each picture is freed with the
// last button that draws it, so it never outlives the panels. Forget is called when the panels are
// rebuilt and when the settings are replaced; buttons built afterwards load their icons afresh
// (an icon file changed meanwhile shows its new picture). Plug-in icons and icons that change at
// run time do not go through it: they stay the button's own. Window thread only.
class CIconCache {
 public:
  using Loader = std::function<ButtonPictureRef()>;

  // The picture of `key`, shared with the buttons that hold it already; otherwise the one `load`
  // makes (null: nothing is kept).
  ButtonPictureRef Get(const launcherlogic::IconKey& key, const Loader& load) {
    return m_table.Get(key, load);
  }
  void Forget() { m_table.Forget(); }
  // The pictures that buttons hold now.
  std::size_t LiveCount() const { return m_table.LiveCount(); }

 private:
  launcherlogic::SharedPictureTable<launcherlogic::IconKey, CButtonPicture> m_table;
};

// The launcher's cache (the top window's), or null when there is no top window (a button built
// outside the launcher, such as in a test of the painters).
CIconCache* LauncherIconCache();

// The picture for a command or panel button: from the launcher's cache when there is one,
// otherwise made by `load` for this button alone.
ButtonPictureRef SharedButtonPicture(const launcherlogic::IconKey& key,
                                     const CIconCache::Loader& load);
