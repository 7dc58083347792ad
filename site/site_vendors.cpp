// The site's vendors: forty shops of the computer markets and a crowd of market-place sellers
// who list the best-selling parts. Names, codes, telephone numbers and addresses are made up.
#include <string>
#include <vector>

#include "platform/text/cp949.h"
#include "site/site_catalogue.h"
#include "site/bundled_products.h"
#include "site/site_random.h"

namespace {

// MakeShop(i) takes entry i, so a name's place in the list decides its code, place and telephone
// number. A list shorter than kSiteShopCount still compiles and ends in null pointers, which
// MakeShop would hand to Cp949.
const char* const kShopNames[kSiteShopCount] = {
    "한빛컴퓨터",   "용산PC마트",   "컴나라",       "에이스컴",   "다올정보통신", "세운디지털",
    "누리컴퓨터",   "하나로PC",     "미래전산",     "으뜸컴퓨터", "별빛디지털",   "가람시스템",
    "우리PC상사",   "태평양컴퓨터", "새롬전자",     "제일PC",     "동방정보",     "스마트컴",
    "그린PC",       "온누리컴",     "푸른정보기술", "큰별컴퓨터", "두리시스템",   "해오름PC",
    "신세기컴퓨터", "바른전산",     "아름PC",       "정보나라",   "컴퓨터마당",   "PC하우스",
    "알찬컴",       "한결정보",     "이음디지털",   "빛나리PC",   "늘봄컴퓨터",   "다온시스템",
    "새벽PC",       "한울컴",       "모아전자",     "초록PC",
};

struct CPlace {
  const char* city;
  const char* street;
  const char* building;
  const char* areaCode;
};

// The first four rows must stay the Yongsan ones, because MakeShop deals shops 0 to 11 out over
// them by index % 4. Adding or removing a row changes the modulus for the later shops and so moves
// many of them.
const CPlace kPlaces[] = {
    {"서울특별시 용산구", "한강로2가", "한강전자타운", "02"},
    {"서울특별시 용산구", "한강로3가", "용산컴퓨터플라자", "02"},
    {"서울특별시 용산구", "원효로1가", "원효컴퓨터센터", "02"},
    {"서울특별시 용산구", "한강로2가", "나루전자상가", "02"},
    {"서울특별시 종로구", "장사동", "세운디지털프라자", "02"},
    {"서울특별시 구로구", "구로동", "구로디지털타워", "02"},
    {"부산광역시 부산진구", "부전동", "서면디지털프라자", "051"},
    {"대구광역시 중구", "교동", "교동컴퓨터타운", "053"},
    {"광주광역시 동구", "충장로", "충장전자월드", "062"},
    {"대전광역시 서구", "둔산동", "둔산컴퓨터마트", "042"},
};

// Fills in the low `count` decimal digits from the right, so short values get leading zeros and
// higher digits drop off: Digits(42, 4) gives "0042" and Digits(12345, 4) gives "2345". Callers
// can pass a shifted hash without reducing it first.
std::string Digits(uint64_t value, int count) {
  std::string out(static_cast<size_t>(count), '0');
  for (int i = count - 1; i >= 0; --i, value /= 10)
    out[static_cast<size_t>(i)] = char('0' + value % 10);
  return out;
}

CSiteVendor MakeShop(int index) {
  uint64_t h = SiteHash(0x5eed, static_cast<uint64_t>(index));
  // The busiest shops sit in the Yongsan market; the others anywhere.
  const CPlace& place = kPlaces[index < 12 ? index % 4 : h % (sizeof kPlaces / sizeof kPlaces[0])];
  CSiteVendor shop;
  shop.name = Cp949(kShopNames[index]);
  shop.code = "S" + std::to_string(1001 + index);
  std::string area = place.areaCode;
  // Shops 3, 10, 17, 24, 31 and 38 get a 1588 number with no area code. For the others the middle
  // part has three digits and no leading zero: 700 to 799 in Seoul, 200 to 899 elsewhere.
  shop.phone = index % 7 == 3 ? "1588-" + Digits(h >> 20, 4)
                              : area + "-" +
                                    (area == "02" ? "7" + Digits(h >> 8, 2)
                                                  : Digits(200 + (h >> 8) % 700, 3)) +
                                    "-" + Digits(h >> 24, 4);
  std::string address = std::string(place.city) + " " + place.street + " " +
                        std::to_string(1 + h % 40) + "-" + std::to_string(1 + (h >> 6) % 20) + " " +
                        place.building + " " + std::to_string(1 + (h >> 12) % 6) + "층 " +
                        std::to_string(101 + (h >> 16) % 60) + "호";
  shop.address = Cp949(address);
  shop.hours = Cp949(index % 3 == 0 ? "평일 09:30~19:30, 토요일 09:30~17:00 (일요일 휴무)"
                                    : "평일 10:00~19:00, 토요일 10:00~15:00 (일요일, 공휴일 휴무)");
  return shop;
}

const char* const kMarketFirst[] = {"행복", "알뜰", "싱싱",   "반짝", "튼튼", "든든",   "착한",
                                    "빠른", "친절", "믿음",   "정직", "최고", "신나는", "즐거운",
                                    "하늘", "은하", "무지개", "씩씩", "꼼꼼", "한마음"};
const char* const kMarketSecond[] = {"컴퓨터", "PC", "디지털", "전자", "컴",
                                     "몰",     "샵", "마트",   "상회", "유통"};

}  // namespace

// Sellers of the market place: enough of them for a product listed by 1,200 sellers.
constexpr int kSiteMarketSellers = 1300;

// The shops go in first, so market seller i stands at position kSiteShopCount + i. Nothing here
// depends on more than the index, so each call builds the same list.
std::vector<CSiteVendor> MakeSiteVendors() {
  std::vector<CSiteVendor> vendors;
  vendors.reserve(kSiteShopCount + kSiteMarketSellers);
  for (int i = 0; i < kSiteShopCount; ++i) vendors.push_back(MakeShop(i));
  const std::string market = Cp949("[마켓] ");
  const std::string branch = Cp949("호점");
  const std::string address = Cp949("통신판매업 신고 판매자 (오픈마켓 입점)");
  const std::string hours = Cp949("24시간 주문 접수, 평일 오후 4시 이전 주문 당일 발송");
  const int first = sizeof kMarketFirst / sizeof kMarketFirst[0];
  const int second = sizeof kMarketSecond / sizeof kMarketSecond[0];
  for (int i = 0; i < kSiteMarketSellers; ++i) {
    // Twenty first words and ten second words make 200 names, and `number` tells how often they
    // have run out, which keeps the names distinct. Seller 225 has combo 25 and number 1: first
    // word 5, second word 1, so "든든PC" with " 2호점" after it.
    int combo = i % (first * second);
    int number = i / (first * second);
    CSiteVendor seller;
    seller.name = market + Cp949(kMarketFirst[combo % first]) + Cp949(kMarketSecond[combo / first]);
    if (number > 0) seller.name += " " + std::to_string(number + 1) + branch;
    seller.code = "M" + std::to_string(20001 + i);
    uint64_t h = SiteHash(0x3a2c, static_cast<uint64_t>(i));
    seller.phone = "070-" + Digits(7000 + h % 3000, 4) + "-" + Digits(h >> 20, 4);
    seller.address = address;
    seller.hours = hours;
    seller.market = true;
    vendors.push_back(std::move(seller));
  }
  return vendors;
}
