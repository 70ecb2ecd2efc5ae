/*
 * Runs CheckIncludes on the product's own source tree, where it must find nothing, and then on
 * small made-up trees that each hold one planted include. Every planted row gives the file, the
 * line to plant and the rule it breaks, if it breaks one. The made-up trees share a few platform
 * headers, so a path to Qt through other headers is tried as well as a direct include.
 */
#include "tests/layering/include_rules.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/common/test_environment.h"

namespace {

namespace fs = std::filesystem;

std::string Describe(const std::vector<layering::Finding>& findings) {
  std::string text;
  for (const layering::Finding& f : findings) text += f.where + ": " + f.what + " (" + f.rule + ")\n";
  return text;
}

TEST(IncludeRules, TheProductsFoldersIncludeOneWay) {
  const fs::path root = BG_SOURCE_DIR;
  // The check must have read the tree it guards, not an empty folder.
  ASSERT_GT(layering::CountSources(root), 100);
  const std::vector<layering::Finding> findings = layering::CheckIncludes(root);
  EXPECT_TRUE(findings.empty()) << Describe(findings);
}

// A small tree with one include planted in one file: the check names it.
struct Planted {
  const char* file;
  const char* include;
  const char* rule;  // empty: allowed
};

// The parent folders come first because ofstream does not create them. The stream is a temporary
// that closes at the end of its statement, so the text is on disk before CheckIncludes reads the
// tree.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(IncludeRules, EachRuleCatchesAPlantedInclude) {
  // Most headers named here are not written into the tree, so a direct include has to be judged by
  // its path alone. Rows for the same file mark where a rule ends: neural_adapter.cpp may include
  // guru_action.h but not guru_moves.h.
  const Planted cases[] = {
      {"engine/search.cpp", "#include \"game/match.h\"", "engine/ includes only itself"},
      {"engine/search.cpp", "#include <QString>", "engine/ includes only itself"},
      {"engine/search.cpp", "#include <unistd.h>", "engine/ includes only itself"},
      {"engine/search.cpp", "#include \"neural/guru_action.h\"", "engine/ includes only itself"},
      {"engine/neural_adapter.cpp", "#include \"neural/guru_action.h\"", ""},
      {"engine/neural_adapter.cpp", "#include \"neural/guru_moves.h\"", "engine/ includes only itself"},
      {"engine/search.cpp", "#include \"platform/crt/crt.h\"", ""},
      {"engine/search.cpp", "#include <immintrin.h>", ""},
      {"neural/guru_moves.cpp", "#include \"engine/engine.h\"", "neural/ includes only itself"},
      {"neural/guru_moves.cpp", "#include \"platform/core/win_types.h\"", "neural/ includes only itself"},
      {"game/match.cpp", "#include \"app/services/status_text.h\"", "game/ includes nothing of app/"},
      {"game/match.cpp", "#include <QWidget>", "game/ includes no Qt header"},
      {"game/match.cpp", "#include \"platform/wnd/bridge.h\"", "game/ includes no Qt header"},
      {"game/match.cpp", "#include \"platform/wnd/plain.h\"", ""},
      {"sound/sound_manager.cpp", "#include \"app/services/backgammon_app.h\"", "sound/ includes nothing of app/"},
      {"sound/sound_manager.cpp", "#include \"game/match.h\"", "sound/ includes nothing of app/ or game/"},
      {"sound/sound_manager.cpp", "   #  include  <QtCore/qglobal.h>", "sound/ includes no Qt header"},
      {"sound/sound_manager.cpp", "#include \"platform/wnd/bridge.h\"", "sound/ includes no Qt header"},
      {"sound/sound_settings_dlg.cpp", "#include <QDialog>", ""},
      {"sound/do_sound_settings.cpp", "#include \"sound/sound_settings_dlg.h\"", ""},
      {"app/services/view.cpp", "#include \"tests/common/test_environment.h\"", "the product includes nothing of tools/"},
      {"game/match.cpp", "#include \"tools/assetlib/board_metrics.h\"", "the product includes nothing of tools/"},
      {"platform/wnd/cursor.cpp", "#include \"game/match.h\"", "platform/ includes only platform/"},
      {"app/services/view.cpp", "#include <QWidget>", ""},
  };
  for (const Planted& c : cases) {
    SCOPED_TRACE(testing::Message() << c.file << ": " << c.include);
    const fs::path root = testenv::FreshDir("tree");
    // A bridge header reaches Qt two levels down; a plain one does not.
    Write(root / "platform/wnd/bridge.h", "#include \"platform/wnd/widget_side.h\"\n");
    // This header reaches Qt itself and still must not count as a finding, since each row allows
    // one finding at most and the planted line has to be the one reported.
    Write(root / "platform/wnd/widget_side.h", "#include <QEvent>\n");
    Write(root / "platform/wnd/plain.h", "#include \"platform/core/win_types.h\"\n#include <vector>\n");
    Write(root / "platform/core/win_types.h", "#include <cstdint>\n");
    Write(root / c.file, std::string("#include <vector>\n") + c.include + "\n");
    const std::vector<layering::Finding> findings = layering::CheckIncludes(root);
    if (std::string(c.rule).empty()) {
      EXPECT_TRUE(findings.empty()) << Describe(findings);
    } else {
      // An assertion rather than an expectation, because findings[0] is read next and must exist.
      ASSERT_EQ(findings.size(), 1u) << Describe(findings);
      EXPECT_EQ(findings[0].where, std::string(c.file) + ":2");
      EXPECT_NE(findings[0].rule.find(c.rule), std::string::npos) << findings[0].rule;
    }
  }
}

}  // namespace
