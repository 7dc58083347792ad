// "나눠 사기": the cheapest way to buy every picked part across shops, each shop's delivery fee
// included. A plain value: the vendor comparison makes it from the vendor lists and the store
// keeps it beside them, for the window, the headless output, the report and anything else that
// wants to read it.
#pragma once

#include <string>
#include <vector>

// What a shop charges for delivery: one fee per shop used, waived when the shop's subtotal in
// the plan reaches freeFrom (0: never waived).
struct CDeliveryTerms {
  static constexpr int kDefaultFee = 2500;
  static constexpr int kMaxAmount = 100'000'000;  // won; a larger setting is held to it

  int fee = kDefaultFee;
  int freeFrom = 0;

  long long FeeFor(long long subtotal) const {
    return freeFrom > 0 && subtotal >= freeFrom ? 0 : fee;
  }
  bool operator==(const CDeliveryTerms&) const = default;
};

// One picked part and where the plan buys it.
struct CSplitPart {
  int nList = 0;         // its vendor list (the k-th picked row)
  int nCategory = -1;    // its row
  std::string product;   // the product's name (CP949)
  int shop = -1;         // index into CSplitPlan::shops; -1 when no shop sells it
  long long iPrice = 0;  // its price at that shop, won
};

// One shop of the plan and what is bought there.
struct CSplitShop {
  std::string name;        // CP949, as the product pages write it
  std::string code;        // the shop's code, from its first offer in list order
  std::vector<int> parts;  // indices into CSplitPlan::parts, in row order
  long long subtotal = 0;
  long long fee = 0;  // 0 when its subtotal reaches the free-delivery amount
  long long Total() const { return subtotal + fee; }
};

struct CSplitPlan {
  enum class EState {
    kNone,     // no vendor lists read (yet), or the last comparison could not read them all
    kPlanned,  // every part has a shop
    kUnsold,   // some part is sold by no shop: no plan; unsoldPart names the first
  };
  EState state = EState::kNone;
  CDeliveryTerms terms;           // the terms it was made with
  std::vector<CSplitPart> parts;  // one per picked row, in row order
  std::vector<CSplitShop> shops;  // in the order of their first part
  long long total = 0;            // prices and fees
  int unsoldPart = -1;            // index into parts, with kUnsold

  bool IsPlanned() const { return state == EState::kPlanned; }
  // The cheapest single shop (with its fee) costs as little as any split: buy it all there.
  bool IsOneShop() const { return IsPlanned() && shops.size() == 1; }
};
