// The set-up wizard: welcome, design and import pages, and what Finish does.
#include "SetupWizard.h"

#include "Archive.h"
#include "CmdDir.h"
#include "CmdElem.h"
#include "ConvCmdToAllStartMenu.h"
#include "ConvCmdToDesktop.h"
#include "ConvCmdToStartMenu.h"
#include "DesignPreset.h"
#include "ExecCmd.h"
#include "FolderWalk.h"
#include "ModuleHelpers.h"
#include "Parm.h"
#include "resource.h"

SetupWizard::SetupWizard(HINSTANCE instance)
    : m_welcome(new WelcomePage(instance)),
      m_design(new DesignPage(instance)),
      m_import(new ImportPage(instance)),
      m_pages{m_welcome->CreatePage(), m_design->CreatePage(), m_import->CreatePage()},
      m_header(),
      m_pagesHandedOver(false) {
  m_header.dwSize = sizeof m_header;
  m_header.dwFlags = PSH_WIZARD97 | PSH_WATERMARK | PSH_HEADER;
  m_header.hwndParent = nullptr;
  m_header.hInstance = instance;
  m_header.pszCaption = "初期設定";
  m_header.nPages = kPageCount;
  m_header.nStartPage = 0;
  m_header.phpage = m_pages;
  m_header.pszbmWatermark = MAKEINTRESOURCEA(IDB_WATERMARK);
  m_header.pszbmHeader = MAKEINTRESOURCEA(IDB_HEADER);
}

SetupWizard::~SetupWizard() {
  if (m_pagesHandedOver) return;
  for (HPROPSHEETPAGE page : m_pages) {
    if (page != nullptr) DestroyPropertySheetPage(page);
  }
}

bool SetupWizard::PagesMade() const {
  for (HPROPSHEETPAGE page : m_pages) {
    if (page == nullptr) return false;
  }
  return true;
}

void SetupWizard::Run() {
  // Without all three pages the wizard cannot be shown in a sound state: end as after Cancel.
  if (PagesMade()) {
    m_pagesHandedOver = true;
    INT_PTR result = PropertySheetA(&m_header);
    // The pages' dialogs are gone by now, so their selections have been read.
    if (result != -1 && m_import->IsFinished()) {
      ApplyDesign(m_design->GetSelection());
      // A launcher started without its data file would only hand straight back to the wizard.
      if (ImportCommandList(m_import->GetSelection())) {
        StartLauncher();
      } else {
        ReportWriteFailure();
      }
    }
  }
  PostQuitMessage(0);
}

void SetupWizard::ApplyDesign(int preset) {
  // Loaded first, so every setting the preset does not name keeps its value; the name of the
  // data file (IDS_SCOMDFILE) is among them.
  CParm parm;
  parm.Load();
  ApplyDesignPreset(parm, preset, GetModuleDir());
  parm.Save();
}

bool SetupWizard::ImportCommandList(int importer) {
  std::unique_ptr<ConvCmdBase> converter;
  switch (importer) {
    case 1:
      converter.reset(new ConvCmdToStartMenu());
      break;
    case 2:
      converter.reset(new ConvCmdToAllStartMenu());
      break;
    default:
      converter.reset(new ConvCmdToDesktop());
      break;
  }
  cmdlib::CCmdDir* root = converter->Convert();
  // An importer that could not even find its folder still leaves the launcher a valid, empty
  // list to start with.
  std::unique_ptr<cmdlib::CCmdDir> emptyRoot;
  if (root == nullptr) {
    emptyRoot.reset(seting::FolderWalk::NewRoot());
    root = emptyRoot.get();
  }
  const std::string folder = GetModuleDir();
  if (folder.empty()) return false;
  CArchive archive;
  return archive.TryWrite(root, folder + kDataFileName);
}

void SetupWizard::ReportWriteFailure() {
  std::string text = "コマンド・リストを書き込めませんでした。\r\n" + GetModuleDir() +
                     kDataFileName +
                     "\r\n\r\nフォルダに書き込めるか確かめてから、もう一度お試し下さい。";
  MessageBoxA(nullptr, text.c_str(), "SetupWizard", MB_OK | MB_ICONINFORMATION);
}

void SetupWizard::StartLauncher() {
  std::string path = GetModuleDir() + kLauncherFileName;
  cmdlib::CCmdElem node("Tavrin", path.c_str(), "", "", "NORMAL", "0", "");
  toollib::CExecCmd exec;
  exec.Exec(&node, nullptr);
}
