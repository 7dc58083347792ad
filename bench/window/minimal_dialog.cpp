// The anchor of the window benchmarks: the smallest Qt 6 program with a window, one empty
// QDialog. With --print-rss it prints its resident memory and its peak (VmHWM) in KiB once the
// dialog is shown and its first events are handled, and ends.
#include <QApplication>
#include <QDialog>
#include <cstring>

#include "bench/window/resident_memory.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QDialog dialog;
  dialog.resize(640, 400);
  dialog.show();
  if (argc > 1 && std::strcmp(argv[1], "--print-rss") == 0) {
    QApplication::processEvents();
    PrintResidentMemory("minimal");
    PrintPeakMemory("minimal");
    return 0;
  }
  return QApplication::exec();
}
