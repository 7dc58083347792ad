/*
 * Turns a control's ID into the Korean text that names it and into its tooltip. AccessibleName
 * tries the fixed table first and leaves what it lacks to RowName, which searches the ID arrays of
 * the category rows and composes a name; ControlToolTip stands apart and knows just a few
 * controls. An ID that matches nothing ends as a null QString.
 */
#include "window/qt/accessible_names.h"

#include "catalogue/categories.h"
#include "window/qt/qt_widgets.h"
#include "res/resource.h"

namespace {

// The controls outside the category rows.
struct CNamedControl {
  int id;
  const char* name;  // UTF-8
};
constexpr CNamedControl kNames[] = {
    {IDOK, "업체 출력"},
    {IDCANCEL, "나가기"},
    {IDC_SAVE_LIST, "목록 저장"},
    {IDC_LOAD_LIST, "목록 불러오기"},
    {IDC_SAVE_QUOTATION, "견적서 저장"},
    {IDC_FIND, "제품 찾기"},
    {IDC_VENDOR_LIST, "회사 정보 표시"},
    {IDC_PRODUCT_INFO, "제품 정보"},
    {IDC_SORT_COMBO, "정렬 방법"},
    {IDC_PROGRESS, "진행 상황"},
    {IDC_SEARCH_ALL, "전체 검색"},
    {IDC_KEYWORD, "찾을 제품 이름"},
    {IDC_FIND_CATEGORY, "찾을 분류"},
    {IDC_TOTAL, "합산 가격"},
    {IDC_REPORT_DATE, "견적서 날짜"},
    {IDC_VENDOR_OPTION, "견적서에 업체 추가"},
    {IDC_AUTO_VENDOR, "자동으로 업체 출력"},
    {IDC_FIT_ONLY, "맞는 제품만 나열"},
    {IDC_SPLIT_LIST, "나눠 사기"},
    {IDC_SPLIT_SUMMARY, "나눠 사기 합계"},
    {IDC_DELIVERY_FEE, "업체별 배송비 (원)"},
    {IDC_FREE_DELIVERY, "무료 배송 금액 (원 이상, 비우면 없음)"},
    {IDC_SPLIT_OPTION, "견적서에 나눠 사기 추가"},
    {IDC_AUTO_PICK, "자동 견적"},
    {IDC_SPLIT_SWITCH, "나눠 사기 보기"},
};

// A category row's control: the category's name and the control's role in the row.
QString RowName(int controlId) {
  struct CRowRole {
    // Indexed by category, so the position of a matching ID is also the category to name.
    const std::array<int, kCategoryCount>& ids;  // the row controls of this role
    const char* role;
  };
  static const CRowRole kRoles[] = {
      {g_iOptionComboID, "검색 조건"},
      {g_searchButtonID, "검색"},
      {g_iProductComboID, "제품 목록"},
      {g_infoButtonID, "정보"},
  };
  // With controlId equal to g_searchButtonID[2], c stops at 2 and the result is CategoryName(2), a
  // space and "검색". The category name is CP949 and the role UTF-8, so each is decoded on its own
  // before they are joined.
  for (const CRowRole& row : kRoles)
    for (int c = 0; c < kCategoryCount; ++c)
      if (row.ids[c] == controlId)
        return QStringFromCp949(CategoryName(c)) + u' ' + QString::fromUtf8(row.role);
  return {};
}

}  // namespace

QString AccessibleName(int controlId) {
  for (const CNamedControl& control : kNames)
    if (control.id == controlId) return QString::fromUtf8(control.name);
  return RowName(controlId);
}

QString ControlToolTip(int controlId) {
  if (controlId == IDC_FIT_ONLY)
    return QString::fromUtf8(
        "다른 줄에서 고른 부품과 맞지 않는 제품을 목록에서 뺍니다.\n"
        "고른 부품이 바뀌면 목록도 바로 다시 추립니다. 주의 표시만 있는 제품은 남습니다.");
  if (controlId == IDC_SPLIT_SWITCH)
    return QString::fromUtf8(
        "업체 목록 자리에 나눠 사기를 보여 줍니다: 모든 부품을 파는 업체가 없을 때\n"
        "배송비까지 더해 가장 싸게 여러 곳에서 나눠 사는 방법입니다.");
  if (controlId == IDC_AUTO_PICK)
    return QString::fromUtf8(
        "고르지 않은 줄을 서로 맞는 제품 가운데 합계가 가장 싼 것으로 채웁니다.\n"
        "이미 고른 제품은 그대로 두고, 그 제품에 맞는 것만 고릅니다.\n"
        "제품 목록의 오른쪽 버튼 메뉴에서 줄을 자동 견적에서 뺄 수 있습니다.");
  return {};
}
