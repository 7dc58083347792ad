// The product models the site's catalogue is made from: one list per category of the parts
// that were on sale around 2006 and 2007, with their makers, models and spec fields. The texts
// are UTF-8 here; the catalogue turns them into CP949 once.
#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "site/site_catalogue.h"

enum : unsigned {
  kDraftUpcoming = 1,    // announced, not on sale yet: no vendor, shown as "가격 예정"
  kDraftBestSeller = 2,  // sold by a thousand and more sellers
  kDraftFixedPrice = 4,  // a small article sold everywhere at one price that never moves
};

struct CDraft {
  std::string strName;               // unique within the category
  std::vector<std::string> vFields;  // spec fields; the filter values stand among the first eight
  int iYear = 2006;                  // on the market since
  int iMonth = 1;
  int iPrice = 0;       // typical street price in won
  int iPopularity = 50;  // 0..100
  unsigned uFlags = 0;
};

// Collects the drafts of one category in site order, dropping a second model of the same name.
class CDraftList {
 public:
  void Add(CDraft draft) {
    if (draft.strName.empty() || !m_names.insert(draft.strName).second) return;
    m_drafts.push_back(std::move(draft));
  }
  const std::vector<CDraft>& Drafts() const { return m_drafts; }

 private:
  std::vector<CDraft> m_drafts;
  std::set<std::string> m_names;
};

// Concatenation of texts, and the one-blank join that names are made with.
inline std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out += part;
  return out;
}
inline std::string Words(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += ' ';
    out += part;
  }
  return out;
}
inline int Percent(int price, int percent) { return static_cast<int>(1LL * price * percent / 100); }

// The models of each category (one function per category index 0..13).
void AddCpuDrafts(CDraftList& list);
void AddMainboardDrafts(CDraftList& list);
void AddGraphicsDrafts(CDraftList& list);
void AddMemoryDrafts(CDraftList& list);
void AddCaseDrafts(CDraftList& list);
void AddPowerDrafts(CDraftList& list);
void AddCrtDrafts(CDraftList& list);
void AddDiskDrafts(CDraftList& list);
void AddOpticalDrafts(CDraftList& list);
void AddSoundDrafts(CDraftList& list);
void AddSpeakerDrafts(CDraftList& list);
void AddKeyboardDrafts(CDraftList& list);
void AddMouseDrafts(CDraftList& list);
void AddLcdDrafts(CDraftList& list);

// All drafts of a category, in site order.
std::vector<CDraft> CategoryDrafts(int category);

// The site's vendors: the kSiteShopCount shops first, then the market-place sellers.
std::vector<CSiteVendor> MakeSiteVendors();
