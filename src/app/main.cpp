// Program entry: the version, the scan command, or the window.
#include <QApplication>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/ScanCommand.h"
#include "app/window/Tspotsieve.h"
#include "sources/CurlHttpClient.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "spotsieve " << SPOTSIEVE_VERSION << '\n';
    return 0;
  }
  if (spotsieve::isScanCommand(args)) {
    return spotsieve::runScanCommand(args, std::cout, std::cerr);
  }
  const spotsieve::CurlGlobal curl;  // libcurl is set up once, before any fetch
  return spotsieve::runWindow(argc, argv);
}
