#include "textread.h"

int TextReader::line(char* out, int limit) {
  lastLine_ = line_;
  int count = 0;
  while (count < limit) {
    if (pos_ >= text_.size()) {
      atEnd_ = true;
      break;
    }
    char c = text_[pos_++];
    out[count++] = c == '\0' ? ' ' : c;
    if (c == '\n') {
      ++line_;
      break;
    }
  }
  int taken = count;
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
