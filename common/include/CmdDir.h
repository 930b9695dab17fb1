// A panel node of the command tree: holds child nodes and the panel's own settings.
#pragma once

#include "CmdNode.h"

#include <string>

namespace cmdlib {

// Lifetime: owns its children and deletes every non-null one, in order, in its destructor.
// The child array is a plain malloc'd array of pointers grown by realloc (15, 20, 25, ...
// entries); running out of memory for it is a programming-error box that ends the program with
// exit code 1, as the other node id errors do.
class CCmdDir : public CCmdNode {
 public:
  // All texts as the data file holds them: direction "Auto"/"Up"/"Down"/"Right"/"Left",
  // icon and positions decimal (at most six characters read; empty positions = -1),
  // hideLink "Standalone" (anything else is linked). All texts are copied.
  CCmdDir(const char* name, const char* direction, const char* icon, const char* iconFile,
          const char* posX, const char* posY, const char* hideLink);
  // Deep copy; a null child of `other` is skipped.
  CCmdDir(const CCmdDir& other);
  ~CCmdDir() override;

  void PushCNode(CCmdNode* child) override;
  int Size() const override;
  CCmdNode* GetCNode(int i) const override;
  int GetType() const override;
  const char* GetParmString(int id) const override;
  int GetParmInt(int id) const override;
  void SetParmString(int id, const char* text) override;
  void SetParmInt(int id, int value) override;
  CCmdNode* Clone() const override;

  // Number of entries of the child array (never shrinks).
  int Capacity() const { return m_capacity; }

 private:
  static constexpr int kFirstCapacity = 15;
  static constexpr int kGrowth = 5;

  void AllocateChildren();

  CCmdNode** m_children;
  int m_capacity;
  int m_count;
  int m_direction;
  int m_icon;
  int m_posX;
  int m_posY;
  int m_hideLink;
  std::string m_iconFile;
};

}  // namespace cmdlib
