// The price chart of one product: its lowest price over time as steps between the times it was
// seen, with the lowest, the highest and the current price and the vendor count named beside
// it. A product seen once shows one point and says so.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

class QLabel;

// A change of the product's price: from `time` (seconds since 1970) on, `price` won at
// `vendors` vendors.
struct CPriceChartStep {
  std::int64_t time = 0;
  int price = 0;
  int vendors = 0;
};

class CPriceChartDialog : public QDialog {
 public:
  // `steps` oldest first, not empty; `lastSeen` is when the last one was last seen.
  CPriceChartDialog(QWidget* parent, const QString& productName, std::vector<CPriceChartStep> steps,
                    std::int64_t lastSeen);

  // The lines beside the chart (for tests and screen readers): lowest, highest, current,
  // vendors, and the note for a product seen once.
  QString Summary() const;
  // The points the chart draws.
  int PointCount() const { return m_points; }

 private:
  QLabel* m_summary = nullptr;
  int m_points = 0;
};
