// SPDX-License-Identifier: GPL-3.0-or-later
// A MainView for front ends without a window: it keeps what the two lists
// would show and lets the labels, captions and bar go.
#pragma once

#include <string>
#include <vector>

#include "app/MainView.h"

namespace spotsieve {

class ListKeepingView : public MainView {
 public:
  void setStatusText(const std::string&) override {}
  void setErrorText(const std::string&) override {}
  void setSoundText(const std::string&) override {}
  void setPeriodText(const std::string&) override {}
  void setTitle(const std::string&) override {}
  void setAboutText(const std::string&) override {}
  void applyCaptions(const std::vector<CaptionChange>&) override {}
  void setCountdownVisible(bool) override {}
  // The countdown reports a zero width and height, as there is no bar for it to draw on.
  [[nodiscard]] int countdownWidth() const override { return 0; }
  [[nodiscard]] int countdownHeight() const override { return 0; }
  void resizeCountdownBitmap(int, int) override {}
  void drawCountdownRectangle(int, int, BgrColour) override {}
  void setSiteHealth(SpotList, const std::string&, BgrColour) override {}
  void setListLayout(const ListLayout&) override {}
  void setMemberCount(const std::string&) override {}
  void setNoticeText(const std::string&) override {}
  void setSiteProblem(SpotList, const std::string&) override {}
  // clearList and addListItem are the only overrides that keep anything; both act on the vector
  // that rows picks for the list.
  void clearList(SpotList list) override { rows(list).clear(); }
  void addListItem(SpotList list, const std::string& text) override { rows(list).push_back(text); }

  // Any list other than SpotList::First maps to m_second; the reference returned is mutable, so a
  // caller can change the kept rows directly.
  [[nodiscard]] std::vector<std::string>& rows(SpotList list) {
    return list == SpotList::First ? m_first : m_second;
  }

 private:
  // The rows in the order addListItem added them since the last clearList of that list, with each
  // text kept byte for byte as given.
  std::vector<std::string> m_first;
  std::vector<std::string> m_second;
};

}  // namespace spotsieve
