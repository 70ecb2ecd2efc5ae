#include "tests/acceptance/human_player.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <memory>

#include <X11/keysym.h>

#include "engine/engine.h"
#include "game/board_grid.h"
#include "tests/acceptance/board_screen.h"

namespace {

// A press this long after the last one is never taken for a double click.
constexpr qint64 kPressGapMs = 450;
constexpr int kPressNearPx = 16;
constexpr qint64 kSaveAgainMs = 300;
// Long enough for the dice to land after a click at the fastest speed.
constexpr int kRollSettleMs = 900;

BoardScreen Screen() {
  const std::optional<program::Window> main = desk::MainWindow();
  return BoardScreen(main ? desk::FindView(*main) : QRect());
}

// The free dice of the roll as the engines take them, packed from the first.
void RequestDice(const CDiceRoll& roll, std::int32_t (&dice)[4]) {
  int n = 0;
  for (int i = 0; i < roll.DiceInUse() && n < 4; ++i) {
    if (roll.m_dice[i].used == 0 && roll.m_dice[i].value != 0) dice[n++] = roll.m_dice[i].value;
  }
}

std::vector<int> DiceOf(const ChosenMove& m) {
  std::vector<int> d;
  for (const ChosenStep& s : m.steps) {
    if (s.kind != 0) d.push_back(s.die);
  }
  std::sort(d.begin(), d.end());
  return d;
}

// An engine step (owner 1 moving up) in player 1's numbering.
Step ToBoard(int player, int from, int to, bool hit) {
  if (player == 1) return {from, to >= 25 ? 26 : to, hit};
  return {25 - from, to >= 25 ? -1 : 25 - to, hit};
}

}  // namespace

BoardPoints AfterStep(BoardPoints points, int player, const Step& step) {
  const int opponent = 3 - player;
  PointEntry& from = points.points[step.from];
  from.count -= 1;
  if (from.count == 0) from.owner = 0;
  if (step.to < 1 || step.to > 24) return points;  // borne off
  PointEntry& to = points.points[step.to];
  if (to.owner == opponent && to.count == 1) {
    PointEntry& bar = points.points[opponent == 1 ? 0 : 25];
    bar.owner = opponent;
    bar.count += 1;
    to.count = 0;
  }
  to.owner = player;
  to.count += 1;
  return points;
}

namespace {

std::filesystem::file_time_type Stamp(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_time_type t = std::filesystem::last_write_time(file, error);
  return error ? std::filesystem::file_time_type{} : t;
}

}  // namespace

HumanPlayer::HumanPlayer(std::filesystem::path file) : file_(std::move(file)) {}

void HumanPlayer::SetFile(std::filesystem::path file) {
  file_ = std::move(file);
  bytes_ = saved::ReadBytes(file_);
  stamp_ = Stamp(file_);
  last_ = saved::Parse(bytes_);
}

std::optional<SavedGameBody> HumanPlayer::Save(int timeoutMs) {
  return WaitForSave(timeoutMs, true);
}

std::optional<SavedGameBody> HumanPlayer::SaveAs(std::filesystem::path file, int timeoutMs) {
  SetFile(std::move(file));
  desk::FocusMain();
  desk::Key(XK_f, {XK_Alt_L});
  desk::Pause(250);
  desk::Key(XK_a);
  return WaitForSave(timeoutMs, false);
}

std::optional<SavedGameBody> HumanPlayer::WaitForSave(int timeoutMs, bool pressCtrlS) {
  QElapsedTimer t;
  t.start();
  // Save is greyed while the dice roll or a checker flies: asked again
  // until it is taken or the time is up.
  qint64 pressed = -kSaveAgainMs;
  while (t.elapsed() < timeoutMs) {
    if (pressCtrlS && t.elapsed() - pressed >= kSaveAgainMs) {
      desk::FocusMain();
      desk::Key(XK_s, {XK_Control_L});
      pressed = t.elapsed();
    }
    if (std::optional<program::Window> box = desk::TopBox()) {
      if (box->title != QStringLiteral("Save As")) return std::nullopt;
      // A game never saved: the prompt for its name.
      desk::Pause(300);
      program::Focus(*box);
      desk::Type(file_.string());
      desk::Key(XK_Return);
      desk::WaitBoxGone(*box);
      t.restart();
      continue;
    }
    const std::filesystem::file_time_type stamp = Stamp(file_);
    saved::Bytes bytes = stamp != stamp_ ? saved::ReadBytes(file_) : bytes_;
    if (bytes != bytes_ || stamp != stamp_) {
      if (std::optional<SavedGameBody> body = saved::Parse(bytes)) {
        bytes_ = std::move(bytes);
        stamp_ = stamp;
        last_ = body;
        return last_;
      }
    }
    desk::Pause(25);
  }
  return std::nullopt;
}

int HumanPlayer::HumanToMove() const {
  if (!last_) return 0;
  const int p = last_->match.m_diceRoll.m_nPlayer;
  return (p == 1 || p == 2) && last_->match.m_nPlayerKind[p] == 1 ? p : 0;
}

