// What the program's logic shows in the main window: the status labels, the
// two hit lists, the period label, the countdown bar and the captions. The
// Qt window implements it; tests and the window-less front ends have their
// own. All texts are Windows-1250 bytes. Each change shows by itself at the
// event loop's next turn: nothing here paints or waits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spotsieve {

enum class SpotList { First, Second };  // lbkolpa, lb2

// Where the two hit lists and their title labels go for a choice of sites.
struct ListLayout {
  int firstListTop, firstListHeight;    // lbkolpa
  int secondListTop, secondListHeight;  // lb2
  int firstLabelTop;                    // lkolpa
  int secondLabelTop;                   // lhamradio

  friend bool operator==(const ListLayout&, const ListLayout&) = default;
};

// One caption or radio-group item that a language change sets. item is -1
// for the control's caption, otherwise the index of the item replaced.
struct CaptionChange {
  std::string control;  // the control's name in the layout, e.g. "TabSheet1"
  int item = -1;
  std::string text;

  friend bool operator==(const CaptionChange&, const CaptionChange&) = default;
};

// A colour as 0x00BBGGRR, the way the bar's colours are given.
using BgrColour = std::uint32_t;

class MainView {
 public:
  virtual ~MainView() = default;

  virtual void setStatusText(const std::string& text) = 0;  // lsituace
  virtual void setErrorText(const std::string& text) = 0;   // lradek
  virtual void setSoundText(const std::string& text) = 0;   // lzvuk
  virtual void setPeriodText(const std::string& text) = 0;  // lperioda
  // The window caption and the About page's title (lnazev).
  virtual void setTitle(const std::string& text) = 0;
  virtual void setAboutText(const std::string& text) = 0;  // lpokec
  // Sets captions and items in the given order; nothing else changes.
  virtual void applyCaptions(const std::vector<CaptionChange>& changes) = 0;

  // Shows or hides the countdown bar together with its label (panelcasovace, lpauza).
  virtual void setCountdownVisible(bool visible) = 0;
  // The bar's panel: its size is read once at start-up.
  [[nodiscard]] virtual int countdownWidth() const = 0;
  [[nodiscard]] virtual int countdownHeight() const = 0;
  // The bar's bitmap: resized (and cleared), and a rectangle from the left
  // and top edge to (right, bottom), filled with colour and outlined in
  // black, clipped to the bitmap.
  virtual void resizeCountdownBitmap(int width, int height) = 0;
  virtual void drawCountdownRectangle(int right, int bottom, BgrColour colour) = 0;

  // A site's health next to its list: a short text in a colour; an empty
  // text clears it.
  virtual void setSiteHealth(SpotList list, const std::string& text, BgrColour colour) = 0;

  virtual void setListLayout(const ListLayout& layout) = 0;
  virtual void clearList(SpotList list) = 0;
  virtual void addListItem(SpotList list, const std::string& text) = 0;
};

}  // namespace spotsieve
