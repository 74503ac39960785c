// What the program's logic shows in the main window: the status labels and
// the two hit lists. The Qt window implements it; tests and the window-less
// scan command have their own. All texts are Windows-1250 bytes.
#pragma once

#include <string>

namespace spotsieve {

enum class SpotList { First, Second };  // lbkolpa, lb2

class MainView {
 public:
  virtual ~MainView() = default;

  virtual void setStatusText(const std::string& text) = 0;  // lsituace
  virtual void setErrorText(const std::string& text) = 0;   // lradek
  // Shows or hides the countdown bar together with its label (panelcasovace, lpauza).
  virtual void setCountdownVisible(bool visible) = 0;
  // Redraws the window at once, so a status shows while a step blocks.
  virtual void repaint() = 0;

  virtual void clearList(SpotList list) = 0;
  virtual void addListItem(SpotList list, const std::string& text) = 0;
};

}  // namespace spotsieve
