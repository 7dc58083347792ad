#include "catalogue/power_draw.h"

#include <string>

#include "catalogue/categories.h"
#include "platform/text/cp949.h"

// The processors and cards that draw the most, and every card that needs more than one plug;
// a product the table leaves out adds nothing to the sum, so the note errs on the side of
// silence. The processors' figures are their makers' thermal design power, which a processor
// at full load comes near; the cards' are the figures their makers published at launch.
const std::vector<CPowerDrawRow>& PowerDrawTable() {
  static const std::vector<CPowerDrawRow> rows = {
      {kCpu, "FX-72", 250, 0, "AMD Athlon 64 FX-72 TDP 125 W, sold as a set of two"},
      {kCpu, "X2 6000+", 125, 0, "AMD Athlon 64 X2 6000+ (Windsor, 3.0 GHz) TDP"},
      {kCpu, "QX6700", 130, 0, "Intel Core 2 Extreme QX6700 TDP"},
      {kCpu, "QX6850", 130, 0, "Intel Core 2 Extreme QX6850 TDP"},
      {kCpu, "QX9650", 130, 0, "Intel Core 2 Extreme QX9650 TDP"},
      {kCpu, "Q6600", 105, 0, "Intel Core 2 Quad Q6600 (B3 stepping) TDP"},
      {kCpu, "펜티엄D", 95, 0, "Intel Pentium D 805, 820, 915, 925 and 945 TDP"},
      {kCpu, "코어2 듀오 E", 65, 0, "Intel Core 2 Duo E4000 and E6000 series TDP"},
      {kCpu, "옵테론 22", 95, 0, "AMD Opteron 2210 to 2218 (Santa Rosa) TDP"},
      {kCpu, "제온 MP 7020", 165, 0, "Intel Xeon MP 7020 (Paxville MP) TDP"},
      {kCpu, "제온 2.8GHz 듀얼코어", 135, 0, "Intel Xeon 2.8 GHz dual-core (Paxville DP) TDP"},
      {kCpu, "제온 5060", 130, 0, "Intel Xeon 5060 (Dempsey) TDP"},
      {kCpu, "X5355", 120, 0, "Intel Xeon X5355 (Clovertown) TDP"},
      {kGraphicsCard, "지포스8800GTX", 155, 2,
       "NVIDIA GeForce 8800 GTX published TDP; two 6-pin plugs"},
      {kGraphicsCard, "지포스8800GTS", 147, 1,
       "NVIDIA GeForce 8800 GTS published TDP; one 6-pin plug"},
      {kGraphicsCard, "지포스8800GT", 125, 1,
       "NVIDIA GeForce 8800 GT published TDP; one 6-pin plug"},
      {kGraphicsCard, "지포스7950GX2", 110, 1,
       "NVIDIA GeForce 7950 GX2 published TDP; one 6-pin plug"},
      {kGraphicsCard, "라데온X1950XTX", 125, 1,
       "ATI Radeon X1950 XTX published board power; one 6-pin plug"},
      {kGraphicsCard, "라데온X1900XTX", 120, 1,
       "ATI Radeon X1900 XTX published board power; one 6-pin plug"},
      {kGraphicsCard, "라데온X1900XT", 110, 1,
       "ATI Radeon X1900 XT published board power; one 6-pin plug"},
  };
  return rows;
}

namespace {

// The supply that feeds the build: the power supply where one with a rating is picked, else the
// case's own.
int SupplyCategory(const CPickedFacts& facts) {
  if (facts[kPower] && facts[kPower]->ratedWatts > 0) return kPower;
  if (facts[kCase] && facts[kCase]->ratedWatts > 0) return kCase;
  return -1;
}

std::string Watts(int watts) { return std::to_string(watts) + "W"; }

}  // namespace

std::vector<CPowerNote> PowerNotes(const CPickedFacts& facts) {
  static const std::string shortText =
      Cp949("파워의 정격 출력이 모자랄 수 있습니다 : 예상 소비 전력 ");
  static const std::string ratedText = Cp949(" / 정격 ");
  static const std::string plugsText =
      Cp949("그래픽카드에 필요한 보조 전원 단자가 파워에 모자랍니다 : PCI-E 6핀 ");
  static const std::string piecesText = Cp949("개 필요 / PCI-E 6핀 ");
  static const std::string pieces = Cp949("개");
  std::vector<CPowerNote> notes;
  const int cpuWatts = facts[kCpu] ? facts[kCpu]->drawWatts : 0;
  const int cardWatts = facts[kGraphicsCard] ? facts[kGraphicsCard]->drawWatts : 0;
  const int supply = SupplyCategory(facts);
  if (supply >= 0 && cpuWatts + cardWatts > 0) {
    const int needed = cpuWatts + cardWatts + kRestOfSystemWatts;
    const int rated = facts[supply]->ratedWatts;
    if (needed * 100 > rated * kSupplyLoadPercent)
      notes.push_back({cardWatts > 0 ? kGraphicsCard : kCpu, supply,
                       shortText + Watts(needed) + ratedText + Watts(rated)});
  }
  if (facts[kGraphicsCard] && facts[kPower] && facts[kPower]->supplyPlugs >= 0 &&
      facts[kGraphicsCard]->sixPinPlugs > facts[kPower]->supplyPlugs)
    notes.push_back({kGraphicsCard, kPower,
                     plugsText + std::to_string(facts[kGraphicsCard]->sixPinPlugs) + piecesText +
                         std::to_string(facts[kPower]->supplyPlugs) + pieces});
  return notes;
}
