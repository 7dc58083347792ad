// The price chart of one product: its lowest price over time as steps from the first time it
// was seen to the last, broken where it was missing from its list (not listed, or listed
// without a price), with the lowest, the highest and the current price, the vendor count and
// the last time it was seen named beside it. The price axis reads in 원 with separators, the
// time axis in dates, each date once.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QLabel;

// A change of the product's price: from `time` (seconds since 1970) on, `price` won at
// `vendors` vendors, last seen so at `lastSeen`; `afterGap`: missing from its list between the
// step before and this one.
struct CPriceChartStep {
  std::int64_t time = 0;
  int price = 0;
  int vendors = 0;
  std::int64_t lastSeen = 0;
  bool afterGap = false;
};

class CPriceChartDialog : public QDialog {
 public:
  // `steps` oldest first, not empty; `missingSince`: missing from its list since then, after
  // the last step.
  CPriceChartDialog(QWidget* parent, const QString& productName, std::vector<CPriceChartStep> steps,
                    std::optional<std::int64_t> missingSince = std::nullopt);

  // The lines beside the chart (for tests and screen readers): lowest, highest, current,
  // vendors, last seen, and the notes for a product seen once or missing now.
  QString Summary() const;
  // The points the chart draws, and the stretches it draws them in (one more per gap).
  int PointCount() const { return m_points; }
  int StretchCount() const { return m_stretches; }
  // Stretches too short to see as a line (one run, or runs minutes apart): drawn as a dot.
  int DotCount() const { return m_dots; }
  // The labels of the time axis and the price axis, in order.
  QStringList TimeLabels() const { return m_timeLabels; }
  QStringList PriceLabels() const { return m_priceLabels; }

 private:
  QLabel* m_summary = nullptr;
  int m_points = 0;
  int m_stretches = 0;
  int m_dots = 0;
  QStringList m_timeLabels, m_priceLabels;
};
