#include "catalogue/part_kinds.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>

#include "catalogue/filter_matching.h"
#include "platform/text/cp949.h"

namespace {

// Per category, in category order. With the cheapest first, a case list starts with screws at
// 5원 and a mouse list with a mouse pad at 10원: none of them is the part a build needs.
const std::initializer_list<const char*> kNotThePartUtf8[] = {
    {},                                                      // CPU
    {},                                                      // 메인보드
    {},                                                      // 그래픽카드
    {},                                                      // 램
    {"액세서리", "케비넷"},                                  // 케이스
    {"UPS", "인버터"},                                       // 파워
    {},                                                      // CRT모니터
    {"하드랙", "FDD"},                                       // 하드디스크
    {},                                                      // 시디룸
    {"주변기기"},                                            // 사운드카드
    {"액세서리", "마이크", "헤드셋", "디코더", "서브우퍼"},  // 스피커
    {"키패드"},                                              // 키보드
    {"기타", "디지타이저"},                                  // 마우스
    {},                                                      // LCD모니터
};
static_assert(std::size(kNotThePartUtf8) == kCategoryCount, "one entry per category");

// None yet: a bulk processor's missing cooler is what the build lacks (catalogue/build_needs.h),
// not a remark on the processor.
struct CPartNoteUtf8 {
  int category;
  const char* carries;
  const char* text;
};
const std::vector<CPartNoteUtf8> kPartNotesUtf8 = {};

}  // namespace

const std::vector<std::string>& NotThePartKinds(int category) {
  static const std::array<std::vector<std::string>, kCategoryCount> kinds = [] {
    std::array<std::vector<std::string>, kCategoryCount> built;
    for (int c = 0; c < kCategoryCount; ++c)
      for (const char* kind : kNotThePartUtf8[c]) built[c].push_back(Cp949(kind));
    return built;
  }();
  return kinds.at(category);
}

namespace {

std::string KindOf(std::string_view spec) {
  return RemoveBlanks(spec.substr(0, std::min(spec.find('/'), spec.size())));
}

// Whether the last syllable of the UTF-8 text is a Hangul syllable with a final consonant,
// which takes "이" where an open one takes "가".
bool EndsInClosedSyllable(const std::string& utf8) {
  if (utf8.size() < 3) return false;
  const auto byte = [&](size_t back) {
    return static_cast<unsigned char>(utf8[utf8.size() - back]);
  };
  if ((byte(3) & 0xF0) != 0xE0) return false;
  const unsigned code = ((byte(3) & 0x0Fu) << 12) | ((byte(2) & 0x3Fu) << 6) | (byte(1) & 0x3Fu);
  return code >= 0xAC00 && code <= 0xD7A3 && (code - 0xAC00) % 28 != 0;
}

}  // namespace

bool IsNotThePart(int category, std::string_view spec) {
  const std::vector<std::string>& kinds = NotThePartKinds(category);
  if (kinds.empty()) return false;
  const std::string kind = KindOf(spec);
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::string NotThePartNote(int category, std::string_view spec) {
  const std::string& part = PartName(category);
  const bool closed = EndsInClosedSyllable(Utf8FromCp949(part));
  return part + Cp949(closed ? "이 아닌 제품입니다 : " : "가 아닌 제품입니다 : ") + KindOf(spec);
}

const std::vector<CPartNote>& PartNotes() {
  static const std::vector<CPartNote> notes = [] {
    std::vector<CPartNote> built;
    for (const CPartNoteUtf8& note : kPartNotesUtf8)
      built.push_back({note.category, Cp949(note.carries), Cp949(note.text)});
    return built;
  }();
  return notes;
}

bool HoldsText(std::string_view text, std::string_view part) {
  if (part.empty()) return true;
  for (size_t at = 0; at + part.size() <= text.size();) {
    if (text.compare(at, part.size(), part) == 0) return true;
    // A byte of 0x81 or above starts a two-byte character.
    at += static_cast<unsigned char>(text[at]) >= 0x81 ? 2 : 1;
  }
  return false;
}

const std::string& PartName(int category) {
  static const std::array<std::string, kCategoryCount> names = [] {
    std::array<std::string, kCategoryCount> built;
    for (int c = 0; c < kCategoryCount; ++c) built[c] = CategoryName(c);
    built[kMemory] =
        Cp949("메모리");  // the site's row name "램" is not how a sentence names the part
    return built;
  }();
  return names.at(category);
}
