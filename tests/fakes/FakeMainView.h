// SPDX-License-Identifier: GPL-3.0-or-later
// A MainView that records what the logic shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/MainView.h"

namespace spotsieve::test {

// Every view call lands in a public field for the test to read; nothing is drawn.
class FakeMainView : public MainView {
 public:
  // Defaulted equality lets a test compare whole vectors of drawn rectangles.
  struct Rectangle {
    int right;
    int bottom;
    BgrColour colour;
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
  };

  void setStatusText(const std::string& text) override {
    // status holds only the latest text, while statusHistory keeps every one in order, repeats
    // included.
    status = text;
    statusHistory.push_back(text);
  }
  void setErrorText(const std::string& text) override { error = text; }
  void setSoundText(const std::string& text) override { sound = text; }
  void setPeriodText(const std::string& text) override { period = text; }
  void setTitle(const std::string& text) override { title = text; }
  void setAboutText(const std::string& text) override { about = text; }
  // Each call is kept as its own run, so a test sees how the changes were grouped.
  void applyCaptions(const std::vector<CaptionChange>& changes) override { captionRuns.push_back(changes); }
  void setCountdownVisible(bool visible) override { countdownVisible = visible; }
  // The bar's size comes from barWidth and barHeight, which a test may set.
  [[nodiscard]] int countdownWidth() const override { return barWidth; }
  [[nodiscard]] int countdownHeight() const override { return barHeight; }
  void resizeCountdownBitmap(int width, int height) override {
    bitmapWidth = width;
    bitmapHeight = height;
    // A resize forgets earlier rectangles, so the list holds only what was drawn on the current
    // bitmap.
    rectangles.clear();
  }
  void drawCountdownRectangle(int right, int bottom, BgrColour colour) override {
    rectangles.push_back({right, bottom, colour});
  }
  void setSiteHealth(SpotList list, const std::string& text, BgrColour colour) override {
    (list == SpotList::First ? firstHealth : secondHealth) = text;
    // The text goes to the list's own field, but the colour is one field for both lists and keeps
    // the last call's colour.
    healthColour = colour;
  }
  void setListLayout(const ListLayout& layout) override { listLayout = layout; }
  void setMemberCount(const std::string& text) override { memberCount = text; }
  void setNoticeText(const std::string& text) override { notice = text; }
  void setSiteProblem(SpotList list, const std::string& text) override {
    (list == SpotList::First ? firstProblem : secondProblem) = text;
  }
  void clearList(SpotList list) override { rows(list).clear(); }
  void addListItem(SpotList list, const std::string& text) override { rows(list).push_back(text); }

  // What the polling cycle does with a fetch's failed URL open: the report
  // in the error line, the countdown bar and its label hidden.
  std::function<void(const std::string&)> failedOpenShown() {
    // The returned function holds this, so it must not outlive the view. It hides the countdown
    // before showing the report.
    return [this](const std::string& report) {
      setCountdownVisible(false);
      setErrorText(report);
    };
  }

  // First picks firstList; every other SpotList value picks secondList.
  std::vector<std::string>& rows(SpotList list) { return list == SpotList::First ? firstList : secondList; }

  std::string status;
  std::vector<std::string> statusHistory;
  std::string error;
  std::string sound;
  std::string period;
  std::string title;
  std::string about;
  std::vector<std::vector<CaptionChange>> captionRuns;
  // Starts true, so a hide shows up as false.
  bool countdownVisible = true;
  // 553 by 15 is the countdown size reported until a test changes it.
  int barWidth = 553;
  int barHeight = 15;
  int bitmapWidth = 0;
  int bitmapHeight = 0;
  std::vector<Rectangle> rectangles;
  ListLayout listLayout{};
  std::string firstHealth;
  std::string secondHealth;
  BgrColour healthColour = 0;
  std::string memberCount;
  std::string notice;
  std::string firstProblem;
  std::string secondProblem;
  std::vector<std::string> firstList;
  std::vector<std::string> secondList;
};

}  // namespace spotsieve::test
