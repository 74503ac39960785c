// SPDX-License-Identifier: GPL-3.0-or-later
// The state the program's handlers work on, opened for tests: they prepare
// it (a scanner's remembered time, a language) and look at what a handler
// left in it. The program itself lets nobody else in.
#pragma once

#include "app/Program.h"

namespace spotsieve {

class ProgramProbe {
 public:
  explicit ProgramProbe(Program& program) : m_program(program) {}

  [[nodiscard]] MessageTable& messages() { return m_program.m_messages; }
  [[nodiscard]] MemberTable& members() { return m_program.m_members; }
  [[nodiscard]] PageBuffer& pageBuffer() { return m_program.m_pageBuffer; }
  [[nodiscard]] SiteUrls& siteUrls() { return m_program.m_siteUrls; }
  [[nodiscard]] FirstSiteScanner& firstSiteScanner() { return m_program.m_firstSite; }
  [[nodiscard]] SecondSiteScanner& secondSiteScanner() { return m_program.m_secondSite; }
  [[nodiscard]] PollingCycle& cycle() { return m_program.m_cycle; }
  [[nodiscard]] const WavSound& wav() const { return m_program.m_wav; }

 private:
  Program& m_program;
};

}  // namespace spotsieve
