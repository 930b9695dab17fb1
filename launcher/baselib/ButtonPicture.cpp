// A button's icon with its smoothed picture, shared by the buttons that show it.
#include "ButtonPicture.h"

#include <new>

#include "ButtonFrame.h"

// A null icon is never owned. Each early return leaves m_smoothed null, the sign to draw the plain
// icon.
CButtonPicture::CButtonPicture(HICON icon, bool owned, int sourceSize, int size, bool shrink,
                               bool enlarge)
    : m_icon(icon), m_owned(icon != nullptr && owned) {
  if (!icon) return;
  const launcherlogic::IconSmoothing smoothing =
      launcherlogic::ChooseIconSmoothing(size, shrink, enlarge);
  if (smoothing == launcherlogic::IconSmoothing::None) return;
  const int target = launcherlogic::IconTargetSize(size);
  // A failed allocation gives null here; an exception leaving the constructor would skip the
  // destructor and leak an owned icon.
  std::unique_ptr<CTransIconToBmp> smoothed(new (std::nothrow) CTransIconToBmp);
  if (!smoothed) return;
  const bool made = smoothing == launcherlogic::IconSmoothing::Shrink
                        ? smoothed->Shrink(sourceSize, sourceSize, target, target, icon)
                        : smoothed->Enlarge(sourceSize, sourceSize, target, target, icon);
  // Kept only on success, so a non-null picture is one that was converted.
  if (made) m_smoothed = std::move(smoothed);
}

CButtonPicture::~CButtonPicture() {
  if (m_icon && m_owned) DestroyIcon(m_icon);
}
