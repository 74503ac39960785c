// SPDX-License-Identifier: GPL-3.0-or-later
// The reasons a pass gave nothing, told from what the pass reports.
#include "polling/PassProblem.h"

#include "sources/SiteHosts.h"
#include "texts/MessageTable.h"

namespace spotsieve {

namespace {

constexpr long kHttpOk = 200;

// kNone, kOther and any value outside the switch fall through to the generic cannot-connect row.
MessageRow transferRow(TransferFailure failure) {
  switch (failure) {
    case TransferFailure::kHostNotFound:
      return MessageRow::kHostNotFound;
    case TransferFailure::kRefused:
      return MessageRow::kConnectionRefused;
    case TransferFailure::kTimedOut:
      return MessageRow::kTimedOut;
    case TransferFailure::kBroken:
      return MessageRow::kDownloadBroken;
    case TransferFailure::kNone:
    case TransferFailure::kOther:
      break;
  }
  return MessageRow::kCannotConnect;
}

}  // namespace

std::string filledRow(const std::string& row, const std::string& value) {
  std::string text = row;
  // Only the first "%s" is replaced; a row without one comes back unchanged.
  if (const std::size_t at = text.find("%s"); at != std::string::npos) {
    text.replace(at, 2, value);
  }
  return text;
}

std::string passProblemText(const PassReport& pass, SpotList list, const MessageTable& messages) {
  if (!pass.ran) {
    return {};
  }
  if (!pass.fetched) {
    // This check comes before the status check, so a placeholder host always gives the
    // not-configured text.
    if (isPlaceholderHost(hostOfUrl(pass.url))) {
      return messages.text(MessageRow::kSiteNotConfigured);
    }
    // A status of 0 (no answer) or 200 falls through to the transfer reason; for example, status
    // 404 gives the HTTP status row with "404" filled in.
    if (pass.status != 0 && pass.status != kHttpOk) {
      return filledRow(messages.text(MessageRow::kHttpStatus), std::to_string(pass.status));
    }
    return messages.text(transferRow(pass.transfer));
  }
  // The page came but was not readable: the first site lacks spot lines, the second lacks the spot
  // table.
  if (!pass.readable) {
    return messages.text(list == SpotList::First ? MessageRow::kNoSpotLines : MessageRow::kNoSpotTable);
  }
  return {};
}

}  // namespace spotsieve
