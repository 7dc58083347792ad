// The price chart: a product seen every day at one price is drawn over all those days; gaps
// break the line; prices read in 원 with separators; each date labels the time axis once.
#include <gtest/gtest.h>

#include <QSet>
#include <QString>

#include "window/qt/price_chart_dialog.h"

namespace {

constexpr std::int64_t kNoon = 1767268800;  // 2026-01-01, noon UTC
constexpr std::int64_t kDay = 86400;

bool AllDistinct(const QStringList& labels) {
  return QSet<QString>(labels.begin(), labels.end()).size() == labels.size();
}

}  // namespace

TEST(PriceChart, APriceSeenEveryDayIsDrawnToItsLastSighting) {
  CPriceChartDialog chart(nullptr, QStringLiteral("메모리"),
                          {{kNoon, 45000, 7, kNoon + 364 * kDay, false}});
  EXPECT_EQ(chart.PointCount(), 2);
  EXPECT_EQ(chart.StretchCount(), 1);
  EXPECT_FALSE(chart.Summary().contains(QStringLiteral("한 번 본")));
  EXPECT_TRUE(chart.Summary().contains(QStringLiteral("마지막 확인 2026-12-31")))
      << chart.Summary().toStdString();

  EXPECT_EQ(chart.DotCount(), 0);

  CPriceChartDialog once(nullptr, QStringLiteral("메모리"), {{kNoon, 45000, 7, kNoon, false}});
  EXPECT_EQ(once.PointCount(), 1);
  EXPECT_EQ(once.DotCount(), 1);
  EXPECT_TRUE(once.Summary().contains(QStringLiteral("한 번 본 가격입니다.")));
  // Two runs a minute apart are a line a pixel long on an axis of days: a dot too.
  CPriceChartDialog twice(nullptr, QStringLiteral("메모리"),
                          {{kNoon, 45000, 7, kNoon + 60, false}});
  EXPECT_EQ(twice.PointCount(), 2);
  EXPECT_EQ(twice.DotCount(), 1);
}

TEST(PriceChart, GapsBreakTheLineAndAMissingProductSaysSince) {
  const std::vector<CPriceChartStep> steps{{kNoon, 45000, 7, kNoon + 2 * kDay, false},
                                           {kNoon + 3 * kDay, 44000, 7, kNoon + 3 * kDay, false},
                                           {kNoon + 9 * kDay, 44000, 6, kNoon + 12 * kDay, true}};
  CPriceChartDialog chart(nullptr, QStringLiteral("메모리"), steps, kNoon + 13 * kDay);
  EXPECT_EQ(chart.StretchCount(), 2);
  EXPECT_EQ(chart.PointCount(),
            3 + 2);  // 45,000 until the change, then 44,000 once; after the gap two
  EXPECT_TRUE(chart.Summary().contains(QStringLiteral("2026-01-14부터 목록에 없습니다.")))
      << chart.Summary().toStdString();
}

TEST(PriceChart, AxesReadInWonAndDatesEachOnce) {
  struct Case {
    std::int64_t span;
    int low, high;
  };
  for (const Case& c :
       {Case{0, 45000, 45000}, Case{kDay, 45000, 47000}, Case{3 * kDay, 999000, 1010000},
        Case{40 * kDay, 12000000, 12500000}, Case{800 * kDay, 100, 90000}}) {
    CPriceChartDialog chart(
        nullptr, QStringLiteral("메모리"),
        {{kNoon, c.high, 3, kNoon, false}, {kNoon + c.span, c.low, 3, kNoon + c.span, false}});
    const QStringList dates = chart.TimeLabels(), prices = chart.PriceLabels();
    EXPECT_GE(dates.size(), 2) << c.span;
    EXPECT_LE(dates.size(), 7) << c.span;
    EXPECT_TRUE(AllDistinct(dates)) << dates.join(' ').toStdString();
    EXPECT_TRUE(AllDistinct(prices)) << prices.join(' ').toStdString();
    for (const QString& price : prices)
      EXPECT_TRUE(price.endsWith(QStringLiteral("원"))) << price.toStdString();
    EXPECT_TRUE(prices.back().contains(',')) << prices.join(' ').toStdString();
  }
}
