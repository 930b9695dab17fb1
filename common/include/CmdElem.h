// A command node of the command tree: a file, folder, shortcut or web address to run.
#pragma once

#include "CmdNode.h"
#include "LeafTexts.h"
#include "NodeError.h"

#include <string>

namespace cmdlib {

// Lifetime: a leaf; owned by the directory it was pushed into, or by whoever made it.
class CCmdElem : public CCmdNode {
 public:
  // Texts as the data file holds them: size "Min"/"Max" (anything else is Normal), icon decimal.
  // All texts are copied.
  CCmdElem(const char* name, const char* value, const char* option, const char* work,
           const char* size, const char* icon, const char* iconFile);
  CCmdElem(const CCmdElem& other);
  ~CCmdElem() override;

  // A command has no children: the three tree operations refuse with a box and go on. They are
  // defined here so that the box names this header, where the refusal lives.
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
  std::string m_iconFile;
  int m_size;
  int m_icon;
};

}  // namespace cmdlib
