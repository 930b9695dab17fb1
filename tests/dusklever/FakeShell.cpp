// A recording stand-in for the shell's application object (see FakeShell.h).
#include "FakeShell.h"

#include <new>

namespace fakeshell {

namespace {

// Shared by the factory and the objects it makes: Reset picks the mode, CoCreateInstance reads it
// and notes its arguments, and Shell adds its references, queries and shutdown calls. Nothing is
// locked, so the counts hold only for use from one thread.
Record g_record;
Mode g_mode = Mode::kShellObject;

const IID kShellDispatch = {
    0xD8F015C0, 0xC278, 0x11CE, {0xA4, 0x9E, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// The shell object: counts its references in the record and its ShutdownWindows calls; every
// other operation answers E_NOTIMPL.
class Shell final : public IShellDispatch {
 public:
  // The flag is fixed when the object is made, so a later Reset does not change what an existing
  // object offers.
  explicit Shell(bool offersDispatch) : m_offersDispatch(offersDispatch) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(iid, IID_IUnknown)) {
      g_record.interfacesAsked += "IUnknown;";
    } else if (IsEqualIID(iid, kShellDispatch) || IsEqualIID(iid, IID_IDispatch)) {
      g_record.interfacesAsked += IsEqualIID(iid, IID_IDispatch) ? "IDispatch;" : "IShellDispatch;";
      // The name is recorded before the refusal, so a refused query still shows in the record.
      // IUnknown is answered either way: a creation asking for it succeeds and the failure comes
      // at the next query.
      if (!m_offersDispatch) return E_NOINTERFACE;
    } else {
      g_record.interfacesAsked += "other;";
      return E_NOINTERFACE;
    }
    *object = static_cast<IShellDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    ++g_record.liveReferences;
    return static_cast<ULONG>(++m_references);
  }
  ULONG STDMETHODCALLTYPE Release() override {
    --g_record.liveReferences;
    // The count is kept in a local because the member is gone after the delete.
    const long left = --m_references;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  // A shutdown asked for by dispatch ID ends here uncounted; only a direct ShutdownWindows call
  // raises shutdownCalls.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NameSpace(VARIANT, Folder**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BrowseForFolder(LONG, BSTR, LONG, VARIANT, Folder**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Windows(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Open(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Explore(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MinimizeAll() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UndoMinimizeALL() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FileRun() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CascadeWindows() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TileVertically() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TileHorizontally() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShutdownWindows() override {
    ++g_record.shutdownCalls;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Suspend() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EjectPC() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTime() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TrayProperties() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Help() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FindFiles() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FindComputer() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RefreshMenu() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ControlPanelItem(BSTR) override { return E_NOTIMPL; }

 private:
  // Private, so an object can end only through its last Release.
  ~Shell() = default;

  bool m_offersDispatch;
  long m_references = 0;
};

}  // namespace

void Reset(Mode mode) {
  // Objects from before should be released first: a later Release would be taken off the new
  // record's liveReferences.
  g_record = Record();
  g_mode = mode;
}

// The live record, not a copy: a reference kept by the caller sees later calls and is cleared by
// Reset.
Record& Recorded() {
  return g_record;
}

HRESULT WINAPI CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid,
                                LPVOID* object) {
  // Counted before any check, so failed creations are recorded too.
  ++g_record.creations;
  g_record.clsid = clsid;
  g_record.aggregated = outer != nullptr;
  g_record.context = context;
  g_record.iid = iid;
  if (!object) return E_POINTER;
  *object = nullptr;
  // No object is built here, so liveReferences stays as it was.
  if (g_mode == Mode::kClassMissing) return REGDB_E_CLASSNOTREG;
  Shell* shell = new (std::nothrow) Shell(g_mode == Mode::kShellObject);
  if (!shell) return E_OUTOFMEMORY;
  // A temporary reference held across the query. On success the count goes 1, 2, then 1 after the
  // Release, and that one belongs to the caller; on refusal it goes from 1 to 0 and the Release
  // deletes the object.
  shell->AddRef();
  const HRESULT result = shell->QueryInterface(iid, object);
  shell->Release();
  return result;
}

}  // namespace fakeshell
