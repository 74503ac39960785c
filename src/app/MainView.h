// SPDX-License-Identifier: GPL-3.0-or-later
// What the program's logic shows in the main window: besides what the
// polling cycle shows, the sound line, the title and About texts, the
// captions of a language, the sites' health and the lists' layout. The Qt
// window implements it; tests and the window-less front ends have their
// own. All texts are Windows-1250 bytes.
#pragma once

#include <string>
#include <vector>

#include "polling/CycleView.h"
#include "sources/SpotList.h"
#include "texts/CaptionChange.h"

namespace spotsieve {

class MainView : public CycleView {
 public:
  virtual void setSoundText(const std::string& text) = 0;  // lzvuk
  // The window caption and the About page's title (lnazev).
  virtual void setTitle(const std::string& text) = 0;
  virtual void setAboutText(const std::string& text) = 0;  // lpokec
  // Sets captions and items in the given order; nothing else changes.
  virtual void applyCaptions(const std::vector<CaptionChange>& changes) = 0;

  // A site's health next to its list: a short text in a colour; an empty
  // text clears it.
  virtual void setSiteHealth(SpotList list, const std::string& text, BgrColour colour) = 0;

  virtual void setListLayout(const ListLayout& layout) = 0;

  // How many members the last load of the member file read; empty while
  // none is loaded.
  virtual void setMemberCount(const std::string& text) = 0;
  // A warning the user can act on (orange, below the error line): a member
  // file without members, or how to choose one that loads; empty clears it.
  virtual void setNoticeText(const std::string& text) = 0;
  // Why the site's last fetch or scan failed, beside its list; empty once it
  // worked.
  virtual void setSiteProblem(SpotList list, const std::string& text) = 0;
};

}  // namespace spotsieve
