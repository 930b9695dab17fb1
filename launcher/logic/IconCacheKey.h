// What makes two buttons show the same picture, and the table that lets them share it: a picture
// lives as long as a button holds it, and the table only finds the pictures still held.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "ButtonFrame.h"

namespace launcherlogic {

// The icon of a command or panel button: its source text (the icon file, else the command's
// path, byte for byte as the node holds it), the icon index, the button's square side, the
// smoothing that side and the correction flags give, and the program's own icon that stands in
// when the file gives none. Buttons with equal keys draw the same pixels.
struct IconKey {
  std::string source;
  int index = 0;
  int size = 0;
  IconSmoothing smoothing = IconSmoothing::None;
  int fallbackResource = 0;

  bool operator<(const IconKey& other) const {
    return std::tie(source, index, size, smoothing, fallbackResource) <
           std::tie(other.source, other.index, other.size, other.smoothing, other.fallbackResource);
  }
  bool operator==(const IconKey& other) const { return !(*this < other) && !(other < *this); }
};

// The key of a button of square side `size` with the two correction flags: flags that do not
// change the picture at that side (every side from 32 to 40, shrink above 40, enlarge below 32)
// give the same key.
IconKey MakeIconKey(const std::string& source, int index, int size, bool shrink, bool enlarge,
                    int fallbackResource);

// Pictures shared by key. The table holds no picture itself: each holder keeps one reference,
// and a picture is freed, exactly once, when its last holder lets go. Forget empties the table
// (after a rebuild or a settings change nothing made before is handed out again); pictures still
// held stay valid for their holders.
template <typename Key, typename Picture>
class SharedPictureTable {
 public:
  using Ref = std::shared_ptr<Picture>;

  // The picture of `key` while someone holds it; otherwise make() makes it (null: nothing is
  // kept, and the next call tries again).
  template <typename Make>
  Ref Get(const Key& key, Make make) {
    auto found = m_entries.find(key);
    if (found != m_entries.end()) {
      if (Ref held = found->second.lock()) return held;
      m_entries.erase(found);
    }
    Ref made = make();
    if (!made) return made;
    if (m_entries.size() >= m_sweepAt) Sweep();
    m_entries.emplace(key, made);
    return made;
  }

  void Forget() {
    m_entries.clear();
    m_sweepAt = kFirstSweep;
  }

  // The pictures the table would hand out now.
  std::size_t LiveCount() const {
    std::size_t live = 0;
    for (const auto& entry : m_entries) {
      if (!entry.second.expired()) ++live;
    }
    return live;
  }

 private:
  static constexpr std::size_t kFirstSweep = 64;

  // Drops the entries whose pictures are gone; the next sweep waits until the table has doubled.
  void Sweep() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
      it = it->second.expired() ? m_entries.erase(it) : std::next(it);
    }
    m_sweepAt = m_entries.size() * 2 < kFirstSweep ? kFirstSweep : m_entries.size() * 2;
  }

  std::map<Key, std::weak_ptr<Picture>> m_entries;
  std::size_t m_sweepAt = kFirstSweep;
};

}  // namespace launcherlogic
