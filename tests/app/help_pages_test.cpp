// The help as the build places it beside the program (../Help from bin/):
// every link of every page leads to a page or picture that is there, every
// page can be reached from the contents, nothing is remote or scripted, and
// the menus page names every command of the menu with its key. And where
// the program finds the contents page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/help_file.h"
#include "platform/crt/data_roots.h"
#include "res/command_table.h"
#include "tests/common/test_environment.h"

namespace fs = std::filesystem;

namespace {

const fs::path kHelp = fs::path(BG_BINARY_DIR) / "Help";

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Pages() {
  std::vector<std::string> pages;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(kHelp, ec)) {
    if (entry.path().extension() == ".html") pages.push_back(entry.path().filename().string());
  }
  std::sort(pages.begin(), pages.end());
  return pages;
}

// The values of an attribute (href, src, name, id) in the page, in order.
std::vector<std::string> Attributes(const std::string& html, const std::string& attribute) {
  const std::regex pattern("\\b" + attribute + "\\s*=\\s*\"([^\"]*)\"", std::regex::icase);
  std::vector<std::string> values;
  for (std::sregex_iterator it(html.begin(), html.end(), pattern), end; it != end; ++it) values.push_back((*it)[1]);
  return values;
}

// What the page says, without its tags and with its blanks made single.
std::string PlainText(const std::string& html) {
  std::string text = std::regex_replace(html, std::regex("<[^>]*>"), " ");
  text = std::regex_replace(text, std::regex("&#160;|&nbsp;"), " ");
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = fs::path(info.param).stem().string();
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

class HelpPage : public ::testing::TestWithParam<std::string> {};

TEST_P(HelpPage, LinksLeadToPagesAndPicturesThatAreThere) {
  const std::string html = Read(kHelp / GetParam());
  EXPECT_TRUE(std::regex_search(html, std::regex("<title>[^<]*\\S[^<]*</title>"))) << "a title for the window";
  EXPECT_EQ(html.find("<script"), std::string::npos);
  for (const char* attribute : {"href", "src"}) {
    for (const std::string& link : Attributes(html, attribute)) {
      SCOPED_TRACE(std::string(attribute) + "=" + link);
      if (link.find(':') != std::string::npos) {
        ADD_FAILURE() << "nothing remote: no scheme";
        continue;
      }
      const std::size_t hash = link.find('#');
      const std::string file = link.substr(0, hash);
      const fs::path target = kHelp / (file.empty() ? GetParam() : file);
      if (link.empty() || !fs::is_regular_file(target)) {
        ADD_FAILURE() << "no such file";
        continue;
      }
      if (hash == std::string::npos) continue;
      const std::string anchor = link.substr(hash + 1);
      const std::string there = Read(target);
      std::vector<std::string> names = Attributes(there, "name");
      const std::vector<std::string> ids = Attributes(there, "id");
      names.insert(names.end(), ids.begin(), ids.end());
      EXPECT_NE(std::find(names.begin(), names.end(), anchor), names.end()) << "the place in the page";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, HelpPage, ::testing::ValuesIn(Pages()), TestName);

TEST(HelpPages, EveryPageIsReachedFromTheContents) {
  ASSERT_TRUE(fs::is_regular_file(kHelp / "index.html"));
  std::set<std::string> reached = {"index.html"};
  std::vector<std::string> todo = {"index.html"};
  while (!todo.empty()) {
    const std::string page = todo.back();
    todo.pop_back();
    for (const std::string& link : Attributes(Read(kHelp / page), "href")) {
      const std::string file = link.substr(0, link.find('#'));
      if (!file.empty() && reached.insert(file).second) todo.push_back(file);
    }
  }
  for (const std::string& page : Pages()) EXPECT_EQ(reached.count(page), 1u) << page;
}

// The menus page: each command as the menu shows it (mnemonic aside), with its key.
TEST(HelpPages, TheMenusPageNamesEveryCommandWithItsKey) {
  const std::string text = PlainText(Read(kHelp / "menus.html"));
  for (const CommandRow& row : res::MainFrameCommands()) {
    if (row.id == 0 || row.menu == nullptr) continue;
    std::string item = row.text;
    item.erase(std::remove(item.begin(), item.end(), '&'), item.end());
    SCOPED_TRACE(item);
    EXPECT_NE(text.find(" " + item), std::string::npos);
    if (row.key != nullptr) {
      EXPECT_NE(text.find(item + " " + row.key + " "), std::string::npos);
    }
  }
}

// The contents page below the current directory first, else below the
// program's; when neither has it, the program's place names the file.
TEST(HelpFile, TheContentsPageIsFoundBesideTheCurrentDirectoryThenBesideTheProgram) {
  const fs::path root = testenv::FreshDir();
  const fs::path current = root / "current" / "bin";
  const fs::path program = root / "program" / "bin";
  const fs::path inCurrent = root / "current" / "Help" / "index.html";
  const fs::path inProgram = root / "program" / "Help" / "index.html";
  const struct {
    const char* name;
    std::vector<fs::path> files;  // index.html files made
    bool folderInCurrent;         // an index.html that is a folder
    fs::path found;
  } cases[] = {
      {"beside the current directory", {inCurrent}, false, inCurrent},
      {"beside the program", {inProgram}, false, inProgram},
      {"both: the current directory's", {inCurrent, inProgram}, false, inCurrent},
      {"a folder is not the page", {inProgram}, true, inProgram},
      {"neither: where it belongs", {}, false, inProgram},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root / "current");
    fs::remove_all(root / "program");
    fs::create_directories(current);
    fs::create_directories(program);
    for (const fs::path& f : c.files) {
      fs::create_directories(f.parent_path());
      std::ofstream(f) << "<html></html>";
    }
    if (c.folderInCurrent) fs::create_directories(inCurrent);
    EXPECT_EQ(FindHelpContents({current, program}), c.found);
  }
}

TEST(HelpFile, TheRootsAreTheCurrentDirectoryThenTheProgramsOwn) {
  const std::vector<fs::path> roots = crt::DataRoots();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0], fs::current_path());
  EXPECT_EQ(roots[1], fs::canonical("/proc/self/exe").parent_path());
  // The build tree's layout: tests/ beside bin/, so ../Help is the build's.
  EXPECT_EQ(FindHelpContents({roots[1]}), fs::canonical(kHelp / "index.html"));
}

}  // namespace
