// SPDX-License-Identifier: GPL-3.0-or-later
// The page store: chunks go in at the running offset up to the capacity, and
// the text the scanners see ends at the first zero byte.
#include "sources/PageBuffer.h"

#include <algorithm>
#include <cstring>

namespace spotsieve {

std::size_t PageBuffer::append(const char* data, std::size_t size) {
  const std::size_t stored = std::min(size, kPageTextCapacity - m_bytes.size());
  if (stored < size) {
    m_cut = true;
  }
  if (stored == 0) {
    return 0;
  }
  const bool textOpen = m_textLength == m_bytes.size();
  m_bytes.append(data, stored);
  // Only the new bytes are searched: the end of the text, once found, stays.
  if (textOpen) {
    const void* zero = std::memchr(data, '\0', stored);
    m_textLength = zero == nullptr
                       ? m_bytes.size()
                       : m_textLength + static_cast<std::size_t>(static_cast<const char*>(zero) - data);
  }
  return stored;
}

std::string_view PageBuffer::text() const {
  return std::string_view(m_bytes.data(), m_textLength);
}

}  // namespace spotsieve
