// The price chart of a product with 365 changes and a few gaps: from the command to the dialog
// drawn once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <vector>

#include "window/qt/price_chart_dialog.h"

namespace {

void BM_OpenChartOf365Changes(benchmark::State& state) {
  std::vector<CPriceChartStep> steps;
  for (int day = 0; day < 365; ++day)
    steps.push_back({1767268800 + day * 86400LL, 100000 + (day * 7919 % 200) * 100, 10 + day % 5,
                     1767268800 + day * 86400LL + (day % 3) * 3600, day % 50 == 49});
  for (auto _ : state) {
    CPriceChartDialog dialog(nullptr, QStringLiteral("삼성전자 DDR2 1G PC2-5300"), steps);
    dialog.show();
    QPixmap drawn = dialog.grab();  // lays out and paints the chart
    benchmark::DoNotOptimize(drawn);
  }
}
BENCHMARK(BM_OpenChartOf365Changes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
