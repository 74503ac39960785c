// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline fetch of the benchmarks: libcurl's easy interface at its
// barest, a fresh handle per page and the body into a string.
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <string>

namespace spotsieve::bench {

inline std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// The page at url; empty when the transfer failed.
inline std::string plainFetch(const std::string& url) {
  std::string body;
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &appendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  if (curl_easy_perform(curl) != CURLE_OK) {
    body.clear();
  }
  curl_easy_cleanup(curl);
  return body;
}

}  // namespace spotsieve::bench
