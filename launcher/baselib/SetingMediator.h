// The settings window's role towards its pages: owner of the settings copy they edit.
#pragma once

class CParm;

namespace baselib {

// Lifetime: the settings window that derives from this class owns the copy from construction to
// destruction; the pages only borrow it through GetParm.
class CSetingMediator {
 public:
  // Takes ownership of `parm` (a clone of the live settings; may be null).
  explicit CSetingMediator(CParm* parm = nullptr);
  virtual ~CSetingMediator();
  CSetingMediator(const CSetingMediator&) = delete;
  CSetingMediator& operator=(const CSetingMediator&) = delete;

  // A page changed the settings copy.
  virtual void Changed() = 0;
  // The settings copy the pages edit.
  CParm* GetParm() const { return m_parm; }

 protected:
  // Replaces the copy (the old one is deleted) and takes ownership of the new one.
  void SetParm(CParm* parm);

 private:
  CParm* m_parm;
};

}  // namespace baselib
