/*
 * Shows a product's price history as a chart with a text summary beside it. The constructor does
 * the work: it turns the price changes into points, picks a marker or a line for them, fits both
 * axes around them and lays out chart, summary and close button. The steps must not be empty,
 * because the points, the summary and the axis ranges read first or last elements unchecked.
 */
#include "platform/qt/price_chart_dialog.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString Won(int price) { return QLocale(QLocale::Korean).toString(price) + QStringLiteral("원"); }

QString Day(std::int64_t time) {
  return QDateTime::fromSecsSinceEpoch(time).toString(QStringLiteral("yyyy-MM-dd"));
}

// The date axis counts milliseconds since 1970, the steps count seconds.
QPointF At(std::int64_t time, int price) {
  return {static_cast<qreal>(time) * 1000.0, static_cast<qreal>(price)};
}

// The price as steps: each change holds until the next one, the last until it was last seen.
QList<QPointF> StepPoints(const std::vector<CPriceChartStep>& steps, std::int64_t lastSeen) {
  QList<QPointF> points;
  for (size_t i = 0; i < steps.size(); ++i) {
    // Repeating the old price at the time of a change makes the line run flat and then jump
    // instead of sloping. Changes to 500 at 10 s and 400 at 20 s, last seen at 30 s, give 500 at
    // 10, 500 at 20, 400 at 20 and 400 at 30.
    if (i > 0) points.append(At(steps[i].time, steps[i - 1].price));
    points.append(At(steps[i].time, steps[i].price));
  }
  if (lastSeen > steps.back().time) points.append(At(lastSeen, steps.back().price));
  return points;
}

QString SummaryText(const std::vector<CPriceChartStep>& steps) {
  // Of equal prices the search keeps the first it meets, so going backwards dates the lowest price
  // by its latest occurrence; the highest, searched forwards, gets its earliest.
  auto lowest = std::min_element(steps.rbegin(), steps.rend(), [](const auto& a, const auto& b) {
    return a.price < b.price;
  });
  auto highest = std::max_element(steps.begin(), steps.end(), [](const auto& a, const auto& b) {
    return a.price < b.price;
  });
  const CPriceChartStep& current = steps.back();
  QStringList lines{
      QStringLiteral("최저가 %1 (%2)").arg(Won(lowest->price), Day(lowest->time)),
      QStringLiteral("최고가 %1 (%2)").arg(Won(highest->price), Day(highest->time)),
      QStringLiteral("현재가 %1 (%2)").arg(Won(current.price), Day(current.time)),
      QStringLiteral("판매 업체 %1곳").arg(current.vendors),
  };
  if (steps.size() == 1) lines.append(QStringLiteral("한 번 본 가격입니다."));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

CPriceChartDialog::CPriceChartDialog(QWidget* parent, const QString& productName,
                                     std::vector<CPriceChartStep> steps, std::int64_t lastSeen)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("가격 변동 - ") + productName.trimmed());
  setObjectName(QStringLiteral("priceChart"));

  auto* chart = new QChart;
  chart->legend()->hide();
  chart->setTitle(productName.trimmed());
  QXYSeries* series = nullptr;
  // A line through one point would not be visible, so a single change becomes a marker, and
  // lastSeen plays no part.
  if (steps.size() == 1) {
    auto* point = new QScatterSeries;
    point->setMarkerSize(10);
    series = point;
  } else {
    series = new QLineSeries;
  }
  const QList<QPointF> points = steps.size() == 1 ? QList<QPointF>{At(steps[0].time, steps[0].price)}
                                                  : StepPoints(steps, lastSeen);
  series->append(points);
  m_points = static_cast<int>(points.size());
  chart->addSeries(series);

  auto* axisX = new QDateTimeAxis;
  axisX->setFormat(QStringLiteral("yy-MM-dd"));
  axisX->setTickCount(std::clamp(static_cast<int>(points.size()), 2, 6));
  auto* axisY = new QValueAxis;
  axisY->setLabelFormat(QStringLiteral("%d"));
  auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                         [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
  // A tenth of the price span, but at least 2 percent of the highest price plus 1, so that a
  // constant price still gets a range with some height. Prices from 1000 to 1500 give max(50, 31)
  // = 50, hence 950 to 1550 before the rounding to nice numbers.
  const qreal margin = std::max<qreal>((high->y() - low->y()) * 0.1, high->y() * 0.02 + 1);
  axisY->setRange(std::max<qreal>(0, low->y() - margin), high->y() + margin);
  axisY->applyNiceNumbers();
  const qreal first = points.front().x(), last = points.back().x();
  const qreal day = 86400.0 * 1000.0;
  // When all points share one time the range would have no width, so it is widened by a day on
  // either side.
  axisX->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(first - (first == last ? day : 0))),
                  QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(last + (first == last ? day : 0))));
  // The axes must belong to the chart before the series can be attached to them.
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);
  series->attachAxis(axisX);
  series->attachAxis(axisY);

  // The view takes over the chart, which already owns series and axes, so all of them go with the
  // dialog.
  auto* view = new QChartView(chart, this);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(520, 300);

  m_summary = new QLabel(SummaryText(steps), this);
  m_summary->setObjectName(QStringLiteral("priceSummary"));
  m_summary->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("닫기"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* body = new QHBoxLayout;
  body->addWidget(view, 1);
  body->addWidget(m_summary);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(buttons);
}

QString CPriceChartDialog::Summary() const { return m_summary->text(); }
