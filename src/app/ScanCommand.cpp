// Placeholder until the scan command is written.
#include "app/ScanCommand.h"

namespace spotsieve {

bool isScanCommand(const std::vector<std::string>&) { return false; }
int runScanCommand(const std::vector<std::string>&, std::ostream&, std::ostream&) { return 2; }

}  // namespace spotsieve
