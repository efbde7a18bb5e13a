// The suite as installed: run from its installed place on a folder that kelvcheck --new
// made, and the Debian package with its contents and a lintian check.
//
// The build's top install script writes its manifest into the build folder; the tests run
// a copy of it that writes the manifest into their own folder instead.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "session.h"
#include "tmux.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = fs::path(KELVORA_BIN_DIR).parent_path();

class Installed : public ::testing::Test {
 protected:
  // Runs the shell command in the sandbox, its output kept in .log; the exit status.
  int shell(const std::string& command) {
    // HOME and TMPDIR too: no tool keeps a cache, settings or scratch files outside the sandbox.
    const std::string dir = kt::shellQuote(box.dir().string());
    const std::string line = "cd " + dir + " && HOME=" + dir + " XDG_CACHE_HOME=" + dir + " TMPDIR=" + dir +
                             " && export HOME XDG_CACHE_HOME TMPDIR && (" + command + ") >.log 2>&1";
    const int status = std::system(line.c_str());
    log = box.read(".log");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The top install script, its manifest moved into the sandbox.
  fs::path installScript() {
    std::string script = kt::readFile(kBuild / "cmake_install.cmake");
    const std::string manifest = "\"" + kBuild.string() + "/${CMAKE_INSTALL_MANIFEST}\"";
    const auto at = script.find(manifest);
    EXPECT_NE(at, std::string::npos) << "the install script writes its manifest elsewhere";
    if (at != std::string::npos) script.replace(at, manifest.size(), "\"" + box.dir().string() + "/${CMAKE_INSTALL_MANIFEST}\"");
    fs::create_directories(box.path("project"));
    box.write("project/cmake_install.cmake", script);
    return box.path("project");
  }
  // kelvcheck --new from the installed bin folder, then the installed kelvora there.
  void runInstalledSuite(const fs::path& bin) {
    ASSERT_EQ(shell(kt::shellQuote((bin / "kelvcheck").string()) + " --new work"), 0) << log;
    ASSERT_EQ(shell("cd work && " + kt::shellQuote((bin / "kelvcheck").string())), 0) << log;
    // The introduction, then View alternatives: the first alternative, written to a screen.
    const std::string script = "Enter Right Enter @screen view.txt \"n\" Enter Esc";
    box.write("keys", script);
    ASSERT_EQ(shell("cd work && " + kt::shellQuote((bin / "kelvora").string()) + " <../keys >../screen.out"), 0)
        << log << box.read("screen.out");
    const kt::Screen view = box.screen("work/view.txt");
    EXPECT_TRUE(view.contains("Elm Court"));
  }
  kt::Sandbox box;
  std::string log;
};

TEST_F(Installed, TheSuiteRunsFromWhereItIsInstalled) {
  const fs::path project = installScript();
  ASSERT_EQ(shell("cmake -DCMAKE_INSTALL_PREFIX=prefix -P " + kt::shellQuote((project / "cmake_install.cmake").string())),
            0)
      << log;
  for (const char* file : {"bin/kelvora", "bin/kelvcheck", "bin/kelvora2", "share/kelvora/kelvalt.dat",
                           "share/kelvora/help.dat", "share/man/man5/kelvora-keys.5.gz", "share/doc/kelvora/guide.md"})
    EXPECT_TRUE(box.exists(std::string("prefix/") + file)) << file;
  // Every program installed has its manual page, which names every other one and the guide.
  struct Page {
    std::string name, section;
  };
  std::vector<Page> pages{{"kelvora-keys", "5"}};
  for (const auto& program : fs::directory_iterator(box.path("prefix/bin")))
    pages.push_back({program.path().filename().string(), "1"});
  EXPECT_EQ(pages.size(), 13u);
  for (const Page& page : pages) {
    const std::string file = "share/man/man" + page.section + "/" + page.name + "." + page.section + ".gz";
    ASSERT_EQ(shell("gzip -dc prefix/" + file), 0) << file << ": " << log;
    const std::string seeAlso = log.substr(std::min(log.find(".SH SEE ALSO"), log.size()));
    EXPECT_NE(seeAlso.find("/usr/share/doc/kelvora/guide.md"), std::string::npos) << file;
    for (const Page& other : pages) {
      if (other.name == page.name) continue;
      std::string named = ".BR " + other.name + " (" + other.section + ")";
      if (const auto dash = named.find('-'); dash != std::string::npos) named.insert(dash, "\\");
      EXPECT_NE(seeAlso.find(named), std::string::npos) << file << " does not name " << named;
    }
  }
  runInstalledSuite(box.path("prefix/bin"));
}

TEST_F(Installed, TheDebianPackageHoldsTheSuiteAndPassesLintian) {
  for (const char* tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps", "lintian"})
    if (shell(std::string("command -v ") + tool) != 0) GTEST_SKIP() << tool << " is not installed (scripts/deps installs it)";
  const fs::path project = installScript();
  box.write("config.cmake", "include(\"" + (kBuild / "CPackConfig.cmake").string() + "\")\n" +
                                "set(CPACK_INSTALL_CMAKE_PROJECTS \"" + project.string() + ";kelvora;ALL;/\")\n");
  // cpack builds the preinstall target where it installs from: here that has nothing to do,
  // as the build is done.
  box.write("project/build.ninja", "build preinstall: phony\n");
  box.write("project/Makefile", "preinstall:\n");
  ASSERT_EQ(shell("cpack --config config.cmake -B out"), 0) << log;
  std::string deb;
  for (const auto& entry : fs::directory_iterator(box.path("out")))
    if (entry.path().extension() == ".deb") deb = kt::shellQuote(entry.path().string());
  ASSERT_FALSE(deb.empty()) << log;
  ASSERT_EQ(shell("dpkg-deb -c " + deb), 0) << log;
  for (const char* file : {"./usr/bin/kelvora", "./usr/bin/kelvcheck", "./usr/bin/kelvhelp", "./usr/bin/kelvora5",
                           "./usr/share/kelvora/kelvalt.dat", "./usr/share/kelvora/kelvattr.dat",
                           "./usr/share/kelvora/ruslat.dat", "./usr/share/kelvora/help.dat",
                           "./usr/share/man/man1/kelvora.1.gz", "./usr/share/man/man1/kelvcheck.1.gz",
                           "./usr/share/man/man1/kelvedit.1.gz", "./usr/share/man/man5/kelvora-keys.5.gz",
                           "./usr/share/doc/kelvora/copyright", "./usr/share/doc/kelvora/changelog.gz",
                           "./usr/share/doc/kelvora/guide.md", "./usr/share/lintian/overrides/kelvora"})
    EXPECT_NE(log.find(std::string(file) + "\n"), std::string::npos) << file << " not in the package:\n" << log;
  // Every warning lintian gives is overridden with its reason beside it, in packaging/.
  EXPECT_EQ(shell("lintian --fail-on error,warning " + deb), 0) << log;
  ASSERT_EQ(shell("dpkg-deb -x " + deb + " root"), 0) << log;
  runInstalledSuite(box.path("root/usr/bin"));
}

}  // namespace
