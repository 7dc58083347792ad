/*
 * Builds one category's product list by calling the function that stands at the category's index
 * in a table.
 */
#include "site/bundled_products.h"

#include <iterator>

#include "catalogue/categories.h"

std::vector<CBundledProduct> BundledProducts(int category) {
  using AddProducts = void (*)(CBundledProductList&);
  // Entries stand in category number order; the assertion below checks their count, not their
  // order.
  static const AddProducts add[] = {
      AddCpuProducts,     AddMainboardProducts, AddGraphicsProducts, AddMemoryProducts,
      AddCaseProducts,    AddPowerProducts,     AddCrtProducts,      AddDiskProducts,
      AddOpticalProducts, AddSoundProducts,     AddSpeakerProducts,  AddKeyboardProducts,
      AddMouseProducts,   AddLcdProducts,
  };
  static_assert(std::size(add) == kCategoryCount, "the bundled site's products of every category");
  CBundledProductList list;
  // A category out of range yields an empty list.
  if (category >= 0 && category < kCategoryCount) add[category](list);
  return list.Products();
}
