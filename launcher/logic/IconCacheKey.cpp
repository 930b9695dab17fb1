// The key under which button pictures are shared.
#include "IconCacheKey.h"

namespace launcherlogic {

IconKey MakeIconKey(const std::string& source, int index, int size, bool shrink, bool enlarge,
                    int fallbackResource) {
  IconKey key;
  key.source = source;
  key.index = index;
  key.size = size;
  key.smoothing = ChooseIconSmoothing(size, shrink, enlarge);
  key.fallbackResource = fallbackResource;
  return key;
}

}  // namespace launcherlogic
