#include "site/site_drafts.h"

std::vector<CDraft> CategoryDrafts(int category) {
  using AddDrafts = void (*)(CDraftList&);
  static const AddDrafts add[] = {
      AddCpuDrafts,   AddMainboardDrafts, AddGraphicsDrafts, AddMemoryDrafts, AddCaseDrafts,
      AddPowerDrafts, AddCrtDrafts,       AddDiskDrafts,     AddOpticalDrafts, AddSoundDrafts,
      AddSpeakerDrafts, AddKeyboardDrafts, AddMouseDrafts,   AddLcdDrafts,
  };
  CDraftList list;
  if (category >= 0 && category < static_cast<int>(sizeof add / sizeof add[0])) add[category](list);
  return list.Drafts();
}
