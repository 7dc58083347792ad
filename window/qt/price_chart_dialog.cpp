/*
 * Shows a price history as a chart beside a text summary. The constructor cuts the steps into
 * stretches at the gaps, makes each a line or a dot, and gathers the extremes on the way; the axes
 * are built from those extremes, so they come after the series. SummaryText reads the same steps
 * on its own. The steps must be in time order and not empty: front() and back() are read without a
 * test.
 */
#include "window/qt/price_chart_dialog.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kMostLabels = 6;
// A stretch shorter than this is a few pixels on an axis of days: it is drawn as a dot.
constexpr qreal kShortestLineMs = 6 * 3600 * 1000.0;

QString Won(qint64 price) {
  return QLocale(QLocale::Korean).toString(price) + QStringLiteral("원");
}

QString Day(std::int64_t time) {
  return QDateTime::fromSecsSinceEpoch(time).toString(QStringLiteral("yyyy-MM-dd"));
}

// Seconds become milliseconds here, the unit in which the time axis and kShortestLineMs are
// measured.
QPointF At(std::int64_t time, int price) {
  return {static_cast<qreal>(time) * 1000.0, static_cast<qreal>(price)};
}

// The stretches the price was listed in: each step holds until the next one begins, or, before
// a gap and at the end, until it was last seen.
std::vector<QList<QPointF>> Stretches(const std::vector<CPriceChartStep>& steps) {
  std::vector<QList<QPointF>> stretches;
  for (size_t i = 0; i < steps.size(); ++i) {
    const CPriceChartStep& step = steps[i];
    // The first step opens a stretch whatever its flag says, so back() below has something to
    // return.
    if (i == 0 || step.afterGap) stretches.emplace_back();
    QList<QPointF>& points = stretches.back();
    points.append(At(step.time, step.price));
    const bool joined = i + 1 < steps.size() && !steps[i + 1].afterGap;
    // Steps of 100 at time 0 and 90 at time 10, last seen at 15, give (0,100), (10,100), (10,90),
    // (15,90): level lines with an upright jump. If the second step followed a gap, the first
    // would end at its own lastSeen instead.
    const std::int64_t end = joined ? steps[i + 1].time : step.lastSeen;
    // A price seen just once, before a gap or at the end, adds no second point on top of its
    // first.
    if (end > step.time) points.append(At(end, step.price));
  }
  return stretches;
}

// A step for about `count` labels over `span`: 1, 2 or 5 times a power of ten.
qreal NiceStep(qreal span, int count) {
  // At least 1, so the logarithm is not negative and the step is never below one won. A span of
  // 12,000 for 4 labels gives 3,000, a power of 1,000 and a step of 5,000; 7,500 passes all three
  // factors and becomes 10,000.
  const qreal raw = std::max<qreal>(span / count, 1);
  const qreal power = std::pow(10.0, std::floor(std::log10(raw)));
  for (qreal factor : {1.0, 2.0, 5.0})
    if (raw <= factor * power) return factor * power;
  return 10 * power;
}

// The price axis: round prices, each labelled in 원 with separators.
QCategoryAxis* PriceAxis(qreal low, qreal high, QStringList& labels) {
  // The floor under the span keeps a flat price off the edges of the chart. A steady 100,000 gives
  // 4,010 and a step of 2,000, and the half step of room on both sides then makes the axis run
  // from 98,000 to 102,000.
  const qreal step = NiceStep(std::max<qreal>(high - low, high * 0.04 + 10), 4);
  const qreal from = std::max<qreal>(0, std::floor((low - step / 2) / step) * step);
  const qreal to = std::ceil((high + step / 2) / step) * step;
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setRange(from, to);
  axis->setStartValue(from);
  // The extra half step keeps the last label when the additions round slightly upwards.
  for (qreal value = from; value <= to + step / 2; value += step) {
    const QString label = Won(static_cast<qint64>(std::llround(value)));
    axis->append(label, value);
    labels.append(label);
  }
  axis->setTitleText(QStringLiteral("최저가"));
  return axis;
}

// The time axis: whole local days, each date once, at most kMostLabels of them.
QCategoryAxis* TimeAxis(qreal firstMs, qreal lastMs, QStringList& labels) {
  QDate firstDay = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(firstMs)).date();
  // The midnight after the last point, so that the whole last day fits on the axis.
  QDate lastDay = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(lastMs)).date().addDays(1);
  // A history within one day gets the day before as well: 5 March alone runs from 4 to 6 March.
  if (firstDay.daysTo(lastDay) < 2) firstDay = firstDay.addDays(-1);
  const qint64 days = firstDay.daysTo(lastDay);
  // Rounded up, so the loop below moves on by at least one day. Ten days give 15 / 6 = 2, with
  // labels on days 0, 2, 4, 6, 8 and 10.
  const qint64 every = (days + kMostLabels - 1) / kMostLabels;
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // startOfDay() finds the real local midnight, also where a clock change makes a day longer or
  // shorter than 24 hours.
  const qreal from = static_cast<qreal>(firstDay.startOfDay().toMSecsSinceEpoch());
  const qreal to = static_cast<qreal>(lastDay.startOfDay().toMSecsSinceEpoch());
  axis->setRange(from, to);
  axis->setStartValue(from);
  // Within one year the title carries the year and the labels stay short; across years each label
  // needs it to be unambiguous.
  const bool years = firstDay.year() != lastDay.year();
  for (QDate day = firstDay; day <= lastDay; day = day.addDays(every)) {
    const QString label =
        day.toString(years ? QStringLiteral("yy-MM-dd") : QStringLiteral("MM-dd"));
    axis->append(label, static_cast<qreal>(day.startOfDay().toMSecsSinceEpoch()));
    labels.append(label);
  }
  axis->setTitleText(years ? QStringLiteral("날짜")
                           : QStringLiteral("날짜 (%1년)").arg(firstDay.year()));
  return axis;
}

