// A plug-in button node of the command tree: which plug-in serves it and its two setting strings.
#pragma once

#include "CmdNode.h"
#include "LeafTexts.h"
#include "NodeError.h"

#include <string>

namespace cmdlib {

// Lifetime: a leaf; owned by the directory it was pushed into, or by whoever made it.
class CCmdPlugin : public CCmdNode {
 public:
  // value: the plug-in's registered name; size and uno decimal. All texts are copied.
  CCmdPlugin(const char* name, const char* value, const char* option, const char* work,
             const char* size, const char* uno);
  CCmdPlugin(const CCmdPlugin& other);
  ~CCmdPlugin() override;

  // A plug-in button has no children: the tree operations refuse with a box (the same texts as
  // a command's) and go on. Defined here so that the box names this header.
  void PushCNode(CCmdNode*) override { ReportNodeError(__FILE__, "CCmdElem::PushCNode ID Error"); }
  int Size() const override {
    ReportNodeError(__FILE__, "CCmdElem::Size() ID Error");
    return 0;
  }
  CCmdNode* GetCNode(int) const override {
    ReportNodeError(__FILE__, "CCmdElem::GetCNode ID Error");
    return nullptr;
  }

  int GetType() const override;
  const char* GetParmString(int id) const override;
  int GetParmInt(int id) const override;
  void SetParmString(int id, const char* text) override;
  void SetParmInt(int id, int value) override;
  CCmdNode* Clone() const override;

 private:
  LeafTexts m_texts;
  // Kept in memory only; its text form is always empty, so the data file does not keep it.
  int m_size;
  int m_uno;
};

}  // namespace cmdlib
