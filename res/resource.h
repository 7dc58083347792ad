// Control and command IDs of the main dialog (template 102) and the about box (template 100).
#pragma once

constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_PRICEQUOTE_DIALOG = 102;
constexpr int IDR_MAINFRAME = 128;  // icon of the about box
constexpr int IDI_MAIN = 158;       // icon of the main window
constexpr int IDS_ABOUTBOX = 101;   // "Pelk 정보(&A)..."
constexpr int IDM_ABOUTBOX = 0x0010;
constexpr int ID_COPY_QUOTATION = 32771;  // "견적서 복사(&C)": the report onto the clipboard
constexpr int ID_UNDO = 32772;            // "되돌리기(&Z)": the picks before the last change
constexpr int ID_EXPORT = 32773;          // "내보내기(&E)...": the quotation as Markdown or CSV

constexpr int IDOK = 1;                 // "출력": the vendor comparison
constexpr int IDCANCEL = 2;             // "종료"
constexpr int IDC_SAVE_LIST = 3;        // "목록 저장"
constexpr int IDC_LOAD_LIST = 4;        // "불러 오기"
constexpr int IDC_SAVE_QUOTATION = 5;   // "견적서 저장"
constexpr int IDC_FIND = 6;             // "찾기"
constexpr int IDC_VENDOR_LIST = 1001;   // list view of the vendor totals
constexpr int IDC_PRODUCT_INFO = 1014;  // spec text of the last pick
constexpr int IDC_SORT_COMBO = 1039;
constexpr int IDC_PROGRESS = 1044;
constexpr int IDC_SEARCH_ALL = 1050;  // "전체 검색"
constexpr int IDC_KEYWORD = 1063;
constexpr int IDC_FIND_CATEGORY = 1064;
constexpr int IDC_TOTAL = 1071;  // "합계 : %d원" / "입력 없음"
constexpr int IDC_REPORT_DATE = 1072;
constexpr int IDC_VENDOR_OPTION = 1073;  // vendor table in the report
constexpr int IDC_AUTO_VENDOR = 1074;    // vendor comparison after every pick and run
constexpr int IDC_FIT_ONLY = 1076;       // "맞는 제품만": list only what fits the other picks
constexpr int IDC_SPLIT_LIST =
    1080;  // "나눠 사기": the shops of the plan, their parts and subtotals
constexpr int IDC_SPLIT_SUMMARY = 1081;  // the plan's total, or why there is none
constexpr int IDC_DELIVERY_FEE = 1082;   // delivery fee per shop, won
constexpr int IDC_FREE_DELIVERY = 1083;  // subtotal from which a shop delivers free (empty: never)
constexpr int IDC_SPLIT_OPTION = 1084;   // the plan in the report
constexpr int IDC_SPLIT_SWITCH = 1085;  // "나눠 사기 보기": the plan in the vendor list's place
constexpr int IDC_AUTO_PICK = 1077;     // "자동 견적": the cheapest products that fit the picks
