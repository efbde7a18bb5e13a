// makeFilesWhole on the host in memory: its folders and renames go through the host.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host_memory.h"
#include "newfolder.h"
#include "pc.h"

namespace {

// Writes each file, or fails at the one named `failing` (under its temporary name too).
FileWriter writerFailingAt(pc::MemoryHost& host, const std::string& failing) {
  return [&host, failing](std::size_t index, const std::filesystem::path& to) -> std::string {
    if (!failing.empty() && to.filename().string().find(failing) != std::string::npos) return "cannot write " + failing;
    host.files[to.string()] = "file " + std::to_string(index);
    return "";
  };
}

std::set<std::string> names(const pc::MemoryHost& host) {
  std::set<std::string> all(host.folders.begin(), host.folders.end());
  for (const auto& [name, bytes] : host.files) all.insert(name);
  return all;
}

TEST(NewFolder, IsMadeWholeOrNotAtAllThroughTheHost) {
  const std::vector<std::string> files{"a.dat", "b.dat"};
  const struct {
    const char* what;
    std::set<std::string> before;  // folders there at the start
    std::string failing;
    std::set<std::string> after;  // every name there at the end
  } cases[] = {
      {"a new folder", {}, "", {"top", "top/new", "top/new/a.dat", "top/new/b.dat"}},
      {"a new folder, failing", {}, "b.dat", {}},
      {"a folder that is there", {"top"}, "", {"top", "top/a.dat", "top/b.dat"}},
      {"a folder that is there, failing", {"top"}, "b.dat", {"top"}},
  };
  for (const auto& c : cases) {
    pc::MemoryHost host;
    pc::UsingHost use(host);
    host.folders = c.before;
    const std::string dir = c.before.empty() ? "top/new" : "top";
    const std::string failure = makeFilesWhole(dir, files, writerFailingAt(host, c.failing));
    EXPECT_EQ(failure.empty(), c.failing.empty()) << c.what << ": " << failure;
    EXPECT_EQ(names(host), c.after) << c.what;
  }
}

}  // namespace
