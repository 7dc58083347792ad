/*
 * Ties the dialog's picture buttons to their artwork in two steps. A slot number picks a control
 * ID and a picture ID from two parallel arrays, and FindPicture turns the picture ID into a
 * resource path and a size in pixels. All of it is constant data, so a lookup needs no set-up.
 */
#include "res/button_pictures.h"

#include "catalogue/categories.h"
#include "res/dialog_template.h"
#include "res/resource.h"

// Ten buttons of their own, then the search and the info button of every row after the first.
static_assert(kButtonCount == 10 + 2 * (kCategoryCount - 1),
              "two picture buttons per category row");

// The order must match g_nButtonBitmapID: slot 10 pairs 1010 with IDB_SEARCH, slot 23 pairs 1040
// with IDB_INFO. A missing entry would still compile, leaving a zero in the last slot.
const int g_nButtonID[kButtonCount] = {
    IDC_FIND, 1008, IDC_SEARCH_ALL, IDC_SAVE_LIST, IDC_LOAD_LIST, IDC_SAVE_QUOTATION, 1038, IDOK,
    IDCANCEL, IDC_AUTO_PICK,
    // search buttons, every row after the first
    1010, 1012, 1016, 1020, 1022, 1024, 1026, 1028, 1030, 1032, 1034, 1036, 1035,
    // info buttons, every row after the first
    1040, 1041, 1042, 1043, 1045, 1046, 1047, 1065, 1075, 1067, 1068, 1070, 1069};

const int g_nButtonBitmapID[kButtonCount] = {
    IDB_FIND,   IDB_SEARCH, IDB_SEARCH_ALL, IDB_SAVE_LIST, IDB_LOAD,   IDB_QUOTATION,
    IDB_INFO,   IDB_OUTPUT, IDB_EXIT,       IDB_AUTO_PICK, IDB_SEARCH, IDB_SEARCH,
    IDB_SEARCH, IDB_SEARCH, IDB_SEARCH,     IDB_SEARCH,    IDB_SEARCH, IDB_SEARCH,
    IDB_SEARCH, IDB_SEARCH, IDB_SEARCH,     IDB_SEARCH,    IDB_SEARCH, IDB_INFO,
    IDB_INFO,   IDB_INFO,   IDB_INFO,       IDB_INFO,      IDB_INFO,   IDB_INFO,
    IDB_INFO,   IDB_INFO,   IDB_INFO,       IDB_INFO,      IDB_INFO,   IDB_INFO};

namespace {
// The background and the split panel take their size from the dialog's constants, so they follow
// when those change.
constexpr CPicture kPictures[] = {
    {IDB_LOAD, ":/art/button_load.svg", 99, 27},
    {IDB_OUTPUT, ":/art/button_output.svg", 99, 27},
    {IDB_INFO, ":/art/badge_info.svg", 41, 18},
    {IDB_FIND, ":/art/button_find.svg", 99, 27},
    {IDB_QUOTATION, ":/art/button_quotation.svg", 99, 27},
    {IDB_SEARCH_ALL, ":/art/button_search_all.svg", 183, 28},
    {IDB_SEARCH, ":/art/badge_search.svg", 41, 19},
    {IDB_SAVE_LIST, ":/art/button_save_list.svg", 99, 27},
    {IDB_EXIT, ":/art/button_exit.svg", 99, 27},
    {IDB_AUTO_PICK, ":/art/button_auto_pick.svg", 99, 27},
    {IDB_BACKGROUND, ":/art/background.svg", kBackgroundWidthPx, kClientHeightPx},
    {IDB_SPLIT_PANEL, ":/art/split_panel.svg", kBackgroundWidthPx, kClientHeightPx},
    {IDI_ABOUT, ":/art/icon_about.svg", 32, 32},
    {IDI_MAINFRAME, ":/art/icon_main.svg", 32, 32},
};
}  // namespace

// The first match wins. The pointer leads into a static table, so it stays valid and is not the
// caller's to free.
const CPicture* FindPicture(int id) {
  for (const CPicture& picture : kPictures)
    if (picture.id == id) return &picture;
  return nullptr;
}
