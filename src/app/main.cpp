// Program entry: reads the command line and starts the front end it names.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Digest.h"
#include "app/HitLog.h"
#include "app/RunHeadless.h"
#include "app/RunWindow.h"
#include "app/ScanCommand.h"
#include "app/ShowSettings.h"
#include "settings/SettingsFile.h"
#include "sources/CurlHttpClient.h"
#include "texts/Version.h"

namespace {
constexpr int kUsageStatus = 2;
}

int main(int argc, char* argv[]) {
  using namespace spotsieve;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const CommandLine options = parseCommandLine(args);
  if (!options.error.empty()) {
    std::cerr << "spotsieve: " << options.error << '\n' << usageText();
    return kUsageStatus;
  }
  switch (options.mode) {
    case RunMode::kHelp:
      std::cout << usageText();
      return 0;
    case RunMode::kVersion:
      std::cout << "spotsieve " << kVersionText << '\n';
      return 0;
    case RunMode::kScan:
      return runScanCommand(args, std::cout, std::cerr);
    case RunMode::kHeadless:
      return runHeadlessCommand(options);
    case RunMode::kServeDemo:
      return runServeDemo(options);
    case RunMode::kDigest:
      return runDigest(hitsLogPath(), options.since, std::cout, std::cerr);
    case RunMode::kShowSettings:
      showSettings(settingsFilePath(), std::cout);
      return 0;
    case RunMode::kWindow:
      break;
  }
  const CurlGlobal curl;  // libcurl is set up once, before any fetch
  return runWindow(argc, argv, options);
}
