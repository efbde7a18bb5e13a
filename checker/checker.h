#pragma once
// What the checks of a problem folder's files share: the files, where the findings go, and
// the checks every text file gets as it is read.

#include <optional>
#include <string>
#include <vector>

#include "check.h"
#include "problemfolder.h"

class Checker {
 public:
  explicit Checker(std::vector<Finding>& out) : out_(out) {}

  void add(const std::string& file, int line, std::string what, std::string mend);
  // True while the file has no finding.
  bool clean(const std::string& file) const;

  // The file's text, or a finding when it is missing or cannot be read. A text written in
  // UTF-8 and every tab are findings too.
  std::optional<std::string> read(const char* file, const char* missing);

 private:
  void textChecks(const char* file, const std::string& text);

  std::vector<Finding>& out_;
};