bool HumanPlayer::HandleBox(const program::Window& box, Outcome* outcome) {
  BoxSeen seen{box.title, desk::Ocr(desk::Grab(box.rect), false), "OK"};
  const QString& text = seen.text;
  unsigned long key = XK_Return;
  bool ended = false;
  const auto has = [&](const char* words) { return text.contains(QLatin1String(words), Qt::CaseInsensitive); };
  if (has("accept double")) {
    const bool computerAsks = text.startsWith(QLatin1String("Do you"), Qt::CaseInsensitive);
    const bool yes = computerAsks ? policy.takeComputerDouble : policy.acceptOtherHumanDouble;
    key = yes ? XK_y : XK_n;
    seen.answer = yes ? "Yes" : "No";
  } else if (has("want to double")) {
    key = XK_y;
    seen.answer = "Yes";
  } else if (has("next game")) {
    key = policy.nextGame ? XK_y : XK_n;
    seen.answer = policy.nextGame ? "Yes" : "No";
    ended = true;
    if (outcome != nullptr) *outcome = Outcome::GameOver;
  } else if (has("winner is")) {
    ended = true;
    if (outcome != nullptr) *outcome = Outcome::MatchOver;
  } else if (has("wins by")) {
    ended = true;
    if (outcome != nullptr) *outcome = Outcome::GameOver;
  } else if (has("do not own") || has("Crawford")) {
    if (outcome != nullptr) *outcome = Outcome::Refused;
  }
  if (ended) fresh_ = true;
  // Named by its first words: "box_white_wins_by".
  QStringList words = text.toLower().split(QRegularExpression(QStringLiteral("[^a-z]+")), Qt::SkipEmptyParts);
  words = words.mid(0, 4);
  desk::Shot("box_" + words.join(QLatin1Char('_')).toStdString(), box.rect);
  desk::Answer(box, key);
  desk::WaitBoxGone(box);
  boxes.push_back(seen);
  return ended;
}

bool HumanPlayer::AnswerBoxes(Outcome* outcome) {
  bool ended = false;
  // An end of game is followed by the offer of the next game or the end of
  // the match; take those too.
  for (int i = 0; i < 8; ++i) {
    std::optional<program::Window> box = desk::WaitForBox(ended ? 1500 : 0);
    if (!box) break;
    Outcome o = Outcome::Rolled;
    const bool end = HandleBox(*box, &o);
    if (end || o == Outcome::Refused) {
      if (outcome != nullptr && (*outcome != Outcome::MatchOver)) *outcome = o;
    }
    ended = ended || end;
  }
  return ended;
}

void HumanPlayer::WaitPressGap(QPoint where) {
  // Presses further apart than a few pixels never make a double click.
  const QPoint moved = where - lastPressAt_;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (moved.manhattanLength() < kPressNearPx && now - lastPress_ < kPressGapMs) {
    desk::Pause(static_cast<int>(kPressGapMs - (now - lastPress_)));
  }
  lastPress_ = QDateTime::currentMSecsSinceEpoch();
  lastPressAt_ = where;
}

Outcome HumanPlayer::RollForHuman(int timeoutMs) {
  QElapsedTimer t;
  t.start();
  const std::int32_t seedBefore = last_ ? last_->rollSeed : 0;
  // The human who rolls next: the one of a game against the computer, else
  // the opponent of the last mover; unknown before the first save.
  int roller = 0;
  if (!fresh_ && last_ && !last_->match.m_bGameOver && last_->openingRoll == 0) {
    const CMatch& m = last_->match;
    roller = m.m_nPlayerKind[1] == 1 && m.m_nPlayerKind[2] == 1 ? 3 - m.m_diceRoll.m_nPlayer
             : m.m_nPlayerKind[1] == 1                          ? 1
                                                                 : 2;
  }
  for (int attempt = 0; t.elapsed() < timeoutMs; ++attempt) {
    Outcome outcome = Outcome::Rolled;
    if (AnswerBoxes(&outcome)) return outcome;
    const BoardScreen board = Screen();
    const bool onDice = roller != 0 && attempt % 3 != 2;
    // The right die first: the turn before ended with a click on the left one.
    const QPoint where = onDice ? board.Die((attempt + 1) % 2, roller) : board.Idle();
    WaitPressGap(where);
    desk::Click(where, onDice ? 1 : 3);
    std::optional<SavedGameBody> body = Save(kRollSettleMs);
    if (body && HumanToMove() != 0 && body->match.m_diceRoll.m_bRollPending == 0 &&
        body->match.m_bGameOver == 0 && body->openingRoll == 0 && body->rollSeed != seedBefore) {
      fresh_ = false;
      return Outcome::Rolled;
    }
  }
  return Outcome::TimedOut;
}

