// SPDX-License-Identifier: GPL-3.0-or-later
// The last downloaded page, shared by the fetcher (writer) and both scanners
// (readers). Its capacity is fixed; nothing is ever stored past it, but the
// buffer remembers that more was offered, so a reader knows the page's end is
// not the end the server sent.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace spotsieve {

inline constexpr std::size_t kPageBufferBytes = 99999;
inline constexpr std::size_t kPageTextCapacity = kPageBufferBytes - 1;  // 99,998 characters

class PageBuffer {
 public:
  PageBuffer() { m_bytes.reserve(kPageTextCapacity); }

  void clear() {
    m_bytes.clear();
    m_textLength = 0;
    m_cut = false;
  }
  // Appends at the running offset; whatever does not fit the capacity is
  // dropped, and the page counts as cut. Returns the number of bytes stored.
  std::size_t append(const char* data, std::size_t size);

  // The page text as the scanners read it: up to the first zero byte. Bytes
  // stored after a zero byte are kept but never part of the text.
  [[nodiscard]] std::string_view text() const;
  // Bytes stored so far (the write offset).
  [[nodiscard]] std::size_t size() const { return m_bytes.size(); }
  [[nodiscard]] bool full() const { return m_bytes.size() >= kPageTextCapacity; }
  // More bytes were offered than the capacity holds: the page was cut there.
  // A page of exactly the capacity is not cut.
  [[nodiscard]] bool cut() const { return m_cut; }

 private:
  std::string m_bytes;
  // Where the text ends: the first zero byte, or the end of what is stored.
  std::size_t m_textLength = 0;
  bool m_cut = false;
};

}  // namespace spotsieve
