// SPDX-License-Identifier: GPL-3.0-or-later
// A site's spot history (SpotHistory, SecondSiteHistory): the lines the site
// reported, newest first, in a fixed number of rows; the list shows the
// first of them. Both scanners keep theirs the same way and differ only in
// how many earlier rows they keep when new lines come.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace spotsieve {

inline constexpr int kHistoryRows = 350;
inline constexpr int kListedRows = 30;

class SpotHistory {
 public:
  SpotHistory() : m_rows(kHistoryRows) {}

  // Puts lines (in page order, the newest first) on top and moves the first
  // kept rows down behind them. Rows that would land past the end are the
  // oldest and are dropped; rows past kept stay where they are.
  template <class Lines>
  void addNewest(const Lines& lines, std::size_t kept) {
    const std::size_t count = std::min(lines.size(), m_rows.size());
    kept = std::min(kept, m_rows.size());
    for (std::size_t row = kept; row-- > 0;) {
      if (row + count < m_rows.size()) {
        m_rows[row + count] = m_rows[row];
      }
    }
    for (std::size_t row = 0; row < count; ++row) {
      m_rows[row].assign(lines[row]);
    }
  }

  // The first count rows, as the list shows them.
  [[nodiscard]] std::vector<std::string> first(int count) const {
    const auto n = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(m_rows.size())));
    return {m_rows.begin(), m_rows.begin() + static_cast<std::ptrdiff_t>(n)};
  }
  [[nodiscard]] const std::vector<std::string>& rows() const { return m_rows; }

 private:
  std::vector<std::string> m_rows;
};

}  // namespace spotsieve