std::vector<Step> HumanPlayer::ChooseSteps(bool preferHit) const {
  std::vector<Step> steps;
  if (!last_) return steps;
  const int player = last_->match.m_diceRoll.m_nPlayer;
  if ((player != 1 && player != 2) || saved::FreeDice(*last_).empty()) return steps;
  BoardGrid grid = last_->board;
  if (player == 2) MirrorPosition(grid);
  BoardPoints points{};
  GetEnginePosition(grid, points);
  std::int32_t dice[4] = {};
  RequestDice(last_->match.m_diceRoll, dice);
  const ChosenMove classic = ChooseClassicMove(points, dice);
  ChosenMove chosen = classic;
  if (preferHit) {
    // A turn of as many steps and the same dice as the engine's: one that
    // hits, else the one that leaves the most blots (to be hit and enter).
    static auto list = std::make_unique<MoveList>();
    EngineBoard board{};
    BoardFromPoints(points, board);
    ListLegalMoves(board, *list, 1, DiceFromRequest(dice));
    const std::vector<int> want = DiceOf(classic);
    int bestBlots = -1;
    for (int i = 0; i < list->count; ++i) {
      const MoveCandidate& c = list->candidates[i];
      if (c.stepCount != static_cast<int>(want.size())) continue;
      ChosenMove m{};
      bool hits = false;
      BoardPoints after = points;
      for (int k = 0; k < c.stepCount; ++k) {
        m.steps[k] = {c.steps[k].from, c.steps[k].to, c.steps[k].kind == StepHit ? 1 : 0, c.steps[k].kind,
                      c.steps[k].die};
        hits = hits || c.steps[k].kind == StepHit;
        after = AfterStep(after, 1, ToBoard(1, c.steps[k].from, c.steps[k].to, c.steps[k].kind == StepHit));
      }
      if (DiceOf(m) != want) continue;
      if (hits) {
        chosen = m;
        break;
      }
      int blots = 0;
      for (int p = 1; p <= 24; ++p) blots += after.points[p].owner == 1 && after.points[p].count == 1 ? 1 : 0;
      if (blots > bestBlots) {
        bestBlots = blots;
        chosen = m;
      }
    }
  }
  for (const ChosenStep& s : chosen.steps) {
    if (s.kind != 0) steps.push_back(ToBoard(player, s.from, s.to, s.hit != 0));
  }
  return steps;
}

std::vector<Step> HumanPlayer::PlayRoll(bool preferHit, Outcome* outcome) {
  if (outcome != nullptr) *outcome = Outcome::Rolled;
  const std::vector<Step> steps = ChooseSteps(preferHit);
  const int player = last_ ? last_->match.m_diceRoll.m_nPlayer : 0;
  std::vector<Step> played;
  for (const Step& step : steps) {
    const BoardPoints expected = AfterStep(saved::Points(*last_), player, step);
    const BoardScreen board = Screen();
    WaitPressGap(board.Point(step.from));
    desk::Drag(board.Point(step.from), board.Point(step.to));
    std::optional<SavedGameBody> body = Save(4000);
    if (!body) {
      Outcome o = Outcome::Rolled;
      if (AnswerBoxes(&o)) {
        // The last checker borne off ends the game.
        played.push_back(step);
        if (outcome != nullptr) *outcome = o;
        return played;
      }
      ADD_FAILURE() << "the step " << step.from << " -> " << step.to << " was not saved";
      return played;
    }
    const BoardPoints now = saved::Points(*body);
    bool same = true;
    for (int i = 0; i < 26; ++i) {
      same = same && now.points[i].count == expected.points[i].count &&
             (now.points[i].count == 0 || now.points[i].owner == expected.points[i].owner);
    }
    if (!same) {
      ADD_FAILURE() << "the board does not show the step " << step.from << " -> " << step.to;
      return played;
    }
    played.push_back(step);
  }
  // The turn ends with a click on the dice.
  const QPoint dice = Screen().Die(0, player);
  WaitPressGap(dice);
  desk::Click(dice);
  return played;
}

Outcome HumanPlayer::OfferDoubleWithCube(int timeoutMs) {
  QElapsedTimer t;
  t.start();
  // The owner last read from a save first; the cube may have changed hands
  // since (a double taken in the computer's turn), so the other places follow.
  const int known = last_ ? last_->match.m_nCubeOwner : 0;
  const int owners[] = {known, (known + 1) % 3, (known + 2) % 3};
  for (int attempt = 0; t.elapsed() < timeoutMs; ++attempt) {
    Outcome outcome = Outcome::Rolled;
    if (AnswerBoxes(&outcome)) return outcome;
    const QPoint cube = Screen().Cube(owners[attempt % 3]);
    WaitPressGap(cube);
    desk::Click(cube);
    std::optional<program::Window> box = desk::WaitForBox(700);
    if (!box) continue;
    outcome = Outcome::Rolled;
    const bool ended = HandleBox(*box, &outcome);
    if (ended || outcome == Outcome::Refused) return outcome;
    if (boxes.back().answer != "Yes") continue;
    // The answer: the notice of the doubled game, or the refusal and the end.
    while (std::optional<program::Window> next = desk::WaitForBox(3000)) {
      Outcome o = Outcome::Rolled;
      if (HandleBox(*next, &o)) {
        AnswerBoxes(&o);
        return o;
      }
      if (boxes.back().text.contains(QLatin1String("doubled"))) return Outcome::Rolled;
    }
    return Outcome::Rolled;
  }
  return Outcome::TimedOut;
}
