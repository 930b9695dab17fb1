// The caption plug-in's instance for a caption strip (see AttachCaptionPlugin.h).
#include "AttachCaptionPlugin.h"

#include <string>

#include "App.h"
#include "CaptionPluginRect.h"
#include "Parm.h"
#include "ParmId.h"
#include "PluginConst.h"
#include "PluginInitBlock.h"
#include "PluginInstance.h"
#include "PluginList.h"

namespace {

// Only the low 24 bits are kept, so a stored -1 (0xFFFFFFFF) reaches the plug-in as 0xFFFFFF,
// white.
COLORREF ColorSetting(const CParm& settings, int id) {
  return static_cast<COLORREF>(settings.GetParmInt(id)) & 0xFFFFFF;
}

}  // namespace

CPluginInstance* AttachCaptionPlugin(HWND window, const CParm& settings, int direction,
                                     int captionSize, int cell, pluginlib::CPluginList* registry) {
  const std::string name = settings.GetParmString(IDS_SCAPTIONPLUGIN);
  if (name.empty()) return nullptr;
  // An explicit registry wins; without one the launcher's is used, and while no App object exists
  // the answer is null.
  if (!registry) registry = g_App ? g_App->GetPluginList() : nullptr;
  if (!registry) return nullptr;
  CPluginInstance* instance = registry->CreatePlugin(name);
  if (!instance) return nullptr;

  // Zeroing leaves UNo 0 and both Option and Work null, since a caption has no node to take them
  // from.
  PluginInitBlock block = {};
  block.hWnd = window;
  block.Index = PLUGIN_INDEX_CAPTION;
  block.Direction = direction;
  block.ButtonColor = ColorSetting(settings, IDS_SCOLORCHG1);
  block.PanelColor = ColorSetting(settings, IDS_SPANELCOLOR);
  block.ColorKey = ColorSetting(settings, IDS_SCOLORKEY);
  const launcherlogic::Rect strip = launcherlogic::CaptionPluginRect(
      direction, captionSize, cell, settings.GetParmInt(IDS_SPANELEDGE1),
      settings.GetParmInt(IDS_SPANELEDGE2));
  block.Rect = RECT{strip.left, strip.top, strip.right, strip.bottom};

  // The scope must be open before the plug-in's code runs and lasts until return. A non-null
  // answer does not prove that the plug-in made its object: the wrapper is returned either way.
  App::CallScope busy;
  instance->CreateInstance(&block);
  return instance;
}
