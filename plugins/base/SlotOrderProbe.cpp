// Compiled by the build only to dump the table of virtual operations of a class that overrides
// every ITvPlugin operation and adds none; CheckSlotOrder.cmake checks the order of that table.
#include "ITvPlugin.h"

class SlotOrderProbe final : public ITvPlugin {
 public:
  ~SlotOrderProbe() override;
  void Init(HINSTANCE module, const PluginInitBlock* block) override;
  void Release() override;
  void Draw(HDC dc) override;
  int Execute() override;
  int Reserved() override;
  const char* GetIconName(int state) override;
  int Configure() override;
  int GetString(int id, char* buffer, int size) override;
  void OnTick() override;
  int Query(int code) override;
  int GetTipText(char* buffer, int size) override;
};
