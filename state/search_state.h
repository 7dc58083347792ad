// The shared search state: the product, position, pick, run and option tables that the command
// handlers, the search worker, the totals, the saved list, the report and the vendor comparison
// read and write. Indexed by category (ECategory). Texts are CP949 bytes.
//
// Only the user-interface thread reads or writes these tables; the search worker hands every
// step that touches them to that thread (CUiThread::Invoke).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/categories.h"
#include "catalogue/category_texts.h"
#include "catalogue/compatibility_rules.h"

class CPriceQuoteDlg;
class CQuoteStore;

// Product tables, [category][product index] in page order; written by the list parser.
// (The product links are the store's m_strProductLink.)
extern CCategoryTexts g_strEntryText;
extern CCategoryTexts g_strProductSpec;

// Combo position tables, [category][combo position 1..2000]: the product shown there.
extern int g_iEntryCate[kCategoryCount][kMaxProducts + 1];
extern int g_iEntryItem[kCategoryCount][kMaxProducts + 1];

// Pick state: picked combo position (0 = none), its product, the part prices and their sum.
// Money adds up in 64 bits everywhere: a part price fits its 9-byte field, a sum does not
// always fit an int.
extern int g_iSelIndex[kCategoryCount];
extern int g_iSelCate[kCategoryCount];
extern int g_iSelItem[kCategoryCount];
extern int g_iPrice[kCategoryCount];
extern long long g_iTotal;

// What the last run listed in each row before "맞는 제품만" narrowed it, so that the row can be
// narrowed again when a pick or the check box changes, without fetching its page again.
enum class ERowEnd {
  None,        // no run has listed the row
  Done,        // the run ended the row with the done line
  NotFound,    // a find run ended it without a pick
  NotFetched,  // its page did not come
  NotWhole,    // its list came in part
};
// "맞는 제품만" follows the picks by what changed: per product the other rows whose pick it
// conflicts with, each bit as tested against the pick that row had then, so that a pick changed
// in one row tests the products of the rows a rule ties to it against that pick alone.
using CRowBits = uint32_t;  // bit c: row c
static_assert(kCategoryCount <= 32, "a row's bit must fit CRowBits");
struct CPickTexts {
  std::string entry;
  std::string spec;
};
struct CRowFit {
  bool made = false;                    // the bits below hold for `passed`
  unsigned changes = 0;                 // counts the times a bit changed
  CRowBits pickedRows = 0;              // the rows with a pick then (a pick may suspend a rule)
  std::vector<CRowBits> conflictsWith;  // per product of `passed`, in its order
  std::array<std::optional<CPickTexts>, kCategoryCount> testedAgainst;  // per row; none: no pick
};
struct CRowListing {
  ERowEnd end = ERowEnd::None;
  bool loaded = false;       // a load listed it: everything, its saved pick marked; it stays so
  std::vector<int> passed;   // the products its filter let through, in page order
  std::vector<int> matched;  // those of them that matched a find run's keyword
  CRowFit fit;
  // How the row was last listed again between runs; none when a run has touched its combo since.
  // Listing it again the same way shows the same.
  struct CListedAs {
    bool fitOnly;
    int pickItem;         // the row's pick, or -1
    unsigned fitChanges;  // fit.changes then
    bool operator==(const CListedAs&) const = default;
  };
  std::optional<CListedAs> listedAs;
};
extern CRowListing g_rowListing[kCategoryCount];

// Run state.
extern int g_iSearchFirst;  // first category of the run; below 0: every one
extern int g_iSearchEnd;    // one past the last category of the run
extern unsigned char g_bLoadMode;
extern unsigned char g_bOptionOn[kCategoryCount];
extern unsigned char g_bOptionHit[kCategoryCount];
extern std::string g_strOptionText[kCategoryCount];

// Check boxes, each an index of the two tables below.
enum EReportOption : int {
  kVendorTable,  // the vendor table in the report (1073)
  kAutoVendor,   // the vendor output after every pick and run (1074)
  kSplitTable,   // the "나눠 사기" table in the report (1084)
};
constexpr int kReportOptionCount = kSplitTable + 1;
extern unsigned char g_bCheckState[kReportOptionCount];
extern unsigned char g_bCheckFlag[kReportOptionCount];

// The report's copy of the last vendor comparison, in list order; an empty name ends it.
constexpr int kMaxReportVendors = 1000;
extern std::string g_strTrueCompany[kMaxReportVendors];
extern long long g_iTruePrice[kMaxReportVendors];

extern CPriceQuoteDlg* g_pDlg;
extern CQuoteStore* g_pStore;

// Product j of category c as the compatibility rules read it: its entry text and spec text.
CProductText ProductText(int nCategory, int nItem);
// The facts of product j of category c (ProductFacts of ProductText) and its conflict key
// (ConflictKey), read the first time either is asked for and kept until ForgetProductFacts(c):
// each product's facts are read once however many picks it is tested against.
const CProductFacts& ProductFactsOf(int category, int item);
const CConflictKey& ConflictKeyOf(int category, int item);
// The category's product tables are about to change: the facts read of them go.
void ForgetProductFacts(int category);

// The texts of the current picks (g_iSelIndex, g_iSelCate, g_iSelItem), none where nothing is
// picked.
CPickedSpecs PickedSpecs();

// Back to the state at start-up (all 0 and empty). For a new dialog in the same process.
void ResetSearchState();