QString SummaryText(const std::vector<CPriceChartStep>& steps,
                    std::optional<std::int64_t> missingSince) {
  // Searched from the end, so of equal lowest prices the latest is dated; the highest is searched
  // from the start and gives the earliest. Prices 90, 100, 90 name the third step as the lowest.
  auto lowest = std::min_element(steps.rbegin(), steps.rend(),
                                 [](const auto& a, const auto& b) { return a.price < b.price; });
  auto highest = std::max_element(steps.begin(), steps.end(),
                                  [](const auto& a, const auto& b) { return a.price < b.price; });
  const CPriceChartStep& current = steps.back();
  QStringList lines{
      QStringLiteral("최저가 %1 (%2)").arg(Won(lowest->price), Day(lowest->time)),
      QStringLiteral("최고가 %1 (%2)").arg(Won(highest->price), Day(highest->time)),
  };
  if (missingSince) {
    lines.append(QStringLiteral("마지막 가격 %1 (%2)").arg(Won(current.price), Day(current.time)));
    lines.append(QStringLiteral("%1부터 목록에 없습니다.").arg(Day(*missingSince)));
  } else {
    lines.append(QStringLiteral("현재가 %1 (%2부터)").arg(Won(current.price), Day(current.time)));
  }
  lines.append(QStringLiteral("판매 업체 %1곳").arg(current.vendors));
  lines.append(QStringLiteral("마지막 확인 %1").arg(Day(current.lastSeen)));
  if (steps.size() == 1 && current.lastSeen == current.time)
    lines.append(QStringLiteral("한 번 본 가격입니다."));
  if (std::any_of(steps.begin(), steps.end(), [](const auto& step) { return step.afterGap; }))
    lines.append(QStringLiteral("끊긴 곳: 목록에 없거나 가격이 없던 때"));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

CPriceChartDialog::CPriceChartDialog(QWidget* parent, const QString& productName,
                                     std::vector<CPriceChartStep> steps,
                                     std::optional<std::int64_t> missingSince)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("가격 변동 - ") + productName.trimmed());
  setObjectName(QStringLiteral("priceChart"));

  auto* chart = new QChart;
  chart->legend()->hide();
  chart->setTitle(productName.trimmed());
  std::vector<QXYSeries*> series;
  qreal low = steps.front().price, high = steps.front().price;
  qreal first = At(steps.front().time, 0).x(), last = first;
  for (const QList<QPointF>& points : Stretches(steps)) {
    QXYSeries* stretch = nullptr;
    // A stretch of a single point has width 0 and always lands here. m_dots counts stretches, not
    // points: a short one with two points is still one.
    if (points.back().x() - points.front().x() < kShortestLineMs) {
      auto* point = new QScatterSeries;
      point->setMarkerSize(10);
      stretch = point;
      ++m_dots;
    } else {
      stretch = new QLineSeries;
    }
    stretch->append(points);
    for (const QPointF& point : points) {
      low = std::min(low, point.y());
      high = std::max(high, point.y());
      // first needs no such update, as the steps begin with the earliest.
      last = std::max(last, point.x());
    }
    m_points += static_cast<int>(points.size());
    // The chart takes ownership and its theme colours the series now, so the recolouring below has
    // to wait until all are added; the vector merely borrows the pointers.
    chart->addSeries(stretch);
    series.push_back(stretch);
  }
  m_stretches = static_cast<int>(series.size());
  // The theme gives each series a colour of its own: the stretches of one price take the first's.
  auto firstLine = std::find_if(series.begin(), series.end(), [](const QXYSeries* stretch) {
    return stretch->type() == QAbstractSeries::SeriesTypeLine;
  });
  // Dots take the first line's colour, or the first dot's when there is no line. In the last
  // branch firstLine is valid, because the stretch at hand is itself a line.
  for (QXYSeries* stretch : series) {
    if (stretch->type() != QAbstractSeries::SeriesTypeLine)
      stretch->setColor((firstLine != series.end() ? *firstLine : series.front())->color());
    else if (stretch != *firstLine)
      stretch->setPen((*firstLine)->pen());
  }

  QCategoryAxis* axisX = TimeAxis(first, last, m_timeLabels);
  QCategoryAxis* axisY = PriceAxis(low, high, m_priceLabels);
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);
  // A series can be attached only to an axis the chart already holds, hence after addAxis.
  for (QXYSeries* stretch : series) {
    stretch->attachAxis(axisX);
    stretch->attachAxis(axisY);
  }

  // The view takes over the chart and is itself a child of the dialog.
  auto* view = new QChartView(chart, this);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(560, 320);

  m_summary = new QLabel(SummaryText(steps, missingSince), this);
  m_summary->setObjectName(QStringLiteral("priceSummary"));
  m_summary->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("닫기"));
  // A Close button has the reject role, so its click arrives as rejected, not accepted.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* body = new QHBoxLayout;
  // The stretch of 1 gives extra width to the chart; the summary keeps the width of its text.
  body->addWidget(view, 1);
  body->addWidget(m_summary);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(buttons);
}

QString CPriceChartDialog::Summary() const { return m_summary->text(); }
