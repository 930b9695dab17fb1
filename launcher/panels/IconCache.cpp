// Reaching the top window's icon cache from the buttons.
#include "IconCache.h"

#include "App.h"
#include "TopWnd.h"

CIconCache* LauncherIconCache() {
  return g_TopWnd ? &g_TopWnd->GetIconCache() : nullptr;
}

ButtonPictureRef SharedButtonPicture(const launcherlogic::IconKey& key,
                                     const CIconCache::Loader& load) {
  if (CIconCache* cache = LauncherIconCache()) return cache->Get(key, load);
  return load();
}
