// A MainView for front ends without a window: it keeps what the two lists
// would show and lets the status texts and repaints go.
#pragma once

#include <string>
#include <vector>

#include "base/MainView.h"

namespace spotsieve {

class ListKeepingView final : public MainView {
 public:
  void setStatusText(const std::string&) override {}
  void setErrorText(const std::string&) override {}
  void setCountdownVisible(bool) override {}
  void repaint() override {}
  void clearList(SpotList list) override { rows(list).clear(); }
  void addListItem(SpotList list, const std::string& text) override { rows(list).push_back(text); }

  [[nodiscard]] std::vector<std::string>& rows(SpotList list) {
    return list == SpotList::First ? m_first : m_second;
  }

 private:
  std::vector<std::string> m_first;
  std::vector<std::string> m_second;
};

}  // namespace spotsieve
