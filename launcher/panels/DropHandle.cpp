// Checking the shell's handle of dropped files.
#include "DropHandle.h"

#include "DropBlock.h"

// A size of 0 rejects the handle before it is locked; the lock is released whether or not the list
// is sound.
bool IsSoundDrop(HDROP drop) {
  const SIZE_T size = GlobalSize(drop);
  if (size == 0) return false;
  const void* block = GlobalLock(drop);
  if (!block) return false;
  const bool sound =
      launcherlogic::DropBlockIsSound(static_cast<const unsigned char*>(block), size);
  GlobalUnlock(drop);
  return sound;
}
