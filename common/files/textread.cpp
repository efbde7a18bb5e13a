#include "textread.h"

#include <algorithm>
#include <cstring>

int TextReader::line(char* out, int limit) {
  lastLine_ = line_;
  const std::size_t left = text_.size() - std::min(pos_, text_.size());
  std::size_t count = std::min(left, static_cast<std::size_t>(std::max(limit, 0)));
  const char* start = text_.data() + pos_;
  if (const void* end = std::memchr(start, '\n', count)) {
    count = static_cast<std::size_t>(static_cast<const char*>(end) - start) + 1;
    ++line_;
  } else if (count < static_cast<std::size_t>(std::max(limit, 0))) {
    atEnd_ = true;  // the text ended before the line did
  }
  std::memcpy(out, start, count);
  char* const stop = out + count;
  // A NUL byte is read as a blank (memchr skips quickly to the rare one).
  for (char* nul = out; (nul = static_cast<char*>(std::memchr(nul, '\0', static_cast<std::size_t>(stop - nul)))); ++nul)
    *nul = ' ';
  pos_ += count;
  const int taken = static_cast<int>(count);
  if (count == 0) out[count++] = '\n';
  out[count] = '\0';
  return taken;
}

bool TextReader::number(int16_t& value) {
  auto more = [&] { return pos_ < text_.size(); };
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
  while (more() && blank(text_[pos_])) ++pos_;
  bool negative = false;
  if (more() && (text_[pos_] == '-' || text_[pos_] == '+')) negative = text_[pos_++] == '-';
  long magnitude = 0;
  bool digits = false;
  while (more() && text_[pos_] >= '0' && text_[pos_] <= '9') {
    digits = true;
    if (magnitude <= 32768) magnitude = magnitude * 10 + (text_[pos_] - '0');
    ++pos_;
  }
  long result = negative ? -magnitude : magnitude;
  if (!digits || result < INT16_MIN || result > INT16_MAX) return false;
  value = static_cast<int16_t>(result);
  return true;
}

std::string_view takePart(std::string_view& text, char separator) {
  const std::size_t end = text.find(separator);
  const std::string_view part = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  return part;
}

std::vector<std::string_view> partsOf(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (!text.empty()) parts.push_back(takePart(text, separator));
  return parts;
}
