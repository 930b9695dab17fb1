// Abstract node of the command tree: a name, a directory flag and ten virtual operations.
#pragma once

#include "CmdConst.h"

namespace cmdlib {

// Lifetime: a node is deleted through its virtual destructor by whoever owns it; a CCmdDir owns
// its children. Nodes are used on one thread only.
//
// The layout is a contract with plug-ins that walk the launcher's live tree in its process: the
// pointer to the table of virtual operations first, then the name pointer (offset 4 on i686, 8 on
// x86_64), then the directory flag as a 32-bit int (offset 8 / 16). Those plug-ins call Size,
// GetCNode, GetType, GetParmString and GetParmInt through the table and read the name and the
// flag in place. Never add a virtual operation before Clone, a field before the flag, or change
// an operation's order; CmdNode.cpp checks the offsets at compile time for both architectures.
class CCmdNode {
 public:
  CCmdNode();
  virtual ~CCmdNode();

  CCmdNode& operator=(const CCmdNode&) = delete;

  // Appends `child` and takes ownership (directories only; a leaf refuses and does not take it).
  virtual void PushCNode(CCmdNode* child) = 0;
  // Number of children (directories only).
  virtual int Size() const = 0;
  // Child i, or null outside 0..Size()-1; the directory keeps ownership.
  virtual CCmdNode* GetCNode(int i) const = 0;
  // One of the CMDTYPE_* codes.
  virtual int GetType() const;
  // Text of parameter `id`, owned by the node: valid until that parameter is set again or the
  // node is deleted.
  virtual const char* GetParmString(int id) const = 0;
  virtual int GetParmInt(int id) const = 0;
  virtual void SetParmString(int id, const char* text) = 0;
  virtual void SetParmInt(int id, int value) = 0;
  // A deep copy owned by the caller.
  virtual CCmdNode* Clone() const = 0;

  // The name text, owned by the node; null only while no name was ever set.
  const char* GetName() const { return m_name; }
  // Replaces the name by a heap copy of `name` (null clears it).
  void SetName(const char* name);
  int IsDir() const { return m_dirFlag; }
  void SetDirFlag(int flag) { m_dirFlag = flag; }

 protected:
  // Copies the name; the directory flag is set by the derived class.
  CCmdNode(const CCmdNode& other);

 private:
  struct LayoutCheck;

  char* m_name;
  int m_dirFlag;
};

}  // namespace cmdlib
