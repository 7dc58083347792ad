/*
 * Looks up a category's draft-adding function by its index and returns a copy of what that
 * function collected.
 */
#include "site/site_drafts.h"

#include <iterator>

#include "catalogue/categories.h"

std::vector<CDraft> CategoryDrafts(int category) {
  using AddDrafts = void (*)(CDraftList&);
  static const AddDrafts add[] = {
      AddCpuDrafts,   AddMainboardDrafts, AddGraphicsDrafts, AddMemoryDrafts, AddCaseDrafts,
      AddPowerDrafts, AddCrtDrafts,       AddDiskDrafts,     AddOpticalDrafts, AddSoundDrafts,
      AddSpeakerDrafts, AddKeyboardDrafts, AddMouseDrafts,   AddLcdDrafts,
  };
  static_assert(std::size(add) == kCategoryCount, "the bundled site's drafts of every category");
  CDraftList list;
  // An index outside the table runs nothing and yields an empty vector.
  if (category >= 0 && category < kCategoryCount) add[category](list);
  return list.Drafts();
}
