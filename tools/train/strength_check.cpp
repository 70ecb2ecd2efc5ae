/*
 * Runs a match as a child process on freshly saved weights and reads its score back from the text
 * it printed. Starting fills a PendingCheck with the child's pid and report path; finishing takes
 * the same record, reaps the child and parses that report. A pid of -1 means there is no child to
 * wait for.
 */
#include "tools/train/strength_check.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace train {

bool ParseRunnerReport(const std::string& text, CheckResult* out) {
  const std::string key = "points per game for neural: ";
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return false;
  double mean = 0, se = 0;
  // Both numbers must be read, otherwise out is left untouched; %lf accepts the leading plus sign.
  if (std::sscanf(text.c_str() + at + key.size(), "%lf +- %lf", &mean, &se) != 2) return false;
  out->pointsPerGame = mean;
  out->standardError = se;
  out->ok = true;
  return true;
}

PendingCheck StartStrengthCheck(const std::filesystem::path& trainer, const TrainNet& model, long trained,
                                const std::string& opponent, int games, int workers, std::uint64_t seed,
                                const std::filesystem::path& work) {
  PendingCheck check;
  check.games = trained;
  const std::filesystem::path dir = work / "checks" / std::to_string(trained);
  std::filesystem::create_directories(dir);
  check.report = dir / "report.txt";
  // The pid is still -1 here, so FinishStrengthCheck reports this check as ended at once, with ok
  // false.
  if (!model.SaveWeightsFile(dir / "GURU.BIN")) return check;
  const std::filesystem::path runner = trainer.parent_path() / "matchrun";

  std::vector<std::string> args = {runner.string(), "neural", opponent, "--games", std::to_string(games),
                                   "--seed", std::to_string(seed & 0x7FFFFFFF), "--workers",
                                   std::to_string(workers), "--quiet"};
  // These pointers reach into the strings of args, so args must stay unchanged until the spawn
  // call has returned; the list has to end in a null pointer.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, check.report.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The actions run in order in the child, so the report is opened before its directory changes
  // and a relative work path still resolves.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = -1;
  if (posix_spawn(&pid, runner.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", runner.c_str());
    pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  check.pid = pid;
  return check;
}

bool FinishStrengthCheck(PendingCheck& check, bool wait, CheckResult* out) {
  *out = CheckResult{};
  if (check.pid < 0) return true;
  int status = 0;
  const pid_t r = waitpid(check.pid, &status, wait ? 0 : WNOHANG);
  // Zero comes back only without waiting, while the child still runs; the pid is kept so that the
  // caller can ask again.
  if (r == 0) return false;
  // Once reaped, the pid may be reused by the system, so it is forgotten; a further call returns
  // true with an empty result.
  check.pid = -1;
  std::ifstream in(check.report);
  std::stringstream text;
  text << in.rdbuf();
  ParseRunnerReport(text.str(), out);
  return true;
}

}  // namespace train
