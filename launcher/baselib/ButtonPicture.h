// What a button draws for its icon: the icon and, where the correction settings ask for one, its
// smoothed picture. Command and panel buttons that show the same icon share one (IconCache.h).
#pragma once

#include <windows.h>

#include <memory>

#include "TransIconToBmp.h"

// Lifetime: held through a shared pointer by every button that draws it (and, without keeping it
// alive, by the top window's icon cache); freed when the last button lets go. An owned icon is
// destroyed then; a shared resource icon (LR_SHARED) never is. Window thread only.
class CButtonPicture {
 public:
  // Takes the icon (owned or shared) and makes its smoothed picture for a button of square side
  // `size` when the correction flags ask for one; a smoothing that fails leaves the plain icon.
  CButtonPicture(HICON icon, bool owned, int sourceSize, int size, bool shrink, bool enlarge);
  ~CButtonPicture();
  CButtonPicture(const CButtonPicture&) = delete;
  CButtonPicture& operator=(const CButtonPicture&) = delete;

  HICON GetIcon() const { return m_icon; }
  // The smoothed picture, or null when the icon itself is drawn.
  const CTransIconToBmp* GetSmoothed() const { return m_smoothed.get(); }
  // From now on the icon is the caller's: this picture will not destroy it.
  void HandOverIcon() { m_owned = false; }
  bool OwnsIcon() const { return m_owned; }

 private:
  HICON m_icon;
  bool m_owned;
  std::unique_ptr<CTransIconToBmp> m_smoothed;
};

using ButtonPictureRef = std::shared_ptr<CButtonPicture>;
