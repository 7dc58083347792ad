#include "window/qt/tab_order.h"

#include <algorithm>

#include "catalogue/categories.h"
#include "res/dialog_template.h"
#include "res/resource.h"

std::vector<int> MainWindowTabOrder() {
  std::vector<int> order;
  for (int c = 0; c < kCategoryCount; ++c)
    order.insert(order.end(), {g_searchButtonID[c], g_iOptionComboID[c], g_iProductComboID[c],
                               g_infoButtonID[c]});
  // Below the rows, then the column on the right from top to bottom, the exit button last.
  // The vendor list and "나눠 사기" share one place: Tab passes the one that is shown.
  order.insert(order.end(), {IDC_SORT_COMBO,
                             IDC_SEARCH_ALL,
                             IDC_SPLIT_SWITCH,
                             IDC_VENDOR_LIST,
                             IDC_SPLIT_LIST,
                             IDC_SPLIT_SUMMARY,
                             IDC_DELIVERY_FEE,
                             IDC_FREE_DELIVERY,
                             IDC_SPLIT_OPTION,
                             IDC_AUTO_VENDOR,
                             IDOK,
                             IDC_VENDOR_OPTION,
                             IDC_SAVE_QUOTATION,
                             IDC_REPORT_DATE,
                             IDC_AUTO_PICK,
                             IDC_SAVE_LIST,
                             IDC_LOAD_LIST,
                             IDC_KEYWORD,
                             IDC_FIND_CATEGORY,
                             IDC_FIND,
                             IDCANCEL});
  // A control not named above follows in template order.
  const std::vector<int> top = {IDC_TOTAL, IDC_PRODUCT_INFO};
  for (const CControlTemplate& control : MainDialogTemplate().controls)
    if (control.kind != EControlKind::ProgressBar &&
        std::find(order.begin(), order.end(), control.id) == order.end() &&
        std::find(top.begin(), top.end(), control.id) == top.end())
      order.push_back(control.id);
  order.insert(order.end(), top.begin(), top.end());
  return order;
}
