// The pictures of the main window: the background, the faces of the picture buttons and the
// two icons. Each is drawn as SVG under res/art/ and compiled into the window (res/pelk.qrc);
// this table only names them, so it holds no Qt.
#pragma once

constexpr int IDB_LOAD = 146;        // book with a blue arrow, "불러오기"
constexpr int IDB_OUTPUT = 147;      // stacked gold coins, "출력"
constexpr int IDB_INFO = 148;        // blue question mark in a round badge
constexpr int IDB_FIND = 149;        // magnifying glass, "제품 찾기"
constexpr int IDB_QUOTATION = 150;   // red stamp and pencil over paper, "견적서"
constexpr int IDB_SEARCH_ALL = 151;  // monitor, "전체 검색", circular arrow
constexpr int IDB_SEARCH = 152;      // small magnifying glass
constexpr int IDB_SAVE_LIST = 153;   // floppy disk, "목록 저장"
constexpr int IDB_EXIT = 154;        // red power switch, "나가기"
constexpr int IDB_AUTO_PICK = 161;   // checklist with a gold star, "자동 견적"
constexpr int IDB_BACKGROUND = 159;  // floral wallpaper with the painted labels
constexpr int IDB_SPLIT_PANEL =
    160;                        // over it, the labels of "나눠 사기" in the vendor list's place
constexpr int IDI_ABOUT = 128;  // white monogram on a red square
constexpr int IDI_MAINFRAME = 158;  // white monogram on a blue square in a red frame

constexpr int kButtonCount = 36;

// Slot i binds picture button i to a control and to a picture. Every row's search button shows
// picture 152 and every row's info button picture 148, row 0's included.
extern const int g_nButtonID[kButtonCount];
extern const int g_nButtonBitmapID[kButtonCount];

struct CPicture {
  int id;
  const char* path;  // Qt resource path
  int cx, cy;        // pixels
};

// The picture with this ID, or nullptr.
const CPicture* FindPicture(int id);
