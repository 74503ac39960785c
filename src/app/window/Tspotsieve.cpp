// Placeholder until the window is written.
#include "app/window/Tspotsieve.h"

#include <QApplication>

namespace spotsieve {

int runWindow(int argc, char* argv[]) {
  QApplication app(argc, argv);
  return 0;
}

}  // namespace spotsieve
