// A MainView that records what the logic shows.
#pragma once

#include <string>
#include <vector>

#include "base/MainView.h"

namespace spotsieve::test {

class FakeMainView : public MainView {
 public:
  void setStatusText(const std::string& text) override {
    status = text;
    statusHistory.push_back(text);
  }
  void setErrorText(const std::string& text) override { error = text; }
  void setCountdownVisible(bool visible) override { countdownVisible = visible; }
  void repaint() override { ++repaints; }
  void clearList(SpotList list) override { rows(list).clear(); }
  void addListItem(SpotList list, const std::string& text) override { rows(list).push_back(text); }

  std::vector<std::string>& rows(SpotList list) { return list == SpotList::First ? firstList : secondList; }

  std::string status;
  std::vector<std::string> statusHistory;
  std::string error;
  bool countdownVisible = true;
  int repaints = 0;
  std::vector<std::string> firstList;
  std::vector<std::string> secondList;
};

}  // namespace spotsieve::test
